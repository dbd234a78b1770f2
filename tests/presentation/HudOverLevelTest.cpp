// The HUD template drawn over the Level street at 1280x720, the way the game draws a frame:
// the 3D pass, then the canvases. Checks the player's bar shows its fill; with
// CITRUS_HUD_SHOT=<file> the picture is kept as a PNG.
#include "platform/animation/AnimationAssets.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiRenderer.h"
#include "presentation/HUDScript.h"
#include "presentation/HandPointer.h"

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;
using game::HandPointer;
using game::HUDScript;

constexpr int kWidth = 1280, kHeight = 720;

TEST(HudOverLevel, BarsAndTextsDrawOverTheStreet) {
  citrus_test::OffscreenView view(kWidth, kHeight);
  if (!view) {
    if (citrus_test::OffscreenView::Required()) FAIL() << "no OpenGL 3.3 context: " << view.failure;
    GTEST_SKIP() << "no OpenGL 3.3 context (" << view.failure << ")";
  }
  Renderer* renderer = view.renderer.get();
  RenderTarget* target = view.target.get();
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  SceneManager scenes{runtime, resources};
  citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
  scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
  ASSERT_TRUE(scenes.LoadScene("Level"));
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  };
  Object* root = resources.Instantiate(scenes.Active(), "ui/HUD");
  auto* hud = root->GetComponent<HUDScript>();
  hud->ChangePlayerNamePortrait("Player", "");
  hud->ChangePlayerHealth(100, 70);
  hud->ChangeLevelName(1);
  hud->ChangeLevelStatus(42.5f);
  hud->ChangeCollectedOrangeText(12);
  root->GetComponentInChildren<HandPointer>()->ActivateHandPointer();
  frames(96);
  Object* thug = scenes.Active().Find("EnemyThug");
  ASSERT_NE(thug, nullptr);
  for (int hit = 0; hit < 3; ++hit) {
    hud->ChangeEnemyStatus(100, 80.0f - 15 * hit, "Thug", thug);
    hud->HitTextEffect(1);
    frames(10);
  }
  hud->InfoTextEffect("Knockdown!!", -1);
  frames(30);  // pops settled, the hand halfway through its first blink

  UiRendererOptions options;
  options.resolveSprite = [&](const std::string& path) { return (resources.ContentRoot() / (path + ".png")).string(); };
  UiRenderer ui(options);
  target->Bind();
  renderer->RenderScene(scenes.Active(), kWidth, kHeight);
  ui.Draw(scenes.Active(), kWidth, kHeight);
  const PixelBuffer pixels = renderer->ReadPixels(kWidth, kHeight);
  if (const char* path = std::getenv("CITRUS_HUD_SHOT")) {
    EXPECT_TRUE(Renderer::SavePng(pixels, path));
  }

  // The player's bar (canvas x 206..658 at y 118 from the top, scale 2/3): green up to 70 %.
  auto at = [&](float canvasX, float canvasY) { return pixels.At(int(canvasX * 2 / 3), int(canvasY * 2 / 3)); };
  const auto filled = at(300, 118);
  const auto empty = at(640, 118);
  EXPECT_GT(filled[1], 150);
  EXPECT_GT(filled[1], filled[0] + 40);
  EXPECT_LT(empty[1], 80) << "past the fill the dark back shows";
}

}  // namespace
