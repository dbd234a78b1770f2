// Lifts: a box taken over the head, carried and thrown into an enemy (and the powered throw's
// damage), a throw into a wall, and the box let fall when its carrier is hit or grabbed, also
// in the middle of the lift. The clips' events are called by hand (the fixture's controller has
// no transitions).
#include "WorldFixture.h"

#include "platform/animation/AnimatorOverrideController.h"

#include <functional>
#include <string>

namespace worldtest {
namespace {

using S = AnimStates;

struct LiftTest : WorldFixture {
  Fighter hero = Player(Vec3(0));
  static std::string Clip(const Fighter& f, const char* slot) {
    const auto& clip = f.animator->Overrides()->Get(slot);
    return clip ? clip->Name() : "";
  }
  // A box without loot standing just in front of a fighter at `z` facing `direction`.
  BreakableObj* BoxBefore(float z, int direction) {
    BreakableObj* box = Prop("props/Box", Vec3(0, 0, z + 0.8f * static_cast<float>(direction)));
    box->_spawnBananaChance = 0;
    box->_spawnWeapons.clear();
    return box;
  }
  // The lift played to its end: the hands close on the object, it is up, the clip is over.
  static void LiftToTheEnd(Fighter& f) {
    f.control->Lifting();
    f.control->Lifted();
    f.control->_state = S::IDLE;
  }
  static bool Carried(const Fighter& f, const BreakableObj* box) {
    return f.control->_lifting && f.control->_liftedObj.Get() == box && box->_lifted;
  }
};

TEST_F(LiftTest, ABoxIsLiftedCarriedAndThrownIntoAnEnemy) {
  for (const float multiplier : {1.0f, 1.2f}) {
    SCOPED_TRACE(multiplier > 1 ? "powered" : "normal");
    Fighter enemy = Enemy(Vec3(0, 0, 2));
    BreakableObj* box = BoxBefore(0, 1);
    hero.control->_weaponDamageMuliplyer = 1.5f;
    hero.control->_powerUpSpeedMultiplyer = multiplier;
    Frames(2);

    hero.control->GrabCombo();
    EXPECT_EQ(hero.control->_state, S::LIFT);
    EXPECT_TRUE(hero.control->_attackLock);
    EXPECT_TRUE(Carried(hero, box));
    EXPECT_EQ(box->GetObject().Layer(), Layers::Item) << "strikes and throws pass it by";
    EXPECT_EQ(Clip(hero, "Lift"), "Lift");

    hero.control->Lifting();
    EXPECT_EQ(box->GetObject().Parent(), hero.control->RightHandWeaponHolder.Get());
    EXPECT_EQ(box->GetObject().LocalRotation(), Quat(1, 0, 0, 0));
    hero.control->Lifted();
    hero.control->_state = S::IDLE;
    EXPECT_FALSE(hero.control->_attackLock);
    EXPECT_FLOAT_EQ(hero.animator->GetLayerWeight(1), 1);
    EXPECT_EQ(Clip(hero, "Idle"), "LiftCarry");
    EXPECT_EQ(Clip(hero, "LiftLayer"), "LiftCarry");
    Frames(3);  // carried about: still held
    EXPECT_TRUE(Carried(hero, box));

    hero.control->PunchCombo();  // the punch button throws it
    EXPECT_EQ(hero.control->_state, S::ATTACK);
    EXPECT_FLOAT_EQ(hero.animator->GetLayerWeight(1), 0);
    EXPECT_EQ(Clip(hero, "Idle"), "test/Idle");
    EXPECT_EQ(Clip(hero, "Attack"), "LiftThrow");
    const float damage = 5 * 1.5f * (multiplier > 1 ? 2 : 1);
    EXPECT_FLOAT_EQ(box->_currentDamage, damage);

    hero.control->LiftThrowed();
    EXPECT_FALSE(hero.control->_lifting);
    EXPECT_FALSE(box->_lifted);
    EXPECT_EQ(box->GetObject().Parent(), nullptr);
    EXPECT_TRUE(FramesUntil([&] { return box->Broken(); }, 120));
    EXPECT_FLOAT_EQ(Lost(enemy), damage);
    EXPECT_EQ(enemy.control->_state, S::KNOCKINGDOWN);
    enemy.root->SetActive(false);
    hero.control->_state = S::IDLE;
    hero.root->SetPosition(Vec3(0));
  }
}

TEST_F(LiftTest, AThrowIntoAWallBreaksThereAndSparesWhoStandsBeyond) {
  Ground("Wall", Vec3(0, 1.5f, 2.2f), Vec3(8, 3, 0.2f));
  Fighter beyond = Enemy(Vec3(0, 0, 3.2f));
  BreakableObj* box = BoxBefore(0, 1);
  Frames(2);
  hero.control->GrabCombo();
  LiftToTheEnd(hero);
  hero.control->GrabCombo();  // the grab button throws too
  ASSERT_EQ(hero.control->_state, S::ATTACK);
  hero.control->LiftThrowed();
  EXPECT_TRUE(FramesUntil([&] { return box->Broken(); }, 120));
  EXPECT_LT(box->_breakeGfx->Position().z, 2.2f) << "it broke at the wall";
  EXPECT_FLOAT_EQ(Lost(beyond), 0);
}

// Thrown over the end of the street: it does not fall for ever with its flight check running;
// it breaks back at the edge, where its loot comes out.
TEST_F(LiftTest, ABoxThrownOffTheEndOfTheStreetBreaksAtItsEdge) {
  hero.root->SetPosition(Vec3(0, 0, 28.5f));
  BreakableObj* box = BoxBefore(28.5f, 1);
  Frames(2);
  hero.control->GrabCombo();
  LiftToTheEnd(hero);
  hero.control->PunchCombo();
  hero.control->LiftThrowed();
  EXPECT_TRUE(FramesUntil([&] { return box->Broken(); }, 240));
  EXPECT_NEAR(box->_breakeGfx->Position().y, 0, 0.05f) << "the pieces lie on the street";
  EXPECT_LE(box->_breakeGfx->Position().z, 30.5f);
  EXPECT_GE(box->_breakeGfx->Position().z, 29);
}

TEST_F(LiftTest, TheCarriedBoxFallsWhenItsCarrierIsHitOrGrabbed) {
  struct Case {
    const char* name;
    bool upFirst;  // the lift is over (else the carrier is interrupted mid-lift)
    std::function<void(Fighter& hero, Fighter& enemy)> interrupt;
    S after;
  };
  const auto grabbed = [](Fighter&, Fighter& enemy) { enemy.control->GrabCombo(); };
  const Case cases[] = {
      {"hit while carrying", true,
       [](Fighter& hero, Fighter&) { CombatFixture::Hit(hero, CombatFixture::Blow(game::AttackType::FaceAttack), 2); },
       S::HIT},
      {"grabbed while carrying", true, grabbed, S::GRABBED},
      {"grabbed mid-lift", false, grabbed, S::GRABBED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hero.control->_direction = -1;
    BreakableObj* box = BoxBefore(0, -1);
    Fighter enemy = Enemy(Vec3(0, 0, 1.2f));  // behind the hero, facing its back
    Frames(2);
    hero.control->GrabCombo();
    ASSERT_TRUE(Carried(hero, box));
    if (c.upFirst) LiftToTheEnd(hero);
    c.interrupt(hero, enemy);

    EXPECT_EQ(hero.control->_state, c.after);
    EXPECT_FALSE(hero.control->_lifting);
    EXPECT_FALSE(hero.control->_liftedObj);
    EXPECT_FALSE(hero.control->_attackLock);
    EXPECT_FALSE(box->_lifted);
    EXPECT_EQ(box->GetObject().Parent(), nullptr);
    EXPECT_FLOAT_EQ(hero.animator->GetLayerWeight(1), 0);
    EXPECT_EQ(Clip(hero, "Idle"), "test/Idle");
    hero.control->Lifting();  // a late event of the interrupted lift takes nothing up
    EXPECT_EQ(box->GetObject().Parent(), nullptr);

    const float heroBefore = hero.control->_currentHealth;
    EXPECT_TRUE(FramesUntil([&] { return box->Broken(); }, 180)) << "it breaks where it lands";
    EXPECT_FLOAT_EQ(Lost(enemy), 0) << "a dropped box hurts nobody";
    EXPECT_FLOAT_EQ(hero.control->_currentHealth, heroBefore);

    if (enemy.control->_grabbed) enemy.control->Escape();
    enemy.root->SetActive(false);
    hero.control->_state = S::IDLE;
    hero.control->_iamGrabbed = false;
    hero.player->_inactive = false;
    hero.root->SetPosition(Vec3(0));
  }
}

}  // namespace
}  // namespace worldtest
