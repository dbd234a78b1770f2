// The front end drawn the way the game draws a frame (the 3D pass, then the canvases) at
// 1280x720: the splash, the menu with a fighter and its upgrade panel, a locked fighter and the
// loading screen, and the roster side by side, each checked for its real content. With CITRUS_FRONT_SHOTS=<folder> the
// pictures are kept there as PNGs (docs/screenshots holds the ones in the docs).
#include "FrontEndFixture.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuManager.h"
#include "controllers/PlayerControl.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRenderer.h"

#include "support/OffscreenView.h"

#include <cstdlib>
#include <memory>

namespace {

using game::Config;
using game::DataFunctions;

constexpr int kWidth = 1280, kHeight = 720;

struct FrontEndPictures : citrus_test::FrontEnd {
  citrus_test::OffscreenView view{kWidth, kHeight};
  std::unique_ptr<engine::UiRenderer> ui;

  void SetUp() override {
    if (!view) {
      if (citrus_test::OffscreenView::Required()) FAIL() << "no OpenGL 3.3 context: " << view.failure;
      GTEST_SKIP() << "no OpenGL 3.3 context (" << view.failure << ")";
    }
    engine::UiRendererOptions options;
    options.resolveSprite = [this](const std::string& path) {
      return (resources.ContentRoot() / (path + ".png")).string();
    };
    ui = std::make_unique<engine::UiRenderer>(options);
  }
  void TearDown() override { ui.reset(); }

  engine::PixelBuffer Draw(const char* name) {
    view.target->Bind();
    view.renderer->RenderScene(scenes.Active(), kWidth, kHeight);
    ui->Draw(scenes.Active(), kWidth, kHeight);
    engine::PixelBuffer pixels = view.renderer->ReadPixels(kWidth, kHeight);
    if (const char* folder = std::getenv("CITRUS_FRONT_SHOTS"); folder && name) {
      EXPECT_TRUE(engine::Renderer::SavePng(pixels, std::string(folder) + "/" + name + ".png"));
    }
    return pixels;
  }
  // A pixel by canvas position (1920 x 1080, origin top-left).
  static std::array<int, 3> At(const engine::PixelBuffer& pixels, float x, float y) {
    const auto p = pixels.At(int(x * 2 / 3), int(y * 2 / 3));
    return {p[0], p[1], p[2]};
  }
  game::MenuManager& OpenMenu() {
    EXPECT_TRUE(scenes.LoadScene("Menu"));
    Frames(90);  // the screen has cleared
    return *scenes.Active().FindComponent<game::MenuManager>();
  }
};

TEST_F(FrontEndPictures, TheSplashShowsTheTitle) {
  ASSERT_TRUE(scenes.LoadScene("Splash"));
  Frames(80);
  const engine::PixelBuffer pixels = Draw("splash");
  const auto title = At(pixels, 960 + 150 - 330, 540 - 130);  // the C of "CITRUS" (orange)
  const auto back = At(pixels, 100, 100);
  EXPECT_GT(title[0], 200);
  EXPECT_GT(title[0], title[2] + 80);
  EXPECT_LT(back[0], 60) << "the dark backdrop";
}

TEST_F(FrontEndPictures, TheMenuShowsTheFighterItsPanelAndPlay) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 120);
  OpenMenu();
  const engine::PixelBuffer pixels = Draw("menu");
  const auto play = At(pixels, 1340, 720);
  EXPECT_GT(play[0], 150);
  EXPECT_GT(play[0], play[1] + 60) << "the red play button";
  const auto jacket = At(pixels, 960 - 45, 470);  // Ace's red jacket on the stage
  EXPECT_GT(jacket[0], jacket[2] + 60);
}

TEST_F(FrontEndPictures, ALockedFighterShowsItsPrice) {
  DataFunctions::SaveData(Config::PP_Orange_Count, 120);
  game::MenuManager& menu = OpenMenu();
  menu.SelectChar(+1);
  ASSERT_EQ(menu._playerControl->_name, "Yuzu");
  Frames(5);
  const engine::PixelBuffer pixels = Draw("menu-locked");
  const auto unlock = At(pixels, 1340, 720);
  EXPECT_GT(unlock[2], unlock[1] + 60) << "the purple unlock button";
}

TEST_F(FrontEndPictures, TheLoadingScreenShowsItsBarPartlyFilled) {
  OpenMenu();
  scenes.SetRootsPerSlice(4);
  auto* loading = scenes.Active().FindComponent<game::LoadingScreen>();
  loading->Load("Level", "Level 1  -  Easy");
  for (int i = 0; i < 100 && loading->Shown() < 0.45f; ++i) Frames(1);
  ASSERT_LT(loading->Shown(), 1.0f);
  const engine::PixelBuffer pixels = Draw("loading");
  const auto filled = At(pixels, 480, 720);
  const auto empty = At(pixels, 1440, 720);
  EXPECT_GT(filled[0], 200) << "orange where the bar is filled";
  EXPECT_LT(empty[0], 100) << "the dark back past the fill";
}

TEST_F(FrontEndPictures, TheRosterStandsSideBySideOnTheMenusStage) {
  game::MenuManager& menu = OpenMenu();
  Find("Canvas")->SetActive(false);
  const engine::PixelBuffer empty = Draw(nullptr);
  const int fighters = static_cast<int>(menu._chs.size()) - 1;
  for (int i = 0; i < fighters; ++i) {
    engine::Object* model = menu._chs[i].Get();
    for (engine::Object* piece : model->Children().front()->Children()) piece->SetActive(true);
    // The camera looks back along z, so the world's +x is the screen's left: the first on the left.
    model->SetLocalPosition({(2.5f - i) * 1.15f, 0, 0});
  }
  Frames(3);
  const engine::PixelBuffer pixels = Draw("roster");
  // Each fighter's place on the stage (about 180 screen pixels apart) now shows a figure.
  for (int i = 0; i < fighters; ++i) {
    const int centre = static_cast<int>(640 - (2.5f - i) * 1.15f * 156);
    int changed = 0;
    for (int y = 220; y < 480; y += 4)
      for (int x = centre - 20; x <= centre + 20; x += 4) {
        const auto a = pixels.At(x, y), b = empty.At(x, y);
        changed += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
      }
    EXPECT_GT(changed, 100) << "fighter " << i << " at x " << centre;
  }
}

}  // namespace
