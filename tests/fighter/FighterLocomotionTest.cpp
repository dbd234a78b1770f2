// A fighter's frame: the attack lock, walking and its refusals, turning, jumping and its
// refusals, root motion and the clamp to the street.
#include "FighterFixture.h"

#include "fighter/AnimStates.h"

namespace fightertest {
namespace {

using S = AnimStates;

// gtest takes this text as the suffix of each case, so within one suite the names must differ and
// hold letters, digits or underscores only.
std::string StateName(S state) { return std::string(game::AnimStatesName(state)); }

class AttackLock : public FighterFixture, public ::testing::WithParamInterface<S> {};

// The fields are set by hand, after one frame has let the new fighter settle, so the second frame
// alone decides their fate. ATTACK, PICK and LIFT keep both flags; the other states listed lose
// both.
TEST_P(AttackLock, SurvivesTheFrameOnlyInAttackPickAndLift) {
  const S state = GetParam();
  Fighter f = Spawn(false);
  Frame();
  f.control->_state = state;
  f.control->_attackLock = true;
  f.control->_backAttack = true;
  Frame();
  const bool keeps = state == S::ATTACK || state == S::PICK || state == S::LIFT;
  EXPECT_EQ(f.control->_attackLock, keeps);
  EXPECT_EQ(f.control->_backAttack, keeps);
  // The six other states have nothing left to prove. The three keeping states go on to show that
  // the lock doesn't outlive them, even when no animation event clears it.
  if (!keeps) return;
  // Back to idle without any event clearing it: the next frame clears it.
  f.control->_state = S::IDLE;
  Frame();
  EXPECT_FALSE(f.control->_attackLock);
  EXPECT_FALSE(f.control->_backAttack);
}

INSTANTIATE_TEST_SUITE_P(States, AttackLock,
                         ::testing::Values(S::ATTACK, S::PICK, S::LIFT, S::IDLE, S::JUMP, S::HIT, S::GRAB,
                                           S::JUMPATTACK, S::DEFENCE),
                         [](const auto& info) { return StateName(info.param); });

struct WalkCase {
  S state;
  bool walks;
};

class Walking : public FighterFixture, public ::testing::WithParamInterface<WalkCase> {};

// Both requests are made again before each of the 30 frames, as held input would do. The state is
// set once and has to last through the whole walk, or the distance would come out wrong.
TEST_P(Walking, MovesAndBlendsOnlyWhenAllowed) {
  const WalkCase& c = GetParam();
  Fighter f = Spawn(true);
  // While _dontRun is true the fighter's frame is skipped (see
  // DontRunStopsTheFrameTheClampAndTheContacts), so it has to be off before a walk can be
  // measured.
  f.control->_dontRun = false;
  Frames(2);
  f.control->_state = c.state;
  // Taken after the settling frames, so that any movement from spawning isn't counted as walking.
  const Vec3 start = f.root->Position();
  for (int i = 0; i < 30; ++i) {
    f.control->WalkAnimation(1);
    f.control->Movement(Vec3(1, 0, 1));  // up on the stick and along the street
    Frame();
  }
  const Vec3 moved = f.root->Position() - start;
  if (c.walks) {
    // Half a second at 2.5 units per second: 1.25 toward -x and +z.
    EXPECT_NEAR(moved.x, -1.25f, 0.05f);
    // Each axis gets its full 1.25, so the diagonal is about 1.77 units long: the input vector
    // isn't scaled back to length 1.
    EXPECT_NEAR(moved.z, 1.25f, 0.05f);
    EXPECT_NEAR(f.control->GetAnimFloat("Speed"), 1, 0.01f);
  } else {
    // Height is left out of the length, so settling on the street can't fail a refusal. The blend
    // below is compared exactly, because a refused walk must not even start easing.
    EXPECT_NEAR(glm::length(Vec3(moved.x, 0, moved.z)), 0, 1e-4f);
    EXPECT_EQ(f.control->GetAnimFloat("Speed"), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(States, Walking,
                         ::testing::Values(WalkCase{S::IDLE, true}, WalkCase{S::POWERINGUP, true},
                                           WalkCase{S::DEFENCE, false}, WalkCase{S::GRABBED, false},
                                           WalkCase{S::ATTACK, false}, WalkCase{S::HIT, false}),
                         [](const auto& info) { return StateName(info.param.state); });

// Each value is read straight after WalkAnimation. The first must lie between 0 and 0.5, which
// rules out a snap to full speed, and after 20 calls, a third of a second, the blend must have
// passed 0.99 without going above 1.
TEST_F(FighterFixture, WalkBlendEasesInWithoutOvershoot) {
  Fighter f = Spawn(true);
  Frame();
  std::vector<float> speeds;
  for (int i = 0; i < 20; ++i) {
    f.control->WalkAnimation(1);
    speeds.push_back(f.control->GetAnimFloat("Speed"));
    Frame();
  }
  EXPECT_GT(speeds[0], 0);
  EXPECT_LT(speeds[0], 0.5f);
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_GE(speeds[i], speeds[i - 1]);
  EXPECT_LE(speeds.back(), 1);
  EXPECT_GT(speeds.back(), 0.99f);
}

TEST_F(FighterFixture, TurningClosesAFractionOfTheAngleEachFrame) {
  Fighter f = Spawn(true);
  Frame();
  f.control->_direction = -1;
  f.control->LookatDirection();
  // The same clamped fraction the turn is expected to use. From 0 toward 180 the first call covers
  // 180 * step; a step of 0.1, for example, would give 18 degrees. The clamp keeps a long frame
  // from turning past the target.
  const float step = Clamp01(f.control->_rotSpeed * runtime.GetTime().DeltaTime());
  EXPECT_NEAR(f.control->_rot, 180 * step, 1e-3f);
  for (int i = 0; i < 120; ++i) {
    f.control->LookatDirection();
    Frame();
    // An assert, so that the first overshoot ends the test instead of repeating the failure for
    // the remaining frames.
    ASSERT_LE(f.control->_rot, 180.0f);
  }
  EXPECT_NEAR(f.control->_rot, 180, 0.01f);
  EXPECT_NEAR(f.animator->GetObject().EulerAngles().y, 180, 0.05f);
  EXPECT_EQ(f.root->Rotation(), Quat(1, 0, 0, 0)) << "only the body turns";
  // The new direction asks for a yaw of 0 while the body stands at 180, so any turn made in spite
  // of the guard would show at once.
  f.control->_state = S::DEFENCE;
  f.control->_direction = 1;
  f.control->LookatDirection();
  EXPECT_NEAR(f.control->_rot, 180, 0.01f) << "a guarding fighter does not turn";
}

// An enemy spawns with direction -1 and yaw 180, so both values have to change here. No frame runs
// and LookatDirection isn't called, which shows that the yaw is set in one go rather than eased.
TEST_F(FighterFixture, ChangeDirectionFacesTheAttackerAtOnce) {
  Fighter f = Spawn(false);
  f.control->_attackDirection = -1;  // hit by someone facing -z, so it stood on the +z side
  f.control->ChangeDirection();
  EXPECT_EQ(f.control->_direction, 1);
  EXPECT_EQ(f.control->_rot, 0);
  EXPECT_NEAR(f.animator->GetObject().EulerAngles().y, 0, 0.01f);
}

struct JumpCase {
  const char* label;
  S state;
  float height;  // of the root above the street, held there
  bool jumps;
};

class JumpRequest : public FighterFixture, public ::testing::WithParamInterface<JumpCase> {};

// Checks both halves of a jump against one table: Jump, which raises the animator flag, and
// Jumping, which takes off. Since each applies the rules itself, the take-off is called even after
// a refused request.
TEST_P(JumpRequest, IsRefusedByStateAndHeight) {
  const JumpCase& c = GetParam();
  Fighter f = Spawn(true, Vec3(0, c.height, 0));
  f.control->_dontRun = false;
  f.body->SetKinematic(true);  // held at its height
  Frames(2);
  // Set after the frames, so that the fighter's own update can't change the state before the
  // request is judged.
  f.control->_state = c.state;
  f.control->Jump();
  EXPECT_EQ(f.control->GetAnimBool("Jump"), c.jumps);
  // The take-off the jump state's hook calls applies the same rules.
  f.body->SetKinematic(false);
  f.control->Jumping();
  // A refused take-off leaves the state alone. In the already_jumping case both outcomes read
  // JUMP, so there it is the sound count on the next line that proves the refusal.
  EXPECT_EQ(f.control->_state, c.jumps ? S::JUMP : c.state);
  EXPECT_EQ(Logged("sound \"Jump\""), c.jumps ? 1 : 0);
}

// The heights 0.25 and 0.4 stand on either side of the limit, both in IDLE, so that height alone
// decides them. The refused states are tried at height 0 for the same reason.
INSTANTIATE_TEST_SUITE_P(Cases, JumpRequest,
                         ::testing::Values(JumpCase{"idle", S::IDLE, 0, true}, JumpCase{"attack", S::ATTACK, 0, true},
                                           JumpCase{"just_off_the_ground", S::IDLE, 0.25f, true},
                                           JumpCase{"above_half_a_unit", S::IDLE, 0.4f, false},
                                           JumpCase{"guarding", S::DEFENCE, 0, false},
                                           JumpCase{"hit", S::HIT, 0, false},
                                           JumpCase{"jump_attack", S::JUMPATTACK, 0, false},
                                           JumpCase{"already_jumping", S::JUMP, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FighterFixture, TakeOffPushesUpKeepingTheWalkAndShowsDust) {
  Fighter f = Spawn(false);
  f.control->_cinsiyet = game::cinsiyet::Female;
  // Setup derives the prefix from the sex while the fighter is being created. The sex is changed
  // after Spawn here, so the prefix has to be set along with it.
  f.control->_femalePrefix = "F";
  Frames(3);
  // A walking speed along the street, which the upward push must leave in place, and a ground
  // flag, which the take-off must clear.
  f.body->SetVelocity(Vec3(0, 0, 1.5f));
  f.control->SetAnimBool("Col2Ground", true);
  f.control->Jump();
  f.control->Jumping();
  EXPECT_FALSE(f.control->GetAnimBool("Jump"));
  EXPECT_FALSE(f.control->GetAnimBool("Col2Ground"));
  ASSERT_TRUE(f.control->DustEffectJump->ActiveSelf());
  EXPECT_NEAR(glm::distance(f.control->DustEffectJump->Position(), f.animator->GetObject().Position()), 0, 1e-4f);
  EXPECT_EQ(Logged("sound \"FJump\""), 1) << "a female voice";
  Frame();  // one fixed step carries the force
  // v = jumpForce * step * FORCE_MULTIPLYER * step / mass, less a step of gravity at most.
  const float expected = 4 * 0.02f * 13000 * 0.02f / 5;
  // The expected speed works out at 4.16 units per second. With gravity of 9.81, one step of 0.02
  // s takes away about 0.2, which the tolerance of 0.25 leaves room for.
  EXPECT_NEAR(f.body->Velocity().y, expected, 0.25f);
  EXPECT_NEAR(f.body->Velocity().z, 1.5f, 0.05f);
}

// Follows a carried object through its whole order: GrabCombo starts the lift, Lifting and Lifted
// stand in for the clip's events, and only then does a jump request turn into a throw. Asked for
// earlier, in LIFT, it changes nothing.
TEST_F(FighterFixture, JumpWhileCarryingThrowsInstead) {
  Fighter f = Spawn(true);
  // A new player faces +z, so 0.8 along z puts the box in front of it.
  resources.Instantiate(scene, "props/Box")->SetPosition(Vec3(0, 0, 0.8f));
  Frames(2);
  f.control->GrabCombo();  // lifts the box in front
  f.control->Jump();
  EXPECT_EQ(f.control->_state, S::LIFT) << "mid-lift the request waits like any other";
  f.control->Lifting();
  f.control->Lifted();
  f.control->_state = S::IDLE;  // the lift clip is over
  f.control->Jump();
  f.control->Jumping();
  EXPECT_FALSE(f.control->GetAnimBool("Jump"));
  EXPECT_EQ(f.control->_state, S::ATTACK) << "the throw";
  EXPECT_TRUE(f.control->_lifting) << "until the object leaves the hands";
}

// The animation shifts the body inside its root. AnimatorMovement hands the y and z parts of that
// shift to the root, drops the 0.3 across the street and sets the body back to zero, so the same
// offset isn't applied twice.
TEST_F(FighterFixture, RootMotionMovesAlongTheStreetAndUpNeverAcross) {
  Fighter f = Spawn(false);
  f.body->SetKinematic(true);
  Frame();
  const Vec3 start = f.root->Position();
  Object& body = f.animator->GetObject();
  body.SetLocalPosition(Vec3(0.3f, 0.2f, -0.5f));
  f.control->AnimatorMovement();
  EXPECT_EQ(body.LocalPosition(), Vec3(0));
  EXPECT_NEAR(glm::distance(f.root->Position(), start + Vec3(0, 0.2f, -0.5f)), 0, 1e-5f);
}

struct ClampCase {
  const char* label;
  bool player;
  bool stayInStage;
  bool clampOn;
  Vec3 from;
  Vec3 expected;
};

class StreetClamp : public FighterFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(StreetClamp, KeepsFightersInsideTheBounds) {
  const ClampCase& c = GetParam();
  // After the switch come the x limits, -3 to 3 across the street, and then the z limits, -10 to
  // 10 along it.
  game::StageBounds bounds{c.clampOn, -3, 3, -10, 10};
  Fighter f = Spawn(c.player, Vec3(0));
  f.control->_dontRun = false;
  f.control->_stayInStage = c.stayInStage;
  f.control->SetStageBounds(&bounds);
  f.body->SetKinematic(true);
  Frame();
  // Moved by hand after a settled frame and with a kinematic body, so that neither a push nor
  // gravity adds to what the clamp does in the one frame that follows.
  f.root->SetPosition(c.from);
  Frame();
  EXPECT_NEAR(glm::distance(f.root->Position(), c.expected), 0, 1e-4f)
      << f.root->Position().x << ", " << f.root->Position().z;
}

// With stayInStage, enemies stop one unit inside the z limits (-9.5 becomes -9) while players may
// stand on the limit itself. Without it z is free, so 30 stays 30, but x is still clamped. With
// clampOn false neither axis is touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, StreetClamp,
    ::testing::Values(ClampCase{"enemy_right", false, true, true, Vec3(0, 0, 12), Vec3(0, 0, 9)},
                      ClampCase{"enemy_left", false, true, true, Vec3(0, 0, -9.5f), Vec3(0, 0, -9)},
                      ClampCase{"player_right", true, true, true, Vec3(0, 0, 12), Vec3(0, 0, 10)},
                      ClampCase{"player_at_the_bound", true, true, true, Vec3(0, 0, -10), Vec3(0, 0, -10)},
                      ClampCase{"depth_always", false, false, true, Vec3(-5, 0, 30), Vec3(-3, 0, 30)},
                      ClampCase{"depth_near_side", true, false, true, Vec3(4, 0, 0), Vec3(3, 0, 0)},
                      ClampCase{"clamp_off", false, true, false, Vec3(-5, 0, 30), Vec3(-5, 0, 30)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FighterFixture, DontRunStopsTheFrameTheClampAndTheContacts) {
  game::StageBounds bounds{true, -3, 3, -10, 10};
  // A player before the level lets it run, in the air.
  Fighter f = Spawn(true, Vec3(0, 2, 0), [](Fighter& f) { f.control->_dontRun = true; });
  f.control->SetStageBounds(&bounds);
  f.control->_stayInStage = true;
  f.control->_state = S::JUMP;
  // In JUMP a running frame would clear this lock, as the AttackLock cases show, so finding it
  // still set proves that the update was skipped.
  f.control->_attackLock = true;
  const Vec3 shadowStart = f.control->_ShadowTransform->Position();
  Frames(60);  // falls onto the street
  EXPECT_TRUE(f.control->_attackLock) << "the frame did not run";
  EXPECT_EQ(f.control->GetAnimFloat("GroundDist"), 0);
  EXPECT_EQ(f.control->_ShadowTransform->Position(), shadowStart);
  EXPECT_FALSE(f.control->GetAnimBool("Col2Ground")) << "the landing contact is ignored";
  EXPECT_EQ(Logged("sound \"Land\""), 0);
  // ToIDLE is refused as well while _dontRun is set, so an animation event can't change the state
  // of a fighter that is being held back.
  f.control->_state = S::HIT;
  f.control->ToIDLE();
  EXPECT_EQ(f.control->_state, S::HIT);
  f.body->SetKinematic(true);
  // Outside both the x and the z limits, so a clamp on either axis would move it.
  f.root->SetPosition(Vec3(-6, 0, 20));
  Frame();
  EXPECT_NEAR(glm::distance(f.root->Position(), Vec3(-6, 0, 20)), 0, 1e-4f) << "the clamp left it where it is";
}

}  // namespace
}  // namespace fightertest
