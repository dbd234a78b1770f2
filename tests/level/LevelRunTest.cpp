// Level 1 of the game as it is played: the first wave's still enemies fall, the edge enemies
// come in from beyond the view and walk into it, and once nobody is left the boss comes. With an
// OpenGL context the wave arriving and the boss are pictured through the game's camera;
// CITRUS_LEVEL_SHOTS=<dir> keeps them as level-wave-arriving.png and level-boss.png.
#include "level/LevelFixture.h"

#include "platform/app/App.h"
#include "platform/render/Camera.h"
#include "platform/scenes/SceneManager.h"

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <cstdio>
#include <cstdlib>

namespace leveltest {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct LevelRun : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  citrus_test::OffscreenView view{kWidth, kHeight};
  SceneManager scenes{runtime, resources};
  GamePlayManager* level = nullptr;

  void SetUp() override {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup(engine::PrepareGameScene);
    game::GlobalVariables::_level = 1;
    game::GlobalVariables::_player.clear();
    game::DataFunctions::SaveData(game::Config::PP_Diffuculty, 1);
    ASSERT_TRUE(scenes.LoadScene("Level"));
    level = scenes.Active().FindComponent<GamePlayManager>();
    ASSERT_NE(level, nullptr);
    Frames(1);
    // The player is out of the fight: it takes no blows, so the test decides who falls.
    level->_playerControl->_inactive = true;
    level->PlayerFighter()->_maximumHealth = level->PlayerFighter()->_currentHealth = 1000;
  }
  void TearDown() override { game::GlobalVariables::_level = 0; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
  // Where the game's camera shows a fighter: inside the picture, or not.
  bool OnScreen(const EnemyControl& enemy) const {
    const Camera* camera = Camera::Main(scenes.Active());
    const Vec3 s = camera->WorldToScreen(enemy.GetObject().Position() + Vec3(0, 1, 0));
    return s.z > 0 && s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight;
  }
  void Shot(const std::string& name) {
    if (!view.renderer) return;
    view.target->Bind();
    view.renderer->RenderScene(scenes.Active(), kWidth, kHeight);
    const PixelBuffer pixels = view.renderer->ReadPixels(kWidth, kHeight);
    if (const char* dir = std::getenv("CITRUS_LEVEL_SHOTS")) Renderer::SavePng(pixels, std::string(dir) + "/" + name);
  }
};

TEST_F(LevelRun, EdgeEnemiesWalkIntoViewAndTheBossComesLast) {
  Wave& first = *level->CurrentWave();
  const std::size_t still = first._stillEnemies.size();
  ASSERT_GE(still, 1u);
  while (!first._stillEnemies.empty()) LevelFixture::Defeat(*first._stillEnemies[0]);
  std::vector<EnemyControl*> arrivals;
  for (auto& e : level->_activeEnemies) arrivals.push_back(e.Get());
  ASSERT_FALSE(arrivals.empty()) << "the edge enemies start coming in";
  for (EnemyControl* e : arrivals) EXPECT_FALSE(OnScreen(*e)) << "it comes in from beyond the view";
  int framesToView = 0;
  bool allInView = false;
  for (; framesToView < 600 && !allInView; ++framesToView) {
    Frames(1);
    allInView = true;
    for (EnemyControl* e : arrivals) allInView = allInView && OnScreen(*e);
    if (framesToView == 40) Shot("level-wave-arriving.png");
  }
  std::printf("[ level    ] %zu edge enemies walked into view in %.1f s\n", arrivals.size(), framesToView / 60.0f);
  EXPECT_TRUE(allInView) << "every edge enemy walked into the picture";

  // Every enemy of the wave down: the bosses of the level come with the last wave.
  for (int guard = 0; guard < 40 && !level->_gameOver; ++guard) {
    if (level->_bossInTheScene) break;
    if (!level->_activeEnemies.empty()) {
      LevelFixture::Defeat(*level->_activeEnemies[0]);
      continue;
    }
    Frames(1);
  }
  ASSERT_TRUE(level->_bossInTheScene);
  EXPECT_EQ(level->_currentWaveInd, static_cast<int>(level->_levelDesignScript->_waves.size()) - 1);
  EnemyControl& boss = *level->_activeEnemies[0];
  EXPECT_TRUE(boss._boss);
  // Out of the way of the boss's walk in: the player stands where it will come to.
  for (int i = 0; i < 600 && !OnScreen(boss); ++i) Frames(1);
  EXPECT_TRUE(OnScreen(boss)) << "the boss walked into the picture";
  Frames(45);
  Shot("level-boss.png");
  EXPECT_GT(level->_enemiesBroughtIn, static_cast<int>(still));
}

}  // namespace
}  // namespace leveltest
