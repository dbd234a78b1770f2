// The Level scene as the game draws it, at 1280x720: the pause screen, the game-over screen and
// the level-completed screen over the street, and the fade-in and the powered-mode vignette as
// a strip of frames. Checks each screen's panel shows; with CITRUS_SCREENS_DIR=<folder> the
// pictures are kept as pause-menu.png, game-over.png, level-complete.png and
// fade-vignette-strip.png.
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "frontend/GlobalVariables.h"
#include "level/GamePlayManager.h"
#include "level/GamePlayMenu.h"
#include "level/Wave.h"
#include "platform/app/App.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiRenderer.h"
#include "presentation/ColorEffectScript.h"
#include "world/Orange.h"

#include "support/OffscreenView.h"
#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace engine;
using namespace game;

constexpr int kWidth = 1280, kHeight = 720;

struct LevelScreens : ::testing::Test {
  citrus_test::ScratchProgress progress;
  citrus_test::OffscreenView view{kWidth, kHeight};
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  PlainPreferences preferences{progress.dir / "prefs.json"};
  SceneManager scenes{runtime, resources};
  std::unique_ptr<UiRenderer> ui;

  void SetUp() override {
    if (!view) {
      if (citrus_test::OffscreenView::Required()) FAIL() << "no OpenGL 3.3 context: " << view.failure;
      GTEST_SKIP() << "no OpenGL 3.3 context (" << view.failure << ")";
    }
    runtime.Provide(&resources);
    runtime.Provide<AnimationAssets>(&assets);
    runtime.Provide(&controls);
    runtime.Provide(&preferences);
    runtime.Provide(&scenes);
    runtime.BeforeFrame = [&] { controls.BeginFrame(); };
    scenes.SetSceneSetup(engine::PrepareGameScene);
    GlobalVariables::_level = 0;
    GlobalVariables::_player.clear();
    DataFunctions::SaveData(Config::PP_Orange_Count, 57);
    UiRendererOptions options;
    options.resolveSprite = [&](const std::string& path) { return (resources.ContentRoot() / (path + ".png")).string(); };
    ui = std::make_unique<UiRenderer>(options);
    ASSERT_TRUE(scenes.LoadScene("Level"));
    ASSERT_NE(Level(), nullptr);
  }
  void TearDown() override { runtime.GetTime().ResetTimeScale(); }

  GamePlayManager* Level() { return scenes.Active().FindComponent<GamePlayManager>(); }
  GamePlayMenu& Menu() { return *Level()->_gamePlayMenu; }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
  PixelBuffer Draw() {
    view.target->Bind();
    view.renderer->RenderScene(scenes.Active(), kWidth, kHeight);
    ui->Draw(scenes.Active(), kWidth, kHeight);
    return view.renderer->ReadPixels(kWidth, kHeight);
  }
  void Keep(const PixelBuffer& pixels, const std::string& name) {
    const char* dir = std::getenv("CITRUS_SCREENS_DIR");
    if (!dir) return;
    EXPECT_TRUE(Renderer::SavePng(pixels, (std::filesystem::path(dir) / name).string()));
  }
  // The colour at canvas point (x, y) of 1920x1080, y from the top.
  static std::array<int, 3> At(const PixelBuffer& p, float x, float y) {
    const auto c = p.At(int(x * 2 / 3), int(y * 2 / 3));
    return {c[0], c[1], c[2]};
  }
  void DefeatEveryone() {
    GamePlayManager& level = *Level();
    for (int round = 0; round < 40 && !level._levelWon; ++round) {
      const auto enemies = level._activeEnemies;
      for (const auto& ref : enemies)
        if (EnemyControl* enemy = ref.Get()) {
          CharacterControl& fighter = *enemy->_characterControl;
          fighter.SetHealth(-fighter._maximumHealth);
          fighter.IsDeath();
        }
      Frames(20);
    }
  }
};

TEST_F(LevelScreens, PauseGameOverAndLevelCompleteShowOverTheStreet) {
  Frames(150);  // past the fade-in
  Menu().PauseMenu();
  Frames(2);
  const PixelBuffer paused = Draw();
  Keep(paused, "pause-menu.png");
  const auto resume = At(paused, 710, 540 - 130);  // the green "Keep fighting" button
  EXPECT_GT(resume[1], resume[0] + 30) << "the resume button shows";
  Menu().HUDMenu();

  CharacterControl& player = *Level()->PlayerFighter();
  Level()->_collectedOranges = 4;
  Level()->_totalOranges += 4;
  player.SetHealth(-player._maximumHealth);
  player.IsDeath();
  Frames(60 * 4);
  ASSERT_TRUE(Menu().MenuIsAlreadyOpen(GamePlayMenu::kGameOver));
  const PixelBuffer over = Draw();
  Keep(over, "game-over.png");
  const auto price = At(over, 960 - 440 - 250, 540 + 110 - 90);  // the orange revive button
  EXPECT_GT(price[0], price[2] + 60) << "the orange revive offer shows";
  Level()->RevivePlayer();
  Frames(30);

  DefeatEveryone();
  ASSERT_TRUE(Level()->_levelWon);
  Frames(60 * 5);
  ASSERT_TRUE(Menu().MenuIsAlreadyOpen(GamePlayMenu::kLevelCompleted));
  const PixelBuffer done = Draw();
  Keep(done, "level-complete.png");
  const auto next = At(done, 960 + 300 - 230, 540 + 160);  // the green next-level button
  EXPECT_GT(next[1], next[0] + 30) << "the next-level button shows";
}

