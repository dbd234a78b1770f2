// Breakable props and falling crates: where the pieces lie, the loot's chances, thrown and
// dropped objects meeting fighters and other objects, and a crate landing on two fighters.
#include "WorldFixture.h"

#include "platform/physics/PhysicsWorld.h"

namespace worldtest {
namespace {

using S = AnimStates;

// The tests break a prop directly with Breake, or throw or drop it and run frames until it reports
// itself broken, then read the result from the fighters' health, the log and the pieces.
struct BreakableTest : WorldFixture {
  Fighter hero = Player(Vec3(0));
  // A prop without loot, so only what a test asks for comes out.
  BreakableObj* Plain(const std::string& path, Vec3 position) {
    BreakableObj* object = Prop(path, position);
    object->_spawnBananaChance = 0;
    object->_spawnWeapons.clear();
    return object;
  }
  // The pieces are an object apart from the prop: they stay active when the broken prop is
  // switched off, and a test that destroys the prop has to destroy them too.
  Object* Pieces(BreakableObj* object) { return object->_breakeGfx.Get(); }
  // The object thrown from where it stands, at the hero's opponents.
  void Throw(BreakableObj* object, int direction = 1) {
    // No lifting fighter sets the damage here, so it is given by hand before the throw. Each enemy
    // the object hurts is expected to lose exactly these 3 points.
    object->_currentDamage = 3;
    object->Throw(direction, hero.control->HitLayerMask);
  }
};

TEST_F(BreakableTest, ThePiecesLieOnTheGroundBelowOrWhereTheObjectWasMade) {
  BreakableObj* high = Plain("props/Box", Vec3(0, 0, 5));
  high->GetObject().SetPosition(Vec3(0, 4, 5));  // breaking in the air, above the street
  // Made at the origin, then carried past the end of the street.
  BreakableObj* overPit = Plain("props/Box", Vec3(0, 3, 70));
  Frame();
  high->Breake(1);
  overPit->Breake(1);
  EXPECT_NEAR(Pieces(high)->Position().y, 0, 1e-3f);
  EXPECT_NEAR(Pieces(high)->Position().z, 5, 1e-3f);
  EXPECT_TRUE(Pieces(high)->ActiveSelf());
  EXPECT_FALSE(high->GetObject().ActiveSelf());
  EXPECT_NEAR(glm::length(Pieces(overPit)->Position()), 0, 1e-3f) << "no ground: where it was made";
  Frames(60 + 70);
  EXPECT_FALSE(Pieces(high)->ActiveSelf()) << "the pieces blink away after a second";
}

TEST_F(BreakableTest, ABrokenObjectBreaksOnceAndReleasesItsLootOnce) {
  BreakableObj* box = Plain("props/Box", Vec3(0, 0, 3));
  box->_spawnWeapons = {2};
  // A chance of 100 makes the weapon certain, and Plain has already set the banana's chance to 0,
  // so the wrench is the one piece of loot to count.
  box->_spawnChance = 100;
  ClearLog();
  box->Breake(1);
  box->Breake(-1);  // a second blow in the same frame
  // The count is taken two frames later, so a second release that came a little late would be seen
  // as well.
  Frames(2);
  EXPECT_EQ(Logged("sound \"WoodBreak\""), 1);
  int wrenches = 0;
  for (const Ref<Weapons>& w : Items()._allWeapons)
    if (w && w->GetObject().Name() == "Wrench") ++wrenches;
  EXPECT_EQ(wrenches, 1);
}

TEST_F(BreakableTest, TheBananaChanceIsAPercentOfBreaks) {
  for (float chance : {0.0f, 30.0f, 100.0f}) {
    int bananas = 0;
    for (int i = 0; i < 100; ++i) {
      BreakableObj* box = Plain("props/Box", Vec3(0, 0, 3));
      box->_spawnBananaChance = chance;
      // Logged counts what was written since the last clearing, so without this the bananas of
      // earlier rounds would be added again.
      ClearLog();
      box->Breake(1);
      bananas += Logged("releases a banana");
      box->GetObject().Destroy();
      Pieces(box)->Destroy();
      Frame();
    }
    if (chance == 0) {
      EXPECT_EQ(bananas, 0);
    } else if (chance == 100) {
      EXPECT_EQ(bananas, 100);
    } else {
      // A hundred draws at 30 percent give 30 on average with a standard deviation of about 4.6,
      // so the accepted 19 to 41 leaves roughly two and a half deviations on either side.
      EXPECT_GT(bananas, 18);
      EXPECT_LT(bananas, 42);
    }
  }
}

TEST_F(BreakableTest, WithNoWeaponsToReleaseNoSecondDrawIsMade) {
  BreakableObj* box = Plain("props/Box", Vec3(0, 0, 3));
  // This is a copy of the generator taken before the break, so it can be stepped separately from
  // the one Breake draws from.
  Random reference = runtime.GetRandom();
  box->Breake(1);
  reference.Range(0, 100);  // the banana's draw only
  // The next numbers agree if both generators have made the same count of draws. With a range of a
  // million, a match by luck after an extra draw is very unlikely.
  EXPECT_EQ(runtime.GetRandom().Range(0, 1000000), reference.Range(0, 1000000));
}

TEST_F(BreakableTest, AThrownObjectHurtsTwoEnemiesInOnePassAndBreaksOnce) {
  // The enemies stand at the same z on either side of the box's path. If it broke on the first one
  // it met, the other would lose nothing; if it struck twice, a loss would be more than 3.
  Fighter a = Enemy(Vec3(-0.8f, 0, 2.5f));
  Fighter b = Enemy(Vec3(0.8f, 0, 2.5f));
  BreakableObj* box = Plain("props/Box", Vec3(0, 1.2f, 1));
  Frame();
  ClearLog();
  Throw(box);
  ASSERT_TRUE(FramesUntil([&] { return box->Broken(); }, 60));
  EXPECT_FLOAT_EQ(Lost(a), 3);
  EXPECT_FLOAT_EQ(Lost(b), 3);
  EXPECT_EQ(Logged("sound \"WoodBreak\""), 1);
}

TEST_F(BreakableTest, AThrownObjectShattersHarmlesslyOnAFighterWhoCannotBeHit) {
  Fighter held = Enemy(Vec3(0, 0, 2.5f));
  held.control->_state = S::GRABBED;
  BreakableObj* box = Plain("props/Box", Vec3(0, 1.2f, 1));
  Frame();
  Throw(box);
  ASSERT_TRUE(FramesUntil([&] { return box->Broken(); }, 60));
  EXPECT_FLOAT_EQ(Lost(held), 0);
  EXPECT_LT(box->GetObject().Position().z, 2.5f) << "it broke on the fighter, not on the street beyond";
}

TEST_F(BreakableTest, ADroppedObjectBreaksWhereItLandsAndHurtsNobody) {
  Fighter below = Enemy(Vec3(0, 0, 3));
  BreakableObj* box = Plain("props/Box", Vec3(0, 2.5f, 3));
  box->_throwDirection = 0;
  Frame();
  box->Drop(1);
  ASSERT_TRUE(FramesUntil([&] { return box->Broken(); }, 120));
  EXPECT_FLOAT_EQ(Lost(below), 0);
}

TEST_F(BreakableTest, AThrownObjectMeetingAStandingOneBreaksBoth) {
  BreakableObj* standing = Plain("props/Barrel", Vec3(0, 0, 3));
  BreakableObj* box = Plain("props/Box", Vec3(0, 1.0f, 1));
  Frame();
  Throw(box);
  ASSERT_TRUE(FramesUntil([&] { return box->Broken(); }, 60));
  EXPECT_TRUE(standing->Broken());
}

TEST_F(BreakableTest, ACarriedObjectIsSparedByStrikes) {
  BreakableObj* box = Plain("props/Box", Vec3(0, 0, 0.8f));
  Frame();
  box->_lifted = true;  // lifted in this very frame, still on its standing layer
  hero.control->PunchCombo();
  hero.control->Check4Hit();
  EXPECT_FALSE(box->Broken());
  box->_lifted = false;
  // The punch remembers whom it has already met, so that list is emptied before the same punch is
  // checked again. The second check shows the box was in reach, and that being lifted is what
  // spared it.
  hero.control->_hitBefore.clear();
  hero.control->Check4Hit();
  EXPECT_TRUE(box->Broken());
}

TEST_F(BreakableTest, ACrateLandingOnThePlayerAndAnEnemyHurtsBothByTheCrateDamage) {
  Fighter thug = Enemy(Vec3(0.6f, 0, 0));
  hero.root->SetPosition(Vec3(-0.6f, 0, 0));
  Frame();
  // The last two arguments are the ends of the z range it may fall in. Both are 0, which pins the
  // crate to the fighters' line; the 7 before them is the damage.
  BreakableObj* crate = BreakableObj::DropFromTheSky(scene, 0, {}, 100, 7, 0, 0);
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetObject().Position().y, 6);
  EXPECT_FLOAT_EQ(crate->GetObject().Position().z, 0);
  EXPECT_TRUE(crate->_throwAttack._poweredAttack);
  EXPECT_FALSE(crate->_throwAttack._knockDown);
  ASSERT_TRUE(FramesUntil([&] { return crate->Broken(); }, 120));
  EXPECT_FLOAT_EQ(Lost(hero), 7);
  EXPECT_FLOAT_EQ(Lost(thug), 7);
}

TEST_F(BreakableTest, ACrateOnAnEmptyStreetBreaksOnLanding) {
  // At z 20 the crate is far from the hero at the origin, so it is the street that breaks it.
  BreakableObj* crate = BreakableObj::DropFromTheSky(scene, 0, {}, 100, 7, 20, 20);
  ASSERT_NE(crate, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return crate->Broken(); }, 120));
  EXPECT_NEAR(Pieces(crate)->Position().y, 0, 1e-3f);
}

}  // namespace
}  // namespace worldtest
