// The enemy AI in a small level: sight, the rules that hold a combo back, the pause between
// attacks, the approach to the stop point and fighters keeping out of each other's space.
#include "level/LevelFixture.h"

#include "controllers/PlayerControl.h"

#include <cmath>

namespace leveltest {
namespace {

using game::AnimStates;
using S = AnimStates;

struct EnemyAI : LevelFixture {
  // A level whose first wave stands `count` Thugs 3 apart from z = `firstZ`, the player at -6.
  EnemyControl& Level(int count = 1, float firstZ = 6) {
    Build([&](LevelDesignScript& d) {
      Wave wave = MakeWave(count, 0, 0, 3, 40);
      for (int i = 0; i < count; ++i) wave.stillEnemies[static_cast<std::size_t>(i)]._position.z = firstZ + 3.0f * float(i);
      d._waves.push_back(wave);
    });
    Frames(1);
    return *CurrentWave()._stillEnemies[0];
  }
  // The player stands still in `state`: its own frame no longer runs.
  void HoldPlayer(S state) {
    Player()._dontRun = true;
    Player()._state = state;
  }
};

TEST_F(EnemyAI, CombosAreHeldBackByThePlayersStateTheLockAndInactivity) {
  EnemyControl& enemy = Level();
  enemy._attackFreq = 100;  // the draw always passes
  enemy.CancelInvoke("CombatUnLock");
  enemy._combatLock = false;
  struct Case {
    S player;
    bool heldBack;          // most enemies
    bool heldBackAirborne;  // enemies that may attack a player in the air
  };
  const std::vector<Case> cases = {
      {S::IDLE, false, false},        {S::HIT, false, false},         {S::KNOCKDOWN, false, false},
      {S::STANDINGUP, false, false},  {S::DEFENCE, false, false},     {S::GRABBED, false, false},
      {S::JUMP, true, false},         {S::AIR, true, false},          {S::KNOCKINGDOWN, true, true},
      {S::ATTACK, true, true},        {S::JUMPATTACK, true, true},    {S::PICK, true, true},
      {S::GRAB, true, true},
  };
  for (const Case& c : cases) {
    Player()._state = c.player;
    enemy._canAttackWhilePlayerInAir = false;
    EXPECT_EQ(enemy.CantCombo(), c.heldBack) << game::AnimStatesName(c.player);
    enemy._canAttackWhilePlayerInAir = true;
    EXPECT_EQ(enemy.CantCombo(), c.heldBackAirborne) << game::AnimStatesName(c.player) << ", may attack in the air";
  }
  Player()._state = S::IDLE;
  Player()._playerControl->_inactive = true;
  EXPECT_TRUE(enemy.CantCombo()) << "never while the player is inactive";
  Player()._playerControl->_inactive = false;
  enemy._combatLock = true;
  EXPECT_TRUE(enemy.CantCombo()) << "never while locked";
  enemy._combatLock = false;
  enemy._attackFreq = 0;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(enemy.CantCombo()) << "a draw of 0..99 is never below 0";
}

TEST_F(EnemyAI, ThePauseBetweenAttacksLiesWithinTheCombatRate) {
  EnemyControl& enemy = Level();
  HoldPlayer(S::IDLE);
  enemy._combatRate = Vec2(0.4f, 0.9f);
  const float frame = 1.0f / 60;
  for (int trial = 0; trial < 12; ++trial) {
    enemy.CombatLock();
    int frames = 0;
    while (enemy._combatLock && frames < 200) {
      Frames(1);
      ++frames;
    }
    const float seconds = static_cast<float>(frames) * frame;
    EXPECT_GE(seconds, 0.4f - frame) << "trial " << trial;
    EXPECT_LE(seconds, 0.9f + 2 * frame) << "trial " << trial;
  }
  // While the enemy grabs, the pause is short: 0.1 to 0.5 s.
  enemy._characterControl->_dontRun = true;
  enemy._characterControl->_state = S::GRAB;
  enemy._combatRate = Vec2(5, 6);
  enemy.CombatLock();
  Frames(32);
  EXPECT_FALSE(enemy._combatLock);
}

TEST_F(EnemyAI, AStillEnemyWaitsUntilThePlayerComesWithinSight) {
  EnemyControl& enemy = Level(1, -0.5f);  // 5.5 from the player
  const Vec3 start = enemy.GetObject().Position();
  Frames(60);
  EXPECT_FALSE(enemy._iSaw);
  EXPECT_NEAR(glm::distance(enemy.GetObject().Position(), start), 0, 0.05f) << "it stays put";
  Player().GetObject().SetPosition(Vec3(0.5f, 0, -4.5f));  // 4 away
  Frames(30);
  EXPECT_TRUE(enemy._iSaw);
  EXPECT_GT(glm::distance(enemy.GetObject().Position(), start), 0.3f) << "it walks toward the player";
  EXPECT_EQ(enemy._characterControl->_direction, -1) << "facing the player";
}

TEST_F(EnemyAI, HoldsBackWhileThePlayerIsInTheAirUnlessItMayAttackThere) {
  for (bool mayAttack : {false, true}) {
    EnemyControl& enemy = Level(1, -4.8f);
    HoldPlayer(S::AIR);
    enemy._canAttackWhilePlayerInAir = mayAttack;
    enemy._attackFreq = 100;
    enemy._jumpAttackFreq = -1;
    bool attacked = false;
    for (int i = 0; i < 300 && !attacked; ++i) {
      Frames(1);
      attacked = enemy._characterControl->_state == S::ATTACK || enemy._characterControl->_state == S::GRAB;
    }
    EXPECT_EQ(attacked, mayAttack) << (mayAttack ? "an enemy that may attack in the air" : "an enemy that may not");
  }
}

TEST_F(EnemyAI, EnemiesStopInFrontOfThePlayerAndKeepOutOfEachOthersWay) {
  Level(3, -3);  // three Thugs in a row before the player
  HoldPlayer(S::IDLE);
  for (auto& e : CurrentWave()._stillEnemies) e->_seeDistance = 50;
  Player()._playerControl->_inactive = true;  // nobody attacks: they only walk up
  std::vector<EnemyControl*> enemies;
  for (auto& e : CurrentWave()._stillEnemies) enemies.push_back(e.Get());
  float closestToPlayer = 100, closestPair = 100;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    const Vec3 p = Player().GetObject().Position();
    for (std::size_t a = 0; a < enemies.size(); ++a) {
      Vec3 gap = enemies[a]->GetObject().Position() - p;
      gap.y = 0;
      closestToPlayer = std::min(closestToPlayer, glm::length(gap));
      for (std::size_t b = a + 1; b < enemies.size(); ++b) {
        Vec3 pair = enemies[a]->GetObject().Position() - enemies[b]->GetObject().Position();
        pair.y = 0;
        closestPair = std::min(closestPair, glm::length(pair));
      }
    }
  }
  EXPECT_GE(closestToPlayer, 0.6f) << "nobody walks into the player";
  EXPECT_GE(closestPair, 0.6f) << "nobody walks through another enemy";
  for (EnemyControl* e : enemies)
    EXPECT_LT(std::abs(e->GetObject().Position().z - Player().GetObject().Position().z), 3.0f) << "each came up close";
}

TEST_F(EnemyAI, AnEnemyThatJumpedActsAgainOnceItLands) {
  EnemyControl& enemy = Level(1, -2);  // 4 from the player: in sight at once
  CharacterControl& fighter = *enemy._characterControl;
  Frames(10);
  ASSERT_TRUE(enemy._iSaw);
  fighter.Jump();
  int frames = 0;
  for (bool left = false; frames < 180 && !(left && fighter._state == S::IDLE); ++frames) {
    Frames(1);
    left = left || fighter._state != S::IDLE;
  }
  ASSERT_EQ(fighter._state, S::IDLE) << "landed within 3 s";
  // The landing brings the fighter back to idle; its AI must take over again, not hold still.
  Frames(2);
  EXPECT_FALSE(enemy._dontMove);
  const float before = enemy.GetObject().Position().z;
  Frames(60);
  EXPECT_NE(enemy.GetObject().Position().z, before) << "it walks on toward the player";
}

}  // namespace
}  // namespace leveltest
