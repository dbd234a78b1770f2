// Pictures of the display as a player sees it, each checked and, with
// CITRUS_SHOTS_DIR=<folder>, kept as PNGs (docs/screenshots has the ones the docs show):
// a combo whose labels pop and go, a defeated enemy that blinks away leaving nothing on the road,
// and the display at 640x360, 1280x720 and 2560x1080.
#include "fighter/AttackO.h"
#include "fighter/CharacterControl.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "presentation/HUDScript.h"

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;
using game::CharacterControl;
using game::HUDScript;

// Plays short scenes on the loaded Level and draws chosen moments into an offscreen target. The
// fixture's setup provides the level services before the scene loads, finds or creates the HUD and
// lets a second of game time pass. Tests then change the HUD or a fighter, step frames and take
// pictures between their checks. Drawing does not advance time, so the state checks give the same
// answer with or without a graphics context.
struct HudPictures : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  SceneManager scenes{runtime, resources};
  HUDScript* hud = nullptr;

  void SetUp() override {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
    ASSERT_TRUE(scenes.LoadScene("Level"));
    hud = scenes.Active().FindComponent<HUDScript>();
    // Uses the HUD that the scene already has, so the template is added only when there is none
    // and two displays do not overlap.
    if (!hud) hud = resources.Instantiate(scenes.Active(), "ui/HUD")->GetComponent<HUDScript>();
    ASSERT_NE(hud, nullptr);
    Frames(60);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
  // Draws the frame as the game does and keeps it when asked; false without GL.
  bool Picture(int width, int height, const std::string& name) {
    // Each picture gets its own view of the requested size, so one test can draw several sizes in
    // a row.
    citrus_test::OffscreenView view(width, height);
    if (!view) {
      // A missing context is a test failure only where one is required; otherwise the picture is
      // skipped and the caller goes on with its other checks.
      EXPECT_FALSE(citrus_test::OffscreenView::Required()) << "no OpenGL 3.3 context: " << view.failure;
      return false;
    }
    UiRendererOptions options;
    options.resolveSprite = [&](const std::string& path) { return (resources.ContentRoot() / (path + ".png")).string(); };
    UiRenderer ui(options);
    // The order matters: the target is bound before drawing, the canvases go over the 3D pass, and
    // the pixels are read once both are in.
    view.target->Bind();
    view.renderer->RenderScene(scenes.Active(), width, height);
    ui.Draw(scenes.Active(), width, height);
    const PixelBuffer pixels = view.renderer->ReadPixels(width, height);
    if (const char* dir = std::getenv("CITRUS_SHOTS_DIR")) {
      EXPECT_TRUE(Renderer::SavePng(pixels, std::string(dir) + "/" + name));
    }
    return true;
  }
  std::string Label(const char* name) { return hud->GetObject().FindChild(name)->GetComponent<Text>()->GetText(); }
  CharacterControl& Thug() { return *scenes.Active().Find("EnemyThug")->GetComponent<CharacterControl>(); }
};

}  // namespace

TEST_F(HudPictures, ACombosLabelsPopAndGo) {
  CharacterControl& thug = Thug();
  // The hits come 10 frames, or 0.17 s, apart, well inside the 0.75 s in which hits add up, so the
  // label reaches 3 while the reported health falls 80, 65, 50.
  for (int hit = 0; hit < 3; ++hit) {
    hud->ChangeEnemyStatus(100, 80.0f - 15 * hit, "Thug", &thug.GetObject());
    hud->HitTextEffect(1);
    Frames(10);
  }
  hud->InfoTextEffect("Knockdown!!", -1);
  Frames(4);
  Picture(1280, 720, "hud-combo-1-pop.png");
  // Brings the info text to 34 frames, 0.57 s, after its report, when both labels still show; the
  // 90 after that take it past 2 s.
  Frames(30);
  EXPECT_EQ(Label("HitText0"), "3 HIT!");
  EXPECT_EQ(Label("InfoText1"), "Knockdown!!");
  Picture(1280, 720, "hud-combo-2-settled.png");
  Frames(90);
  EXPECT_EQ(Label("HitText0"), "") << "the hit counter stayed after its pop";
  EXPECT_EQ(Label("InfoText1"), "") << "the info label stayed after its pop";
  Picture(1280, 720, "hud-combo-3-gone.png");
}

TEST_F(HudPictures, ADefeatedEnemyLeavesNothingBehind) {
  CharacterControl& thug = Thug();
  // Fetched before the blow, while the enemy is still whole, so it can be checked after the body
  // has gone.
  Object* shadow = thug._ShadowTransform.Get();
  ASSERT_NE(shadow, nullptr);
  game::AttackO blow;
  blow.Attack._animation = "animation/clips/PunchJab";
  blow._hitPosition = 1.5f;
  blow.CollSize = Vec2(1.1f, 0.35f);
  // One health point is left, so a single reaction is enough to defeat the enemy.
  thug._currentHealth = 1;
  thug._attackDirection = -thug._direction;
  thug.MakeReaction(blow, 5, nullptr, true, true);
  ASSERT_TRUE(thug.IsDeath());
  Frames(30);
  Picture(1280, 720, "defeated-1-down.png");
  Frames(60 * 4);
  EXPECT_FALSE(thug.GetObject().ActiveSelf()) << "the body blinked away";
  // Asks about the hierarchy, so the shadow counts as gone whether it or a parent was switched
  // off.
  EXPECT_FALSE(shadow->ActiveInHierarchy()) << "its shadow stayed on the road";
  Picture(1280, 720, "defeated-2-gone.png");
}

TEST_F(HudPictures, TheDisplayAtSmallMiddleAndWideScreens) {
  hud->ChangePlayerNamePortrait("Ace", "");
  hud->ChangePlayerHealth(100, 70);
  hud->ChangeLevelName(12);
  hud->ChangeLevelStatus(42.5f);
  hud->ChangeCollectedOrangeText(128);
  hud->ChangeEnemyStatus(100, 45, "Thug", &Thug().GetObject());
  hud->HitTextEffect(1);
  hud->InfoTextEffect("Powered!", -1);
  // Half a second in, the labels have popped but not yet emptied, so every size shows a full
  // display.
  Frames(30);
  for (auto [w, h] : {std::pair{640, 360}, std::pair{1280, 720}, std::pair{2560, 1080}})
    Picture(w, h, "hud-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
}
