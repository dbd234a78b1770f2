// The level manager: the level's values by difficulty and level, the orange shares, the set-up
// from a design, the bounds, and the waves bringing enemies in.
#include "level/LevelFixture.h"

#include "camera/CamFollow.h"
#include "level/RunReport.h"
#include "platform/app/GameOptions.h"

#include <cmath>
#include <tuple>

namespace leveltest {
namespace {

using game::Config;

// --- the level's values ---------------------------------------------------------------------

TEST(LevelValues, OrangeTotalsSharesAndPickups) {
  // The total is trunc(20m) plus trunc(20m * 0.05 * (level - 1)). Level 1 has no steps of growth,
  // so 1.5 gives the bare base of 30.
  EXPECT_EQ(GamePlayManager::LevelOrangeTotal(1.5f, 1), 30);
  EXPECT_EQ(GamePlayManager::LevelOrangeTotal(3.0f, 24), 129);  // 60 + trunc(69.0)
  EXPECT_EQ(GamePlayManager::LevelOrangeTotal(1.0f, 24), 43);   // 20 + trunc(23.0)
  // The remainder goes to the first shares, one each: 31 over 4 is 7 with 3 left over, so three
  // shares get 8 and the last keeps 7. The shares always add up to the total.
  EXPECT_EQ(GamePlayManager::OrangeShares(31, 4), (std::vector<std::int32_t>{8, 8, 8, 7}));
  EXPECT_EQ(GamePlayManager::OrangeShares(30, 10), std::vector<std::int32_t>(10, 3));
  // A share splits into at most five pickups, larger ones first: 12 is five 2s with 2 left over.
  // Below five there are fewer pickups, each worth 1, so no pickup is ever worth nothing; a share
  // of 0 gives none.
  EXPECT_EQ(GamePlayManager::OrangePickups(12), (std::vector<std::int32_t>{3, 3, 2, 2, 2}));
  EXPECT_EQ(GamePlayManager::OrangePickups(5), (std::vector<std::int32_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(GamePlayManager::OrangePickups(4), (std::vector<std::int32_t>{1, 1, 1, 1}));
  EXPECT_TRUE(GamePlayManager::OrangePickups(0).empty());
}

// The stats the set-up gives a level of two common enemies and one boss, against values worked
// out by hand from the multiplier m and the level L.
struct StatCase {
  // Index into both Config::DiffucultyMultiplayers and Config::Diffuculties, so it must stay
  // within the two tables.
  int difficulty;
  int levelNumber;
  bool specialBoss;
};

class LevelStats : public LevelFixture, public ::testing::WithParamInterface<StatCase> {};

// The expected values are rebuilt here from bases and step counts instead of being read from the
// manager, so a change to the manager's balance must be repeated in this test.
TEST_P(LevelStats, CommonEnemiesShareTheBudgetBossesGrowAlone) {
  const auto [difficulty, levelNumber, specialBoss] = GetParam();
  Build(
      [&](LevelDesignScript& d) {
        d._level = levelNumber;
        d._specialBossScene = specialBoss;
        d._waves.push_back(MakeWave(2, 0, 1));
      },
      difficulty);
  // Stops here if the set-up failed, because everything below reads the built waves and enemies.
  ASSERT_FALSE(level->_setUpFailed);
  const float m = Config::DiffucultyMultiplayers[static_cast<std::size_t>(difficulty)];
  // Linear growth of 5% of the base per step, not compound. With base 90 at level 24 it is m * 90
  // * (1 + 0.05 * 23) = 193.5m. Negative steps shrink the base.
  const auto grown = [&](float base, int steps) { return m * base * (1 + 0.05f * static_cast<float>(steps)); };
  const float L = static_cast<float>(levelNumber);
  Wave& wave = level->_levelDesignScript->_waves[0];
  // The health formula below divides by 2 because of this count; the two must change together.
  ASSERT_EQ(wave._stillEnemies.size(), 2u);
  ASSERT_EQ(wave._bossEnemies.size(), 1u);
  for (auto& ref : wave._stillEnemies) {
    EnemyControl& common = *ref;
    // In an ordinary level the common enemies split one health budget: at level 24 each gets
    // 193.5m / 2 = 96.75m. In a special boss level each has its own small base, counted from level
    // 12: level 1 is -11 steps, a factor of 0.45, so 0.9m. The tolerance is relative because the
    // results differ so much in size.
    const float health = specialBoss ? grown(2, levelNumber - 12) : grown(90, levelNumber - 1) / 2;
    EXPECT_NEAR(common._health, health, 1e-3f * health);
    EXPECT_NEAR(common._punchPower, grown(2, levelNumber - 1), 1e-4f);
    EXPECT_EQ(common._kickPower, common._punchPower);
    EXPECT_NEAR(common._weaponTecnique, grown(0.25f, levelNumber - 1), 1e-4f);
    // The stats must also reach the fighter: its maximum health is the enemy's health, and one
    // punch does a third of the punch power.
    EXPECT_EQ(common._characterControl->_maximumHealth, common._health);
    EXPECT_NEAR(common._characterControl->_punchDamage, common._punchPower / 3, 1e-5f);
  }
  EnemyControl& boss = *wave._bossEnemies[0];
  // A special boss counts its growth from level 4, so level 1 is -3 steps: 70 * 0.85 = 59.5m
  // health. At level 24 it is 20 steps, which doubles the base to 140m.
  const int steps = specialBoss ? levelNumber - 4 : levelNumber - 1;
  EXPECT_NEAR(boss._health, grown(specialBoss ? 70 : 25, steps), 1e-3f);
  EXPECT_NEAR(boss._punchPower, grown(specialBoss ? 6 : 3, steps), 1e-4f);
  EXPECT_NEAR(boss._weaponTecnique, grown(specialBoss ? 1 : 0.5f, steps), 1e-4f);
  EXPECT_EQ(boss._canPickBanana, specialBoss);
  EXPECT_EQ(boss._characterControl->_stayInStage, specialBoss);
  EXPECT_NEAR(level->_levelDesignScript->_dropCreateDamage, grown(0.5f, levelNumber - 1), 1e-5f);
  // Both parts are truncated on their own before they are added. With m = 1.33 at level 24 that is
  // 26 + 30 = 56, while truncating the sum 57.19 would give 57.
  const int oranges = static_cast<int>(m * 20) + static_cast<int>(m * 20 * 0.05f * (L - 1));
  EXPECT_EQ(level->_levelOrangeCount, oranges);
  EXPECT_EQ(level->_allEnemieCount, 3);
  EXPECT_EQ(level->_currentEnemieCount, 3);
}

// Every mix of four difficulties, two levels and both kinds of level: 16 cases. Level 1 shows the
// bare bases of an ordinary level, level 24 the growth over 23 steps.
std::vector<StatCase> StatCases() {
  std::vector<StatCase> cases;
  for (int d = 0; d < 4; ++d)
    for (int L : {1, 24})
      for (bool special : {false, true}) cases.push_back({d, L, special});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, LevelStats, ::testing::ValuesIn(StatCases()),
                         [](const ::testing::TestParamInfo<StatCase>& info) {
                           // GoogleTest needs names that are unique within the suite and made of
                           // letters, digits and underscores, so all three parameters go into the
                           // name and the difficulty names must keep to those characters.
                           return std::string(Config::Diffuculties[static_cast<std::size_t>(info.param.difficulty)]) +
                                  "Level" + std::to_string(info.param.levelNumber) +
                                  (info.param.specialBoss ? "SpecialBoss" : "");
                         });

// --- set-up ---------------------------------------------------------------------------------

using LevelSetUp = LevelFixture;

TEST_F(LevelSetUp, BuildsThePlayerAndEveryEnemyHiddenUntilItsWave) {
  Build([](LevelDesignScript& d) {
    d._waves.push_back(MakeWave(2, 2, 1));
    d._waves.push_back(MakeWave(1, 1, 0));
  });
  ASSERT_FALSE(level->_setUpFailed);
  CharacterControl& player = Player();
  EXPECT_EQ(player._gamePlayManager.Get(), level);
  EXPECT_TRUE(player._stayInStage);
  EXPECT_FALSE(player._dontRun);
  EXPECT_NEAR(player.GetObject().Position().z, -6, 1e-4f);
  // Enemies of all waves count from the start: 2 + 2 + 1 in the first and 1 + 1 in the second.
  EXPECT_EQ(level->_allEnemieCount, 7);
  // The search has to take in inactive objects, since every enemy is still hidden at this point.
  for (EnemyControl* enemy : scene->FindComponents<EnemyControl>(true)) {
    EXPECT_FALSE(enemy->GetObject().ActiveSelf()) << "hidden before play starts";
    EXPECT_EQ(enemy->_playerCharacterControl.Get(), &player);
    EXPECT_EQ(enemy->_characterControl->_gamePlayManager.Get(), level);
  }
  // Play starts with the first frame, so the hidden state had to be checked before it.
  Frames(1);
  // The first wave's still enemies come into play; everything else waits.
  EXPECT_EQ(level->_activeEnemies.size(), 2u);
  for (auto& ref : CurrentWave()._stillEnemies) EXPECT_TRUE(ref->GetObject().ActiveSelf());
  for (auto& ref : CurrentWave()._waveEnemies) EXPECT_FALSE(ref->GetObject().ActiveSelf());
  EXPECT_EQ(scene->FindComponent<game::CamFollow>()->_maxRight, CurrentWave()._endPoint);
  EXPECT_EQ(scene->FindComponent<game::CamFollow>()->_minLeft, -20);
  EXPECT_FALSE(level->_clampCharacterPositions);
  // Half a second is 30 frames at 60 per second; one more leaves room for rounding in the timer.
  Frames(31);
  EXPECT_TRUE(level->_clampCharacterPositions) << "the clamp unlocks half a second in";
}

TEST_F(LevelSetUp, WithoutADesignInTheSceneLevelZeroPlaysLevelOne) {
  // No design is put into the scene, so the manager has to find one by itself.
  Build(nullptr);
  ASSERT_FALSE(level->_setUpFailed);
  EXPECT_EQ(level->_currentLevel, 1);
  EXPECT_EQ(level->_levelDesignScript->_level, 1);
  EXPECT_GE(level->_levelDesignScript->_waves.size(), 2u);
}

TEST_F(LevelSetUp, ADesignThatCannotBePlayedIsRefusedNamingTheField) {
  // `field` is the piece of the log message that must name the broken value, with its index where
  // it sits in a list.
  struct BadDesign {
    std::function<void(LevelDesignScript&)> fill;
    std::string field;
  };
  // In order: no waves at all, a wave with edge enemies but no still ones, an unknown fighter,
  // edge enemies with a limit of 0, and a weapon number that is not accepted.
  const std::vector<BadDesign> cases = {
      {[](LevelDesignScript&) {}, "_waves: the level has no waves"},
      {[](LevelDesignScript& d) { d._waves.push_back(MakeWave(0, 2, 0)); }, "_waves[0].stillEnemies"},
      {[](LevelDesignScript& d) {
         d._waves.push_back(MakeWave(1, 0, 0));
         d._waves[0].stillEnemies[0]._enemy = "fighters/NoSuchFighter";
       },
       "_waves[0].stillEnemies[0]._enemy: \"fighters/NoSuchFighter\""},
      {[](LevelDesignScript& d) {
         d._waves.push_back(MakeWave(1, 2, 0, 0));
       },
       "_waves[0]._maxSpawnEnemyCount"},
      {[](LevelDesignScript& d) {
         d._waves.push_back(MakeWave(1, 0, 0));
         d._giveWeapons.push_back({9, 50});
       },
       "_giveWeapons[0]._weapon"},
  };
  // Each round builds a new level, and the checks only record failures, so one bad case does not
  // hide the others.
  for (const BadDesign& bad : cases) {
    Build(bad.fill);
    EXPECT_TRUE(level->_setUpFailed) << bad.field;
    EXPECT_TRUE(Logged(bad.field)) << bad.field;
    EXPECT_TRUE(scene->FindComponents<EnemyControl>(true).empty()) << "nothing is built from a broken design";
    Frames(3);  // the broken level runs no waves and does not crash
  }
}

// --- bounds -----------------------------------------------------------------------------------

TEST_F(LevelSetUp, BoundsFollowTheCameraOrStayFixedInASpecialBossLevel) {
  // An ordinary level: the bounds move with the camera, so they are compared with the player's
  // position and not with fixed numbers.
  Build([](LevelDesignScript& d) { d._waves.push_back(MakeWave(1, 0, 0, 3, 40)); });
  Frames(60);
  const float playerZ = Player().GetObject().Position().z;
  EXPECT_LT(level->_left, playerZ - 5);
  EXPECT_GT(level->_right, playerZ + 5);
  EXPECT_NEAR((level->_left + level->_right) / 2, playerZ, 2.0f) << "the camera is centred near the player";
  EXPECT_EQ(level->Bounds()._left, level->_left);

  Build([](LevelDesignScript& d) {
    d._specialBossScene = true;
    d._waves.push_back(MakeWave(1, 0, 1, 3, 40));
  });
  // The bounds are read before the player is moved, so rounds two to four see the player put at z
  // = -3, -1 and 1 while the edges stay at -4.5 and 5.5.
  for (int i = 0; i < 4; ++i) {
    Frames(30);
    EXPECT_EQ(level->_left, -4.5f);
    EXPECT_EQ(level->_right, 5.5f);
    Player().GetObject().SetPosition(Vec3(0, 0, -3 + 2.0f * static_cast<float>(i)));
  }
}

// --- waves ----------------------------------------------------------------------------------

TEST_F(LevelSetUp, EdgeEnemiesComeInUnderTheLimitOnAlternateSides) {
  // Four still enemies, five waiting at the edge and a limit of 3. The four still ones are needed
  // to fake up to four enemies in play below.
  Build([](LevelDesignScript& d) { d._waves.push_back(MakeWave(4, 5, 0, 3)); });
  Frames(2);
  Wave& wave = CurrentWave();
  level->_spawnSameTime = false;
  level->_randomSpawnOffset = Vec2(2, 5);
  // With room for x - a more, one comes in when a = x - 1 and when a = x; none when a > x.
  for (const auto& [inPlay, comeIn] : std::vector<std::pair<std::size_t, std::size_t>>{{2, 1}, {3, 1}, {4, 0}}) {
    auto still = wave._stillEnemies;
    // The number in play is set by hand. This also drops the previous round's arrival from the
    // list, though it stays in the scene, where the search further down finds it.
    level->_activeEnemies.assign(still.begin(), still.begin() + static_cast<std::ptrdiff_t>(inPlay));
    const std::size_t waiting = wave._waveEnemies.size();
    // An enemy that comes in is taken out of the list passed here, so the drop in its size counts
    // the arrivals.
    level->SpawnEnemy(wave._waveEnemies);
    EXPECT_EQ(waiting - wave._waveEnemies.size(), comeIn) << inPlay << " in play";
    EXPECT_EQ(level->_activeEnemies.size(), inPlay + comeIn);
  }
  // The two that came in stand beyond opposite edges, at the player's depth, and are shown.
  ASSERT_EQ(level->_enemiesBroughtIn, 6);
  std::vector<EnemyControl*> arrived;
  // A see distance of 50 tells the edge arrivals from the still enemies. This search leaves out
  // hidden objects, so finding both also proves that they are shown.
  for (EnemyControl* e : scene->FindComponents<EnemyControl>()) if (e->_seeDistance == 50) arrived.push_back(e);
  ASSERT_EQ(arrived.size(), 2u);
  const float z0 = arrived[0]->GetObject().Position().z, z1 = arrived[1]->GetObject().Position().z;
  // Either side may come first; only the alternation is fixed.
  EXPECT_TRUE((z0 < level->_left && z1 > level->_right) || (z1 < level->_left && z0 > level->_right)) << z0 << " " << z1;
  for (EnemyControl* e : arrived) EXPECT_NEAR(e->GetObject().Position().x, Player().GetObject().Position().x, 1e-3f);
}

TEST_F(LevelSetUp, WavesMoveOnAndBossesComeLastAllAtOnce) {
  // Five enemies in all: one still, one edge and two bosses, then a single still enemy in the
  // second wave. The percentages below are shares of these five.
  Build([](LevelDesignScript& d) {
    d._waves.push_back(MakeWave(1, 1, 2));
    d._waves.push_back(MakeWave(1, 0, 0, 3, 30));
  });
  Frames(2);
  // Held by index because CurrentWave() would move on to the second wave during the test.
  Wave& first = level->_levelDesignScript->_waves[0];
  Defeat(*first._stillEnemies[0]);
  ASSERT_EQ(level->_activeEnemies.size(), 1u) << "the edge enemy came in";
  EXPECT_TRUE(first._waveEnemies.empty());
  // The bosses wait for the edge enemy too, not just for the still ones.
  EXPECT_FALSE(level->_bossInTheScene);
  Defeat(*level->_activeEnemies[0]);
  EXPECT_TRUE(level->_bossInTheScene);
  ASSERT_EQ(level->_activeEnemies.size(), 2u) << "both bosses at once";
  for (auto& boss : level->_activeEnemies) {
    EXPECT_TRUE(boss->_boss);
    // Bosses enter at least 7 beyond an edge; the small slack absorbs float rounding.
    const float z = boss->GetObject().Position().z;
    EXPECT_TRUE(z <= level->_left - 7 + 1e-3f || z >= level->_right + 7 - 1e-3f) << z;
  }
  // A defeated enemy leaves the active list, so index 0 is the surviving boss at the second call.
  Defeat(*level->_activeEnemies[0]);
  EXPECT_EQ(level->_currentWaveInd, 0) << "one boss is still up";
  Defeat(*level->_activeEnemies[0]);
  EXPECT_EQ(level->_currentWaveInd, 1);
  EXPECT_TRUE(level->_checkPlayerInWave);
  EXPECT_EQ(level->_activeEnemies.size(), 1u) << "the next wave's still enemy";
  EXPECT_EQ(level->_enemiesDefeated, 4);
  // Four of five defeated is 80%, counted over the whole level and not per wave.
  EXPECT_NEAR(level->_levelCompletePercent, 80, 1e-3f);
  Defeat(*level->_activeEnemies[0]);
  EXPECT_TRUE(level->_gameOver) << "the last wave is beaten";
  EXPECT_NEAR(level->_levelCompletePercent, 100, 1e-3f);
}

TEST_F(LevelSetUp, WeaponGiftsGoOnlyToEmptyHandsAndNeverToABossFromTheEdge) {
  Build([](LevelDesignScript& d) {
    d._giveWeapons.push_back({2, 100});
    Wave wave = MakeWave(2, 0, 1);
    d._waves.push_back(wave);
  });
  Wave& wave = level->_levelDesignScript->_waves[0];
  // Must be set before the first frame, when the still enemies come into play and receive their
  // gifts.
  wave._stillEnemies[1]->_characterControl->_leftHandWeapon = 3;  // armed by its template
  Frames(1);
  EXPECT_EQ(wave._stillEnemies[0]->_characterControl->_rightHandWeapon, 2);
  // One full hand is enough to be passed over: the right hand stays empty because the left one
  // holds a weapon.
  EXPECT_EQ(wave._stillEnemies[1]->_characterControl->_rightHandWeapon, 0);
  EnemyControl& boss = *wave._bossEnemies[0];
  // The same index twice beats both: once the first is defeated, the other moves up to the front.
  // With both gone, the boss comes in.
  Defeat(*wave._stillEnemies[0]);
  Defeat(*wave._stillEnemies[0]);
  EXPECT_TRUE(boss.GetObject().ActiveSelf());
  EXPECT_EQ(boss._characterControl->_rightHandWeapon, 0);
}

}  // namespace
}  // namespace leveltest

namespace leveltest {
namespace {

// The run report's keys are a contract with scripts and benchmarks: these, in this order.
TEST_F(LevelSetUp, TheRunReportCarriesItsKeysInOrder) {
  // One still and one edge enemy at difficulty 2, which the report must give by its name, "hard".
  Build([](LevelDesignScript& d) { d._waves.push_back(MakeWave(1, 1, 0)); }, 2);
  Frames(10);
  // Frames, game seconds and seed are handed in by the caller; the report reads the rest from the
  // scene.
  const engine::RunSummary summary{10, 10 / 60.0, 7};
  const engine::JsonReport report = game::RunReport::Build(*scene, summary);
  std::vector<std::string> keys;
  for (const auto& entry : report.Entries()) keys.push_back(entry.first);
  const std::vector<std::string> expected = {"level", "difficulty", "fighter", "seed", "frames", "game_seconds",
                                             "outcome", "wave", "enemies_created", "enemies_defeated",
                                             "player_health", "damage_taken"};
  // Further keys may follow the fixed ones, so only the front of the list is compared. The size
  // check keeps that range from running past the end.
  ASSERT_GE(keys.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
  // std::get throws if the entry holds another type, so these lines check the value types as well
  // as the values.
  EXPECT_EQ(std::get<std::string>(*report.Get("difficulty")), "hard");
  EXPECT_EQ(std::get<std::string>(*report.Get("outcome")), "running");
  // Waves are reported from 1, while _currentWaveInd starts at 0.
  EXPECT_EQ(std::get<long long>(*report.Get("wave")), 1);
  EXPECT_EQ(std::get<long long>(*report.Get("enemies_created")), 2);
  EXPECT_EQ(std::get<long long>(*report.Get("seed")), 7);
  const std::string text = report.Text();
  // A whole number must keep its decimal in the text: 0.0, not 0. The failure message prints the
  // full report.
  EXPECT_NE(text.find("\"damage_taken\": 0.0"), std::string::npos) << text;
}

}  // namespace
}  // namespace leveltest