TEST_F(LevelScreens, TheFadeInAndThePoweredModeVignetteAsAStrip) {
  // Frames of the fade-in (black to the street), then of the vignette fading in and cycling.
  const int kShots = 8, kShotWidth = kWidth / 4, kShotHeight = kHeight / 4;
  PixelBuffer strip;
  strip.width = kShotWidth * kShots;
  strip.height = kShotHeight;
  strip.rgba.assign(std::size_t(strip.width) * strip.height * 4, 255);
  std::vector<int> brightness;
  auto shoot = [&](int slot) {
    const PixelBuffer frame = Draw();
    long sum = 0;
    for (int y = 0; y < kShotHeight; ++y)
      for (int x = 0; x < kShotWidth; ++x) {
        const auto c = frame.At(x * 4, y * 4);
        const std::size_t to = (std::size_t(y) * strip.width + slot * kShotWidth + x) * 4;
        for (int k = 0; k < 3; ++k) strip.rgba[to + k] = x == 0 ? 40 : c[k];
        sum += c[0] + c[1] + c[2];
      }
    brightness.push_back(int(sum / (kShotWidth * kShotHeight)));
  };
  for (int slot = 0; slot < 4; ++slot) {  // game time 0.2, 0.55, 0.9, 1.25 s: black, then clearing
    Frames(slot == 0 ? 12 : 21);
    shoot(slot);
  }
  Level()->_colorEffectScript->PowerUpEffect();
  for (int slot = 4; slot < kShots; ++slot) {
    Frames(slot == 4 ? 10 : 15);
    shoot(slot);
  }
  Keep(strip, "fade-vignette-strip.png");
  EXPECT_LT(brightness[0], 30) << "the fader covers the street at first";
  EXPECT_GT(brightness[3], brightness[1] + 100) << "the street shows through the fade";
  const auto corner = [&](int slot) { return strip.rgba[(std::size_t(2) * strip.width + slot * kShotWidth + 4) * 4 + 2]; };
  EXPECT_LT(corner(7), corner(3)) << "the warm vignette tints the corner (less blue)";
}

}  // namespace

namespace {

// The player punches the first enemy until the bar is full and the fighter transforms; the
// pictures are taken during the transformation and once it is over, with the banner, the bar,
// the vignette and the hands' aura. CITRUS_SCREENS_DIR keeps them as powered-transform.png and
// powered.png.
TEST_F(LevelScreens, ThePlayerPunchesTheBarFullAndPowersUp) {
  Frames(150);  // past the fade-in
  GamePlayManager& level = *Level();
  PlayerControl& control = *level._playerControl;
  CharacterControl& player = *level.PlayerFighter();
  const PixelBuffer before = Draw();
  EnemyControl& thug = *level.CurrentWave()->_stillEnemies.at(0);
  CharacterControl& enemy = *thug._characterControl;
  enemy._maximumHealth = enemy._currentHealth = 1000;  // it outlasts the test
  thug._eskivFreq = 0;
  thug._defenceFreq = -1;
  player.GetObject().SetPosition(enemy.GetObject().Position() - Vec3(0, 0, 1.2f));
  player._direction = 1;
  for (int i = 0; i < 60 * 60 && !control._poweredUp; ++i) {
    control._inactive = false;  // the test decides who falls: the enemy's blows do not reach
    control._waitForInput = false;
    player._currentHealth = player._maximumHealth;
    if (i % 20 == 0) controls.Script().PressFor(Key::Z);
    Frames(1);
  }
  ASSERT_TRUE(control._poweredUp) << "the punches filled the bar";
  Frames(40);
  EXPECT_EQ(player._state, AnimStates::POWERINGUP);
  Keep(Draw(), "powered-transform.png");
  Frames(80);  // the transformation plays out
  ASSERT_FLOAT_EQ(player._powerUpSpeedMultiplyer, 1.2f);
  const PixelBuffer powered = Draw();
  Keep(powered, "powered.png");
  const auto bar = At(powered, 172 + 30 + 40, 24 + 124 + 13);  // the power bar's left end
  EXPECT_GT(bar[0], 200) << "the bar shows filled";
  EXPECT_GT(bar[1], 140);
  const auto corner = [](const PixelBuffer& p) { return At(p, 960, 1070); };
  EXPECT_LT(corner(powered)[2], corner(before)[2] - 40) << "the warm vignette tints the bottom edge (less blue)";
}

}  // namespace
