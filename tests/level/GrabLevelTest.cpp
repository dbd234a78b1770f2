// Grabs and lifts in a level, through the controls and the fighters' own animator graph (the
// clips' events drive the steps): the player knees and throws a Thug with the camera drawn close
// and back; a ground grab after a knock-down's slow motion; a Thug grabs the player, who escapes
// by waiting or by guarding; the player lifts a box, carries it along the street and throws it
// into two Thugs.
#include "level/LevelFixture.h"

#include "camera/CamFollow.h"
#include "controllers/PlayerControl.h"
#include "world/BreakableObj.h"

#include <cmath>
#include <string>

namespace leveltest {
namespace {

using game::AnimStates;
using S = AnimStates;

struct GrabLevel : LevelFixture {
  // A level whose first wave stands Thugs `at` these points (the player is at (0.5, 0, -6),
  // facing +z). They neither see, attack, guard, dodge nor resist unless a test says so.
  std::vector<EnemyControl*> Level(std::initializer_list<Vec3> at) {
    Build([&](LevelDesignScript& d) {
      Wave wave = MakeWave(static_cast<int>(at.size()), 0, 0, 3, 40);
      std::size_t i = 0;
      for (Vec3 p : at) wave.stillEnemies[i++]._position = p;
      d._waves.push_back(wave);
    });
    Frames(2);
    std::vector<EnemyControl*> thugs;
    for (const auto& ref : CurrentWave()._stillEnemies) {
      EnemyControl& e = *ref;
      e._seeDistance = 0;
      e._attackFreq = 0;
      e._avoidGrabFreq = -1;
      e._defenceFreq = -1;
      e._eskivFreq = 0;
      e._characterControl->_maximumHealth = e._characterControl->_currentHealth = 100;
      thugs.push_back(&e);
    }
    Player()._playerControl->_waitForInput = false;
    Player()._playerControl->_inactive = false;
    return thugs;
  }
  void Press(Key key) {
    controls.Script().PressFor(key);
    Frames(1);
  }
  game::CamFollow& Camera() { return *level->_camFollow; }
};

TEST_F(GrabLevel, ThePlayerKneesAndThrowsAThugWithTheCameraDrawnClose) {
  CharacterControl& thug = *Level({Vec3(0.5f, 0, -5)})[0]->_characterControl;
  CharacterControl& player = Player();
  const float normal = Camera()._distanceToTarget;
  Press(Key::C);
  ASSERT_TRUE(player._grabbed);
  EXPECT_EQ(thug._state, S::GRABBED);
  EXPECT_FLOAT_EQ(Camera()._distanceToTargetT, game::CamFollow::kCloserDistance);

  int presses = 0;
  float closest = 10, farthest = 0;
  for (int frame = 0; frame < 600 && player._grabbed; ++frame) {
    // Asked for again as soon as a step is over, well before the victim could escape.
    if (!player._waitingGrabReaction && player.IsInvoking("Escape")) {
      controls.Script().PressFor(Key::C);
      ++presses;
    }
    Frames(1);
    const float gap = thug._animatorTransform->Position().z - player._animatorTransform->Position().z;
    closest = std::min(closest, gap);
    farthest = std::max(farthest, gap);
  }
  EXPECT_FALSE(player._grabbed);
  EXPECT_EQ(presses, 2) << "two knees, then the throw";
  EXPECT_NEAR(100 - thug._currentHealth, 3 * player._grabDamage, 1e-3f);
  EXPECT_NEAR(closest, 0.7f, 0.1f) << "held at the grab's distance";
  EXPECT_NEAR(farthest, 0.7f, 0.1f);
  EXPECT_EQ(thug._state, S::HIT);
  EXPECT_FLOAT_EQ(Camera()._distanceToTargetT, normal) << "back to the normal framing";
  EXPECT_TRUE(player._playerControl->_inactive);
  Frames(20);
  EXPECT_GT(thug.GetObject().Position().z - player.GetObject().Position().z, 1.1f) << "thrown off";
  Frames(70);
  EXPECT_EQ(player._state, S::IDLE) << "the grabber's clip ended in idle";
  EXPECT_EQ(thug._state, S::IDLE);
  EXPECT_FALSE(thug._iamGrabbed);
  EXPECT_FALSE(player._playerControl->_inactive);
}

// The knock-down's slow motion: the flying Thug cannot be seized; lying, it is held in a ground
// grab whose steps and escape wait run on the slowed game time, and the game is at full speed
// again when the grab is over.
TEST_F(GrabLevel, AGrabInTheSlowMotionOfAKnockDownWaitsUntilTheVictimLies) {
  CharacterControl& thug = *Level({Vec3(0.5f, 0, -5)})[0]->_characterControl;
  CharacterControl& player = Player();
  const Time& time = runtime.GetTime();
  game::AttackO blow;
  blow.Attack._animation = "animation/clips/KickRoundhouse";
  blow._attackType = game::AttackType::BoddyAttack;
  blow._knockDown = true;
  thug._attackDirection = player._direction;
  thug.MakeReaction(blow, 1, nullptr, true, true);
  ASSERT_EQ(thug._state, S::KNOCKINGDOWN);
  ASSERT_LT(time.TimeScale(), 1) << "the knock-down's slow motion";
  Press(Key::C);
  EXPECT_FALSE(player._grabbed) << "a flying fighter is not seized";
  for (int i = 0; i < 300 && thug._state != S::KNOCKDOWN; ++i) Frames(1);
  ASSERT_EQ(thug._state, S::KNOCKDOWN);
  for (int i = 0; i < 300 && (player._state != S::IDLE || player._attackLock); ++i) Frames(1);
  const Vec3 lying = thug.GetObject().Position();
  player.GetObject().SetPosition(Vec3(lying.x, 0, lying.z - 1));  // up to it
  Frames(1);
  Press(Key::C);
  ASSERT_TRUE(player._grabbed);
  EXPECT_TRUE(player._groundGrab);
  EXPECT_FALSE(thug.IsInvoking("StandUp")) << "held down";
  for (int frame = 0; frame < 600 && player._grabbed; ++frame) {
    if (!player._waitingGrabReaction && player.IsInvoking("Escape")) controls.Script().PressFor(Key::C);
    Frames(1);
  }
  EXPECT_FALSE(player._grabbed);
  EXPECT_NEAR(100 - 1 - thug._currentHealth, 2 * player._grabDamage, 1e-3f) << "both ground steps";
  EXPECT_EQ(thug._state, S::KNOCKDOWN);
  EXPECT_TRUE(thug.IsInvoking("StandUp"));
  Frames(60);
  EXPECT_FLOAT_EQ(time.TimeScale(), 1) << "full speed again";
}

TEST_F(GrabLevel, AThugGrabsThePlayerWhoEscapesByWaitingOrByGuarding) {
  for (const bool guard : {false, true}) {
    SCOPED_TRACE(guard ? "guards" : "waits");
    CharacterControl& thug = *Level({Vec3(0.5f, 0, -5)})[0]->_characterControl;
    CharacterControl& player = Player();
    thug.GrabCombo();
    ASSERT_TRUE(thug._grabbed);
    EXPECT_EQ(player._state, S::GRABBED);
    EXPECT_FLOAT_EQ(Camera()._distanceToTargetT, Camera()._distanceToTarget) << "only the player's grab draws it close";
    Frames(5);
    Press(Key::Z);  // a held player cannot strike
    EXPECT_EQ(player._state, S::GRABBED);
    if (guard) {
      controls.Script().SetKey(Key::V, true);
      Frames(2);
      controls.Script().SetKey(Key::V, false);
      EXPECT_FALSE(thug._grabbed) << "the guard breaks the hold at once";
    } else {
      for (int frame = 0; frame < 300 && thug._grabbed; ++frame) Frames(1);
      EXPECT_FALSE(thug._grabbed);
      EXPECT_FLOAT_EQ(player._maximumHealth - player._currentHealth, thug._grabDamage) << "one knee, then free";
    }
    Frames(60);
    EXPECT_EQ(player._state, S::IDLE);
    EXPECT_FALSE(player._iamGrabbed);
    Press(Key::Z);
    EXPECT_EQ(player._state, S::ATTACK) << "free to fight again";
  }
}

TEST_F(GrabLevel, ThePlayerLiftsABoxCarriesItAndThrowsItIntoTwoThugs) {
  game::BreakableObj* box = nullptr;
  extraContent = [&](Scene& s) {
    Object* object = resources.Instantiate(s, "props/Box");
    object->SetPosition(Vec3(0.5f, 0, -5.2f));
    box = object->GetComponent<game::BreakableObj>();
  };
  std::vector<EnemyControl*> thugs = Level({Vec3(0, 0, -2), Vec3(1, 0, -2)});
  CharacterControl& player = Player();
  box->_spawnBananaChance = 0;
  box->_spawnWeapons.clear();
  player._weaponDamageMuliplyer = 1;

  Press(Key::C);
  EXPECT_EQ(player._state, S::LIFT);
  for (int frame = 0; frame < 120 && player._state != S::IDLE; ++frame) Frames(1);
  ASSERT_TRUE(player._lifting);
  EXPECT_EQ(box->GetObject().Parent(), player.RightHandWeaponHolder.Get());
  EXPECT_GT(box->GetObject().Position().y, 1.5f) << "over the head";

  // Carried a metre and a half along the street.
  const float start = player.GetObject().Position().z;
  controls.Script().HoldAxisFor(Axis::LeftRight, 1, 36);
  Frames(36);
  EXPECT_GT(player.GetObject().Position().z - start, 1.2f);
  EXPECT_TRUE(player._lifting);
  EXPECT_EQ(box->GetObject().Parent(), player.RightHandWeaponHolder.Get());
  Frames(5);

  Press(Key::Z);
  EXPECT_EQ(player._state, S::ATTACK);
  for (int frame = 0; frame < 180 && !box->Broken(); ++frame) Frames(1);
  EXPECT_TRUE(box->Broken());
  EXPECT_FALSE(player._lifting);
  for (EnemyControl* thug : thugs) {
    const CharacterControl& fighter = *thug->_characterControl;
    EXPECT_FLOAT_EQ(100 - fighter._currentHealth, box->_throwDamage) << fighter.GetObject().Name();
  }
}

// The enemy's side: a Thug that may lift picks up the box in front of it, walks at the player
// carrying it and throws it from a couple of steps away.
TEST_F(GrabLevel, AThugLiftsABoxAndThrowsItAtThePlayer) {
  game::BreakableObj* box = nullptr;
  extraContent = [&](Scene& s) {
    Object* object = resources.Instantiate(s, "props/Box");
    object->SetPosition(Vec3(0.5f, 0, 0.2f));
    box = object->GetComponent<game::BreakableObj>();
  };
  EnemyControl& thug = *Level({Vec3(0.5f, 0, 1)})[0];
  CharacterControl& fighter = *thug._characterControl;
  CharacterControl& player = Player();
  box->_spawnBananaChance = 0;
  box->_spawnWeapons.clear();
  ASSERT_TRUE(thug._canLift);
  fighter.GrabCombo();  // what bumping into it does on one bump in two
  ASSERT_EQ(fighter._state, S::LIFT);
  for (int i = 0; i < 120 && fighter._state != S::IDLE; ++i) Frames(1);
  ASSERT_TRUE(fighter._lifting);
  thug._seeDistance = 20;  // now it comes for the player
  thug._attackFreq = 100;
  const float health = player._currentHealth;
  for (int i = 0; i < 600 && !box->Broken(); ++i) Frames(1);
  EXPECT_TRUE(box->Broken());
  EXPECT_FALSE(fighter._lifting);
  EXPECT_NEAR(health - player._currentHealth, box->_throwDamage * fighter._weaponDamageMuliplyer, 1e-3f);
  EXPECT_EQ(player._state, S::KNOCKINGDOWN);
}

}  // namespace
}  // namespace leveltest
