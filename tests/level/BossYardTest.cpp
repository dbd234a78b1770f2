// The boss yards of the city as they are played: each yard keeps its fixed bounds, its boss
// waits in the yard with the weapon it brings, comes for the player once the player walks up,
// and lands blows. With an OpenGL context each boss is pictured through the game's camera;
// CITRUS_LEVEL_SHOTS=<dir> keeps the pictures as boss-<name>.png.
#include "level/LevelFixture.h"

#include "platform/app/App.h"
#include "platform/scenes/SceneManager.h"
#include "world/Weapons.h"

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <cstdlib>

namespace leveltest {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Yard {
  int level;
  const char* boss;       // the boss's display name
  int weapon;             // the weapon number it brings (0: none)
  const char* shot;
};

struct BossYard : ::testing::TestWithParam<Yard> {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  citrus_test::OffscreenView view{kWidth, kHeight};
  SceneManager scenes{runtime, resources};

  void SetUp() override {
    runtime.GetRandom().Seed(5);
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup(engine::PrepareGameScene);
    game::GlobalVariables::_player.clear();
    game::DataFunctions::SaveData(game::Config::PP_Diffuculty, 1);
  }
  void TearDown() override { game::GlobalVariables::_level = 0; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
};

TEST_P(BossYard, TheBossWaitsArmedThenComesForThePlayer) {
  const Yard yard = GetParam();
  game::GlobalVariables::_level = yard.level;
  ASSERT_TRUE(scenes.LoadScene("Level"));
  GamePlayManager* level = scenes.Active().FindComponent<GamePlayManager>();
  ASSERT_TRUE(level && !level->_setUpFailed);
  ASSERT_TRUE(level->_levelDesignScript->_specialBossScene);
  Frames(1);

  EnemyControl* boss = nullptr;
  for (auto& ref : level->_activeEnemies)
    if (ref && ref->_boss) boss = ref.Get();
  ASSERT_NE(boss, nullptr) << "the boss waits in the yard from the start";
  EXPECT_EQ(boss->_name, yard.boss);
  EXPECT_EQ(boss->_seeDistance, 5);
  const auto& held = boss->_characterControl->_holdedWeaopons;
  if (yard.weapon != 0) {
    ASSERT_EQ(held.size(), 1u) << "it brings its own weapon";
    const std::string weapon(game::Config::WeaponNames[std::size_t(yard.weapon)].substr(1));  // "6Knife": "Knife"
    EXPECT_NE(held[0]->GetObject().Name().find(weapon), std::string::npos) << held[0]->GetObject().Name();
  }
  Frames(120);
  CharacterControl& player = *level->PlayerFighter();
  EXPECT_GT(glm::distance(boss->GetObject().Position(), player.GetObject().Position()), 5)
      << "nobody walked up: the boss still waits";

  // The boss's minions leave the fight to it: none of them ever sees the player.
  for (EnemyControl* enemy : scenes.Active().FindComponents<EnemyControl>(true))
    if (!enemy->_boss) enemy->_seeDistance = 0, enemy->_iSaw = false;
  // The player walks up into its sight and stands there; the boss comes and fights.
  player._maximumHealth = player._currentHealth = 1000;
  player.GetObject().SetPosition(Vec3(0, 0, 0));
  int frames = 0;
  for (; frames < 60 * 20 && player._currentHealth >= 1000; ++frames) Frames(1);
  EXPECT_LT(player._currentHealth, 1000) << "the boss landed a blow within 20 s";
  EXPECT_EQ(level->_left, -4.5f);
  EXPECT_EQ(level->_right, 5.5f);
  Frames(20);
  if (view.renderer) {
    view.target->Bind();
    view.renderer->RenderScene(scenes.Active(), kWidth, kHeight);
    if (const char* dir = std::getenv("CITRUS_LEVEL_SHOTS"))
      Renderer::SavePng(view.renderer->ReadPixels(kWidth, kHeight), std::string(dir) + "/" + yard.shot);
  }
}

INSTANTIATE_TEST_SUITE_P(Yards, BossYard,
                         ::testing::Values(Yard{4, "Big Sal", 0, "boss-sal.png"},
                                           Yard{8, "Razor Rita", 6, "boss-rita.png"},
                                           Yard{12, "Bruno Bricks", 5, "boss-bruno.png"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace leveltest
