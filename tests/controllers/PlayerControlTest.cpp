// The player's control of the fighter from the scripted controls: the dead zone, turning
// attacks, the guard's precedence, the powered-mode start, the inactivity flags and the wait for
// input, the upgraded stats from the save store, and the revive.
#include "PlayerControlFixture.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PrefsTestSupport.h"

#include <ostream>
#include <string>

namespace controllertest {
namespace {

using game::Config;
using game::DataFunctions;

// --- walking and turning -------------------------------------------------------------------

struct StickCase {
  const char* label;
  int facing;     // before
  float stick;    // "Keyboard Left-Right"
  int expected;   // facing after
  // Also picks the check: 0 asks for no movement, while a sign asks for a least distance in that
  // direction.
  float walkedZ;  // sign of the walk along the street: -1, 0, +1
};

// Test logs name each case by its label.
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.label; }

struct DeadZone : PlayerControlFixture, ::testing::WithParamInterface<StickCase> {};

// Exactly ±0.2 is outside the dead zone for walking and inside it for turning.
TEST_P(DeadZone, TurnsAndWalksOnlyPastTheEdge) {
  const StickCase& c = GetParam();
  Fighter f = Player(c.facing);
  // Taken after the fixture's settling frames, so that only the walk under the stick is measured.
  const float z = f.root->Position().z;
  script.SetAxis(Axis::LeftRight, c.stick);
  Frames(30);
  EXPECT_EQ(f.control->_direction, c.expected);
  const float walked = f.root->Position().z - z;
  // Multiplying by the sign makes a walk towards -z count as positive. The bound is 2.5 units a
  // second over 30 frames of 1/60 s, scaled by the stick and cut to 80 percent: 1.25 x 0.8 = 1.0
  // at full stick and 0.2 at the edge of the dead zone.
  if (c.walkedZ == 0)
    EXPECT_NEAR(walked, 0, 1e-3f);
  else
    EXPECT_GT(walked * c.walkedZ, 30 * 2.5f * std::abs(c.stick) / 60 * 0.8f) << "walked " << walked;
}

// The edge cases push against the facing: at -0.2 a fighter facing 1 walks towards -z yet still
// faces 1. At -0.19 nothing happens, and at -0.21 the fighter both walks and turns.
INSTANTIATE_TEST_SUITE_P(PlayerControl, DeadZone,
                         ::testing::Values(StickCase{"at_minus_edge", 1, -0.2f, 1, -1},
                                           StickCase{"at_plus_edge", -1, 0.2f, -1, 1},
                                           StickCase{"inside_minus", 1, -0.19f, 1, 0},
                                           StickCase{"inside_plus", -1, 0.19f, -1, 0},
                                           StickCase{"past_minus", 1, -0.21f, -1, -1},
                                           StickCase{"full_right", -1, 1.0f, 1, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerControlFixture, DepthInputWalksAcrossTheStreetAndJumpRequestsTheTakeOff) {
  Fighter f = Player();
  script.SetAxis(Axis::UpDown, 1);
  Frames(30);
  EXPECT_LT(f.root->Position().x, -1.0f) << "up walks away from the camera";
  EXPECT_EQ(f.control->_direction, 1) << "depth never turns the fighter";
  // Read while the axis is still held, since the next line lets go of it.
  EXPECT_GT(f.control->GetAnimFloat("Speed"), 0.9f);
  script.SetAxis(Axis::UpDown, 0);
  Tap({Key::Space});
  EXPECT_TRUE(f.control->GetAnimBool("Jump"));
}

// --- attacks --------------------------------------------------------------------------------

struct AttackCase {
  const char* label;
  int facing;
  float stick;
  std::vector<Key> keys;  // go down in the attack's frame
  Key heldBefore;         // held since the frame before (Escape: nothing)
  bool backAttack;
  int facingAfter;
};

void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.label; }

struct TurningAttack : PlayerControlFixture, ::testing::WithParamInterface<AttackCase> {};

// The punch turns around on the stick, the kick only on an arrow going down in its own frame.
TEST_P(TurningAttack, TurnsOnlyOnItsOwnInput) {
  const AttackCase& c = GetParam();
  Fighter f = Player(c.facing);
  // Escape marks a case without a held key. For the others the extra frame puts the key's going
  // down in the past, so that in the attack's frame it is merely held.
  if (c.heldBefore != Key::Escape) {
    script.SetKey(c.heldBefore, true);
    Frame();
  }
  // Set only now, with no frame before the attack. A full stick given a frame earlier would
  // already have turned the fighter by walking, and the attack would no longer go backwards.
  script.SetAxis(Axis::LeftRight, c.stick);
  Tap(c.keys);
  EXPECT_EQ(f.control->_backAttack, c.backAttack);
  EXPECT_EQ(f.control->_direction, c.facingAfter);
}

// The stick and the arrow keys are scripted separately, which lets a case give one without the
// other. The last case uses -0.1, inside the walking dead zone, so that walking cannot turn the
// fighter and a turn could only come from the kick.
INSTANTIATE_TEST_SUITE_P(
    PlayerControl, TurningAttack,
    ::testing::Values(AttackCase{"punch_stick_back_facing_right", 1, -1, {Key::Z}, Key::Escape, true, -1},
                      AttackCase{"punch_stick_back_facing_left", -1, 1, {Key::Z}, Key::Escape, true, 1},
                      AttackCase{"punch_stick_forward", -1, -1, {Key::Z}, Key::Escape, false, -1},
                      AttackCase{"punch_stick_still", -1, 0, {Key::Z}, Key::Escape, false, -1},
                      AttackCase{"punch_arrow_back_no_stick", 1, 0, {Key::Z, Key::LeftArrow}, Key::Escape, false, 1},
                      AttackCase{"kick_left_arrow_same_frame", 1, 0, {Key::X, Key::LeftArrow}, Key::Escape, true, -1},
                      AttackCase{"kick_right_arrow_same_frame", -1, 0, {Key::X, Key::RightArrow}, Key::Escape, true, 1},
                      AttackCase{"kick_arrow_held_before", 1, 0, {Key::X}, Key::LeftArrow, false, 1},
                      AttackCase{"kick_arrow_forward", 1, 0, {Key::X, Key::RightArrow}, Key::Escape, false, 1},
                      AttackCase{"kick_stick_back_no_arrow", 1, -0.1f, {Key::X}, Key::Escape, false, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// A held guard takes every attack's place; letting go of it in a punch's frame only lowers it.
TEST_F(PlayerControlFixture, GuardSuppressesAttacks) {
  Fighter f = Player();
  script.SetKey(Key::V, true);
  // The guard has to be up before the attacks are tried.
  Frames(2);
  EXPECT_EQ(f.control->_state, S::DEFENCE);
  EXPECT_TRUE(f.control->GetAnimBool("Defence"));
  script.SetAxis(Axis::LeftRight, -1);
  // Each tap runs one frame with the guard still held, so the four actions are refused one at a
  // time. The kick brings its arrow along, the input that would otherwise turn it.
  Tap({Key::Z});
  Tap({Key::X, Key::LeftArrow});
  Tap({Key::C});
  Tap({Key::Space});
  EXPECT_EQ(f.control->_state, S::DEFENCE);
  EXPECT_FALSE(f.control->_backAttack);
  EXPECT_EQ(f.control->_direction, 1) << "no turn while guarding";
  EXPECT_FALSE(f.control->GetAnimBool("Jump"));
  EXPECT_FALSE(f.animator->IsTriggerSet("Attack"));
  // Centred before the guard goes down, so that the last punch meets no stick that could turn or
  // walk the fighter.
  script.SetAxis(Axis::LeftRight, 0);
  // Setting a key runs no frame by itself, so the release of the guard and the punch below arrive
  // in the same frame.
  script.SetKey(Key::V, false);
  Tap({Key::Z});
  EXPECT_FALSE(f.control->GetAnimBool("Defence")) << "the guard is lowered";
  EXPECT_NE(f.control->_state, S::ATTACK) << "and the punch of that frame is dropped";
  EXPECT_FALSE(f.animator->IsTriggerSet("Attack"));
}

// --- the powered mode -----------------------------------------------------------------------

struct PowerButtonCase {
  const char* label;
  S state;     // what the fighter is doing when the button goes down
  // Written to _powerUpCharacter, the flag that says a transformation is waiting.
  bool full;   // the bar is full (the transformation is waiting)
  bool starts;
};
void PrintTo(const PowerButtonCase& c, std::ostream* os) { *os << c.label; }

struct PowerButton : PlayerControlFixture, ::testing::WithParamInterface<PowerButtonCase> {};

// The power button never starts the powered mode on a bar that is not full; with a full one it
// skips the wait for IDLE while the fighter strikes or guards, and nowhere else.
TEST_P(PowerButton, StartsOnlyAFullBarAndOnlyFromItsOwnFeet) {
  const PowerButtonCase& c = GetParam();
  // Facing -1 is chosen so that the mirrored animation is expected below; the test of the idle
  // start covers the other side.
  Fighter f = Player(-1);
  f.player->_powerUpCharacter = c.full;
  // Forced after the settling frames and right before the press, so the button finds exactly this
  // state.
  f.control->_state = c.state;
  Tap({Key::P});
  EXPECT_EQ(f.player->_poweredUp, c.starts);
  EXPECT_EQ(f.animator->IsTriggerSet("PowerUp"), c.starts);
  // Starting uses up the waiting flag. A full bar pressed while striking ends false, one pressed
  // in the air stays true, and an empty bar is false throughout.
  EXPECT_EQ(f.player->_powerUpCharacter, c.full && !c.starts) << "a full bar keeps waiting";
  if (!c.starts) return;
  EXPECT_TRUE(f.player->_inactive);
  EXPECT_TRUE(f.control->GetAnimBool("PowerUpMirror")) << "facing -z";
  // Brackets the two seconds, which are 120 frames at 60 a second: with the frame of the tap this
  // makes 116 frames, still inactive, and the ten below make 126, awake again.
  Frames(115);
  EXPECT_TRUE(f.player->_inactive);
  Frames(10);
  EXPECT_FALSE(f.player->_inactive) << "inactive for two seconds";
}

// A full bar at IDLE is not among the cases because it needs no button: the next test shows it
// starting by itself.
INSTANTIATE_TEST_SUITE_P(PlayerControl, PowerButton,
                         ::testing::Values(PowerButtonCase{"empty_bar_idle", S::IDLE, false, false},
                                           PowerButtonCase{"empty_bar_striking", S::ATTACK, false, false},
                                           PowerButtonCase{"full_bar_striking", S::ATTACK, true, true},
                                           PowerButtonCase{"full_bar_guarding", S::DEFENCE, true, true},
                                           PowerButtonCase{"full_bar_in_the_air", S::JUMP, true, false},
                                           PowerButtonCase{"full_bar_grabbed", S::GRABBED, true, false},
                                           PowerButtonCase{"full_bar_reeling", S::HIT, true, false},
                                           PowerButtonCase{"full_bar_dead", S::DEATH, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerControlFixture, AFullBarPowersUpOnceTheFighterIsIdle) {
  Fighter f = Player();
  f.player->_powerUpCharacter = true;
  // Any state but IDLE holds the start back as long as the power button is not pressed; two frames
  // give it the chance to start too early.
  f.control->_state = S::HIT;
  Frames(2);
  EXPECT_FALSE(f.player->_poweredUp) << "waits for IDLE";
  // The state is set without running a frame, so the tap's frame is the first in which the fighter
  // is idle and the keys compete with the transformation.
  f.control->_state = S::IDLE;
  Tap({Key::Space, Key::Z});  // a jump and a punch in the very frame the fighter is idle
  EXPECT_TRUE(f.player->_poweredUp);
  EXPECT_FALSE(f.player->_powerUpCharacter);
  EXPECT_FALSE(f.control->GetAnimBool("PowerUpMirror"));
  EXPECT_TRUE(f.animator->IsTriggerSet("PowerUp"));
  EXPECT_FALSE(f.control->GetAnimBool("Jump")) << "the transformation takes the frame";
  EXPECT_FALSE(f.animator->IsTriggerSet("Attack"));
}

TEST_F(PlayerControlFixture, NoInputIsReadWhilePoweringUp) {
  Fighter f = Player();
  // Set by hand, so the test covers what this state blocks and not the way into it.
  f.control->_state = S::POWERINGUP;
  const Vec3 start = f.root->Position();
  script.SetAxis(Axis::LeftRight, -1);
  script.SetAxis(Axis::UpDown, 1);
  Tap({Key::Z, Key::V});
  Frames(20);
  // Stricter than checking that the fighter stands still: the axes are held through all these
  // frames and must not even be stored.
  EXPECT_EQ(f.player->_axis, Vec3(0)) << "not even the axes";
  EXPECT_EQ(f.control->_direction, 1);
  EXPECT_NEAR(glm::distance(f.root->Position(), start), 0, 1e-3f);
  EXPECT_FALSE(f.control->GetAnimBool("Defence"));
}

// --- inactivity -----------------------------------------------------------------------------

TEST_F(PlayerControlFixture, MakeInaktiveRestartsItsTimerAndNeverWakesTheDead) {
  // In frames of 1/60 s, the second call comes at 0.5 s. After 45 more frames the first timer
  // would be at 1.25 s and past its end, while the second is at 0.75 s. Another 20 bring the
  // second to about 1.08 s, and the player wakes.
  Fighter f = Player();
  f.player->MakeInaktive(1.0f);
  Frames(30);
  f.player->MakeInaktive(1.0f);  // half a second in: the wait starts again
  Frames(45);
  EXPECT_TRUE(f.player->_inactive) << "the first call's timer was dropped";
  Frames(20);
  EXPECT_FALSE(f.player->_inactive);

  f.player->MakeInaktive(0.5f);
  // Cancelling drops the timer but leaves the flag as it is. The 40 frames below go past the half
  // second, and nothing wakes the player.
  f.player->CancelInactiveInvoke();  // resuming play from a menu
  Frames(40);
  EXPECT_TRUE(f.player->_inactive) << "the pending call was cancelled";

  f.player->MakeInaktive(0.5f);
  // The timer is left running here, unlike above, so its end is reached and it is the death that
  // keeps the player inactive.
  f.control->_state = S::DEATH;
  Frames(40);
  EXPECT_TRUE(f.player->_inactive) << "dead";
}

struct WakeCase {
  const char* label;
  std::vector<Key> keys;
  float stick, depth;
  // Stands for both flags: the wait and the inactivity end together or not at all.
  bool wakes;
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.label; }

struct WaitForInput : PlayerControlFixture, ::testing::WithParamInterface<WakeCase> {};

// Axes alone walk the fighter but leave it waiting; arrows and the action keys end the wait.
TEST_P(WaitForInput, EndsOnlyOnArrowsAndActions) {
  const WakeCase& c = GetParam();
  Fighter f = Player();
  f.player->_waitForInput = true;
  // The 0.1 s are over after some six of the twenty frames, so the timer has ended before the
  // input comes and cannot be what wakes the player later.
  f.player->MakeInaktive(0.1f);
  Frames(20);
  ASSERT_TRUE(f.player->_inactive) << "CancelInactive leaves a waiting player inactive";
  const Vec3 start = f.root->Position();
  script.SetAxis(Axis::LeftRight, c.stick);
  script.SetAxis(Axis::UpDown, c.depth);
  // A case without keys still runs its one frame here, with the axes alone.
  Tap(c.keys);
  Frames(10);
  EXPECT_EQ(f.player->_inactive, !c.wakes);
  EXPECT_EQ(f.player->_waitForInput, !c.wakes);
  // Only the axis cases must move. The distance is measured in all directions, so one bound serves
  // both the stick and the depth.
  if (c.stick != 0 || c.depth != 0) {
    EXPECT_GT(glm::distance(f.root->Position(), start), 0.2f) << "walks meanwhile";
  }
}

// The power button is the one key in the list that does not end the wait; its bar is not full in
// this test.
INSTANTIATE_TEST_SUITE_P(PlayerControl, WaitForInput,
                         ::testing::Values(WakeCase{"stick", {}, 1, 0, false}, WakeCase{"depth", {}, 0, -1, false},
                                           WakeCase{"up_arrow", {Key::UpArrow}, 0, 0, true},
                                           WakeCase{"left_arrow", {Key::LeftArrow}, 0, 0, true},
                                           WakeCase{"guard", {Key::V}, 0, 0, true},
                                           WakeCase{"punch", {Key::Z}, 0, 0, true},
                                           WakeCase{"kick", {Key::X}, 0, 0, true},
                                           WakeCase{"grab", {Key::C}, 0, 0, true},
                                           WakeCase{"jump", {Key::Space}, 0, 0, true},
                                           WakeCase{"power", {Key::P}, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerControlFixture, WaitforInputEndsTheWaitOnlyWhileWaiting) {
  Fighter f = Player();
  // Set directly instead of through MakeInaktive, so no timer is pending. With no frame run
  // between the calls, each result comes from WaitforInput alone.
  f.player->_inactive = true;
  f.player->WaitforInput();
  EXPECT_TRUE(f.player->_inactive) << "not waiting: nothing to end";
  f.player->_waitForInput = true;
  f.player->WaitforInput();
  EXPECT_FALSE(f.player->_inactive);
  EXPECT_FALSE(f.player->_waitForInput);
}

// --- stats and revive -----------------------------------------------------------------------

TEST_F(PlayerControlFixture, SetValuesReadsTheFightersUpgradeCounts) {
  // Declared before the store, so the folder outlives the store that keeps its data there.
  prefs_test::ScratchDir dir;
  EncryptedStore store{DataPaths(dir.Path().string(), {}, "/")};
  DataFunctions::Bind(&store);
  // A key is the fighter's id as text followed by the name of the count. The id 30 below begins
  // with the same digit and must not be mistaken for fighter 3.
  DataFunctions::SaveData("3" + std::string(Config::PP_CharacterHealthUpgradeCount), 4);
  DataFunctions::SaveData("3" + std::string(Config::PP_CharacterWeaponTecniqueUpgradeCount), 5);
  DataFunctions::SaveData("3" + std::string(Config::PP_CharacterPunchPowerUpgradeCount), 10);
  DataFunctions::SaveData("3" + std::string(Config::PP_CharacterKickPowerUpgradeCount), 15);
  DataFunctions::SaveData("30" + std::string(Config::PP_CharacterHealthUpgradeCount), 99);  // another fighter

  // The id and the base health are given before the fighter's set-up, which therefore reads
  // fighter 3's counts without a call to SetValues here.
  Fighter f = Spawn(true, Vec3(0), [](Fighter& f) {
    f.player->_id = 3;
    f.player->_health = 30;
  });
  // Four health upgrades add 2 to the base of 30. The other three gain 1 for every five upgrades:
  // 5 take the technique from 1 to 2, 10 take the punch from 5 to 7, and 15 take the kick from 5
  // to 8.
  EXPECT_FLOAT_EQ(f.player->_healthU, 32);
  EXPECT_FLOAT_EQ(f.player->_weaponTecniqueU, 2);
  EXPECT_FLOAT_EQ(f.player->_punchPowerU, 7);
  EXPECT_FLOAT_EQ(f.player->_kickPowerU, 8);
  EXPECT_FLOAT_EQ(f.control->_maximumHealth, 32) << "the set-up reads them";

  // The same fighter object is read again under another id, so the values of fighter 3 must be
  // replaced and not kept or added to.
  f.player->_id = 4;  // no counts saved: the base stats
  f.player->SetValues();
  EXPECT_FLOAT_EQ(f.player->_healthU, 30);
  EXPECT_FLOAT_EQ(f.player->_weaponTecniqueU, 1);
  EXPECT_FLOAT_EQ(f.player->_punchPowerU, 5);
  EXPECT_FLOAT_EQ(f.player->_kickPowerU, 5);
  // The store is a local of this test and was bound by address, so it is unbound before it goes
  // out of scope.
  DataFunctions::Bind(nullptr);
}

TEST_F(PlayerControlFixture, ResetRevivesTheDeadFighter) {
  Fighter f = Player();
  f.control->_currentHealth = 0;
  f.control->_state = S::DEATH;
  // The flags and the trigger are set by hand and no frame runs before Reset, so it is Reset that
  // has to clear them and not the animator in passing.
  for (const char* flag : {"StandUp", "KnockingDown", "JumpAttacking", "Death"}) f.control->SetAnimBool(flag, true);
  f.control->SetAnimTrigger("Die");
  f.player->Reset();
  EXPECT_EQ(f.control->_state, S::IDLE);
  EXPECT_FLOAT_EQ(f.control->_currentHealth, f.control->_maximumHealth);
  // Needed beside the check above, which would also hold with both values at zero.
  EXPECT_GT(f.control->_maximumHealth, 0);
  for (const char* flag : {"StandUp", "KnockingDown", "JumpAttacking", "Death"})
    EXPECT_FALSE(f.control->GetAnimBool(flag)) << flag;
  EXPECT_FALSE(f.animator->IsTriggerSet("Die"));
  // Twenty frames at 2.5 units a second come to about 0.83, so the bound of 0.5 leaves room for
  // the start of the walk. A fighter still counted as dead would not get there.
  script.SetAxis(Axis::LeftRight, 1);
  Frames(20);
  EXPECT_GT(f.root->Position().z, 0.5f) << "walks again";
}

}  // namespace
}  // namespace controllertest
