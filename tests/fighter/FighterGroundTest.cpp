// A fighter and the ground: walking off a ledge and landing, the knock-down landing and getting
// up, bumping into breakable objects, the blob shadow, and ToIDLE.
#include "FighterFixture.h"

#include "platform/animation/AnimatorOverrideController.h"

namespace fightertest {
namespace {

using S = AnimStates;

TEST_F(FighterFixture, WalkingOffALedgeTurnsAirAndLandsWithDustAndVoice) {
  // On the step (top 1.5 above the street, z 10..14), facing -z, walking toward its edge at 10.
  Fighter f = Spawn(false, Vec3(0, 1.5f, 10.6f));
  Frames(5);
  ASSERT_EQ(f.control->_state, S::IDLE);
  ASSERT_NEAR(f.control->DistanceToGround(), 0.2f, 0.05f);
  bool wentAir = false;
  for (int i = 0; i < 90 && !wentAir; ++i) {
    f.control->Movement(Vec3(0, 0, -1));
    Frame();
    wentAir = f.control->_state == S::AIR;
  }
  ASSERT_TRUE(wentAir) << "state " << game::AnimStatesName(f.control->_state);
  EXPECT_FALSE(f.control->GetAnimBool("Col2Ground"));
  EXPECT_EQ(Logged("sound \"Land\""), 0);
  Frames(60);
  // Without the animator's landing state the fighter stays AIR, so grazing the step's face on
  // the way down may count as a landing too.
  EXPECT_GE(Logged("sound \"Land\""), 1);
  EXPECT_TRUE(f.control->GetAnimBool("Col2Ground"));
  EXPECT_FALSE(f.control->GetAnimBool("JumpAttacking"));
  ASSERT_TRUE(f.control->DustEffectLand->ActiveSelf());
  EXPECT_NEAR(f.control->DustEffectLand->Position().y, 0, 0.1f) << "the dust shows where it landed";
  EXPECT_LT(f.root->Position().z, 10);
}

TEST_F(FighterFixture, SteppingDownLessThanAUnitStaysIdle) {
  Fighter f = Spawn(false, Vec3(0, 0, 0));
  Frames(5);
  // Lifted half a unit and let go: the contact ends but the ground is near.
  f.root->SetPosition(Vec3(0, 0.6f, 0));
  Frames(40);
  EXPECT_EQ(f.control->_state, S::IDLE);
}

TEST_F(FighterFixture, KnockDownLandingLaysTheFighterDownUntilTheStandUpTimer) {
  Fighter f = Spawn(true, Vec3(0, 1.2f, 0), [](Fighter& f) {
    f.control->_dontRun = false;
    f.control->_standUpTime = 0.5f;
  });
  f.control->_state = S::KNOCKINGDOWN;
  f.control->_attackDirection = -1;
  f.control->_knockDownForce = 0.2f;
  Frames(40);
  ASSERT_EQ(f.control->_state, S::KNOCKDOWN);
  EXPECT_EQ(Logged("sound \"Drop\""), 1);
  EXPECT_EQ(Logged("sound \"Land\""), 1);
  EXPECT_EQ(Logged("camera shake 0.3"), 1);
  EXPECT_TRUE(f.control->GetAnimBool("Col2Ground"));
  EXPECT_TRUE(f.control->IsInvoking("StandUp"));
  EXPECT_LT(f.body->Velocity().z, 0) << "pushed on along the attacker's facing";
  Frames(30);
  EXPECT_EQ(f.control->_state, S::STANDINGUP);
  EXPECT_TRUE(f.control->GetAnimBool("StandUp"));
  EXPECT_TRUE(f.player->_inactive) << "a player getting up is briefly out of reach";
}

// Off an edge in the tail of a strike the body can touch the street before the animator has
// begun the fall, so the landing state that ends the fall never plays: the touch itself brings
// the fighter back to IDLE shortly after, instead of leaving it in the air for good.
TEST_F(FighterFixture, AFallTheAnimatorNeverPlayedEndsInIdleOnTheStreet) {
  Fighter f = Spawn(false, Vec3(0, 1.2f, 0), [](Fighter& f) { f.control->_dontRun = false; });
  f.control->_maximumHealth = f.control->_currentHealth = 10;
  f.control->_state = S::AIR;  // the animator stays where it was: no fall, no landing state
  for (int i = 0; i < 90 && Logged("sound \"Land\"") == 0; ++i) Frame();
  ASSERT_EQ(Logged("sound \"Land\""), 1) << "touched the street";
  EXPECT_EQ(f.control->_state, S::AIR) << "the animator's landing gets its time first";
  Frames(40);
  EXPECT_EQ(f.control->_state, S::IDLE);
}

TEST_F(FighterFixture, TakeOffCancelsAPendingStandUp) {
  Fighter f = Spawn(false);
  Frames(2);
  f.control->StandUpInvoke(5);
  f.control->Jumping();
  EXPECT_FALSE(f.control->IsInvoking("StandUp"));
}

struct BumpCase {
  const char* label;
  S state;
  int direction;
  const char* logged;  // what the breakable-object hook was told, or "" for nothing
};

class BumpIntoCrate : public FighterFixture, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(BumpIntoCrate, BreaksItTowardTheRightSide) {
  const BumpCase& c = GetParam();
  Object* crate = scene.CreateObject("Crate");
  crate->SetLayer(Layers::DestroyableObject);
  crate->SetPosition(Vec3(0, 0.5f, 1.2f));
  crate->AddComponent<BoxCollider>()->SetSize(Vec3(1));
  Fighter f = Spawn(true, Vec3(0, 0, -0.5f));
  f.control->_dontRun = false;
  Frames(2);
  f.control->_state = c.state;
  f.control->_direction = c.direction;
  for (int i = 0; i < 40; ++i) {
    f.root->Translate(Vec3(0, 0, 0.05f));
    Frame();
  }
  const std::string expected = std::string("breaks \"Crate\" toward ") + c.logged;
  EXPECT_EQ(Logged("breaks \"Crate\""), *c.logged ? 1 : 0);
  if (*c.logged) {
    EXPECT_EQ(Logged(expected), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BumpIntoCrate,
                         ::testing::Values(BumpCase{"jumping", S::JUMP, 1, "1"},
                                           BumpCase{"knocked_into_it", S::KNOCKINGDOWN, 1, "-1"},
                                           BumpCase{"idle_player", S::IDLE, 1, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FighterFixture, ShadowFollowsTheGroundAndStaysWhenItIsOutOfReach) {
  Fighter f = Spawn(false, Vec3(1, 0, 2));
  f.body->SetKinematic(true);
  Frame();
  Object& shadow = *f.control->_ShadowTransform;
  EXPECT_NEAR(glm::distance(shadow.Position(), Vec3(1, 0.1f, 2)), 0, 1e-3f);
  EXPECT_NEAR(shadow.LocalScale().x, 1, 1e-3f);
  f.root->SetPosition(Vec3(1, 3, 4));
  Frame();
  EXPECT_NEAR(glm::distance(shadow.Position(), Vec3(1, 0.1f, 4)), 0, 1e-3f);
  EXPECT_NEAR(shadow.LocalScale().x, 1 + 3.0f / 2, 1e-3f) << "0.5 larger per unit of height";
  f.root->SetPosition(Vec3(1, 10.5f, 6));  // the street is more than _rayDist below
  Frame();
  EXPECT_NEAR(glm::distance(shadow.Position(), Vec3(1, 0.1f, 4)), 0, 1e-3f);
  EXPECT_NEAR(shadow.LocalScale().x, 2.5f, 1e-3f);
  EXPECT_EQ(f.control->DistanceToGround(), 0) << "out of reach counts as grounded";
}

TEST_F(FighterFixture, ShadowTiltsToTheGroundOnlyWhenAsked) {
  Object* slope = Ground("Slope", Vec3(0, 0, -20), Vec3(8, 1, 8));
  slope->SetEulerAngles(Vec3(20, 0, 0));
  Fighter f = Spawn(false, Vec3(0, 3, -20));
  f.body->SetKinematic(true);
  Frame();
  EXPECT_EQ(f.control->_ShadowTransform->Rotation(), Quat(1, 0, 0, 0));
  f.control->_followTerrainRotation = true;
  Frame();
  const Vec3 up = f.control->_ShadowTransform->Up();
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(up, Vec3(0, 1, 0)))), 20, 0.1f);
}

struct IdleCase {
  const char* label;
  S from;
  float health;
  S expected;
};

class ToIdle : public FighterFixture, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(ToIdle, ReturnsToIdleOrDies) {
  const IdleCase& c = GetParam();
  assets.Add("animation/clips/DieStand", std::make_shared<AnimationClip>("DieStand", 1.0f, false));
  Fighter f = Spawn(false);
  Frame();
  f.control->_state = c.from;
  f.control->_currentHealth = c.health;
  f.control->_iamGrabbed = true;
  f.control->SetAnimBool("KnockingDown", true);
  f.control->ToIDLE();
  EXPECT_EQ(f.control->_state, c.expected);
  if (c.expected == S::DEATH && c.from != S::DEATH) {
    EXPECT_TRUE(f.control->GetAnimBool("Death"));
    EXPECT_TRUE(f.animator->IsTriggerSet("Die"));
    ASSERT_NE(f.animator->Overrides()->Get("Die"), nullptr) << "a standing death from the reaction set";
    EXPECT_EQ(f.animator->Overrides()->Get("Die")->Name(), "DieStand");
  } else if (c.expected == S::IDLE && c.from != S::IDLE) {
    EXPECT_FALSE(f.control->_iamGrabbed);
    EXPECT_FALSE(f.control->GetAnimBool("KnockingDown"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ToIdle,
                         ::testing::Values(IdleCase{"hit_alive", S::HIT, 5, S::IDLE},
                                           IdleCase{"hit_no_health", S::HIT, 0, S::DEATH},
                                           IdleCase{"attack_alive", S::ATTACK, 5, S::IDLE},
                                           IdleCase{"air_alive", S::AIR, 5, S::IDLE},
                                           IdleCase{"jump_ignored", S::JUMP, 0, S::JUMP},
                                           IdleCase{"knocking_down_ignored", S::KNOCKINGDOWN, 5, S::KNOCKINGDOWN},
                                           IdleCase{"grabbed_ignored", S::GRABBED, 5, S::GRABBED},
                                           IdleCase{"dead_stays", S::DEATH, 0, S::DEATH}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FighterFixture, ToIdleReseedsAnEnemyThatWasHeldStill) {
  Fighter f = Spawn(false);
  f.enemy->_dontMove = true;
  f.enemy->_combatLock = false;
  f.enemy->_stopDistance = 99;
  f.control->_state = S::HIT;
  f.control->_currentHealth = 3;
  f.control->ToIDLE();
  EXPECT_FALSE(f.enemy->_dontMove);
  EXPECT_GE(f.enemy->_stopDistance, 0.75f);
  EXPECT_LE(f.enemy->_stopDistance, 1.5f);
  EXPECT_TRUE(f.enemy->_combatLock);
}

}  // namespace
}  // namespace fightertest
