// Grabs and a thrown crate in the Level street, played from the scripted controls: the player
// walks up to the Thug and grabs it (two knees and the throw, grab pressed after each step), is
// grabbed by the Thug in turn and guards free, then lifts the street's crate, carries it up to
// the Thug and throws it. Prints what each part did. With an OpenGL context it also renders a
// knee, the crate carried and the crate in flight through the game's camera;
// CITRUS_GRAB_SHOTS=<dir> keeps them as grab.png, carry.png and throw.png.
#include "camera/CamFollow.h"
#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "level/GamePlayManager.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "world/BreakableObj.h"

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace controllertest {
namespace {

using namespace engine;
using game::AnimStates;
using game::CharacterControl;
using S = AnimStates;

struct ScriptedGrab : ::testing::Test {
  static constexpr int kWidth = 1280, kHeight = 720;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  citrus_test::OffscreenView view{kWidth, kHeight};
  SceneManager scenes{runtime, resources};
  CharacterControl* player = nullptr;
  CharacterControl* thug = nullptr;

  void SetUp() override {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
    ASSERT_TRUE(scenes.LoadScene("Level"));
    scenes.RunFrame(1.0 / 60);
    player = scenes.Active().Find("Player1")->GetComponent<CharacterControl>();
    thug = scenes.Active().Find("EnemyThug")->GetComponent<CharacterControl>();
    thug->_maximumHealth = thug->_currentHealth = 40;  // it lives through the whole script
    // The street's enemies leave the fighting to the script: none of them sees the player, and
    // the Thug takes what comes.
    for (game::EnemyControl* enemy : scenes.Active().FindComponents<game::EnemyControl>(true)) {
      enemy->_seeDistance = 0;
      enemy->_iSaw = false;
      enemy->_eskivFreq = 0;
      enemy->_defenceFreq = -1;
      enemy->_avoidGrabFreq = -1;
    }
    if (!view) std::printf("[ grab     ] no pictures: %s\n", view.failure.c_str());
    Frames(29);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
  // Renders the street through the game's camera; keeps the picture when asked.
  void Shot(const std::string& name) {
    if (!view) return;
    view.target->Bind();
    view.renderer->RenderScene(scenes.Active(), kWidth, kHeight);
    const PixelBuffer pixels = view.renderer->ReadPixels(kWidth, kHeight);
    if (const char* dir = std::getenv("CITRUS_GRAB_SHOTS")) Renderer::SavePng(pixels, std::string(dir) + "/" + name);
    int differing = 0;
    for (int y = 0; y < kHeight; y += 40)
      for (int x = 0; x < kWidth; x += 40) differing += pixels.At(x, y) != pixels.At(0, 0);
    EXPECT_GT(differing, 100) << name << " shows the street";
  }
  // Walks the player to `spot` (within 0.1 along and across), then turns it to face `facing`.
  bool WalkTo(Vec3 spot, int facing) {
    for (int i = 0; i < 600; ++i) {
      const Vec3 gap = spot - player->GetObject().Position();
      const bool across = std::abs(gap.x) < 0.08f, along = std::abs(gap.z) < 0.08f;
      if (across && along) break;
      // Up walks toward -x.
      controls.Script().SetAxis(Axis::UpDown, across ? 0 : (gap.x > 0 ? -0.4f : 0.4f));
      controls.Script().SetAxis(Axis::LeftRight, along ? 0 : (gap.z > 0 ? 0.4f : -0.4f));
      Frames(1);
    }
    controls.Script().SetAxis(Axis::UpDown, 0);
    controls.Script().SetAxis(Axis::LeftRight, 0);
    if (player->_direction != facing) controls.Script().HoldAxisFor(Axis::LeftRight, 0.25f * facing, 1);
    Frames(20);
    const Vec3 gap = spot - player->GetObject().Position();
    return std::abs(gap.x) < 0.15f && std::abs(gap.z) < 0.15f && player->_direction == facing;
  }
  // In front of the Thug, `reach` away on its line, facing it.
  bool WalkUpToThug(float reach) {
    const Vec3 at = thug->GetObject().Position();
    const int side = player->GetObject().Position().z < at.z ? -1 : 1;
    return WalkTo(Vec3(at.x, 0, at.z + side * reach), -side);
  }
  void WaitUntilFree(CharacterControl& fighter) {
    for (int i = 0; i < 300 && fighter._state != S::IDLE; ++i) Frames(1);
  }
};

TEST_F(ScriptedGrab, ThePlayerGrabsIsGrabbedAndThrowsTheCrateAtTheThug) {
  game::CamFollow& camera = *scenes.Active().FindComponent<game::GamePlayManager>()->_camFollow;

  // The grab: two knees and the throw.
  ASSERT_TRUE(WalkUpToThug(1.0f));
  const float health = thug->_currentHealth;
  controls.Script().PressFor(Key::C);
  Frames(1);
  ASSERT_TRUE(player->_grabbed) << "the Thug is " << game::AnimStatesName(thug->_state);
  EXPECT_FLOAT_EQ(camera._distanceToTargetT, game::CamFollow::kCloserDistance);
  int steps = 1;
  bool shot = false;
  for (int i = 0; i < 600 && player->_grabbed; ++i) {
    if (!player->_waitingGrabReaction && player->IsInvoking("Escape")) {
      controls.Script().PressFor(Key::C);
      ++steps;
    }
    Frames(1);
    // The second knee landing, the camera close by then.
    if (!shot && steps == 2 && thug->_currentHealth <= health - 2 * player->_grabDamage + 1e-3f) {
      Frames(2);
      Shot("grab.png");
      shot = true;
    }
  }
  std::printf("[ grab     ] %d steps: %.2f damage; the Thug is %s\n", steps, health - thug->_currentHealth,
              std::string(game::AnimStatesName(thug->_state)).c_str());
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(health - thug->_currentHealth, 3 * player->_grabDamage, 1e-3f);
  Frames(60);
  EXPECT_EQ(player->_state, S::IDLE);
  EXPECT_EQ(thug->_state, S::IDLE);

  // The Thug's grab on the player, broken by the guard.
  WaitUntilFree(*thug);
  ASSERT_TRUE(WalkUpToThug(1.0f));
  thug->_direction = player->_direction * -1;
  thug->GrabCombo();
  Frames(20);
  EXPECT_EQ(player->_state, S::GRABBED);
  controls.Script().SetKey(Key::V, true);
  Frames(2);
  controls.Script().SetKey(Key::V, false);
  std::printf("[ grab     ] grabbed by the Thug, the guard frees the player: the Thug holds %s\n",
              thug->_grabbed ? "on" : "nobody");
  EXPECT_FALSE(thug->_grabbed);
  Frames(60);
  EXPECT_EQ(player->_state, S::IDLE);

  // The crate: lifted, carried to the Thug and thrown at it.
  game::BreakableObj* crate = scenes.Active().Find("Crate")->GetComponent<game::BreakableObj>();
  const Vec3 at = crate->GetObject().Position();
  const int toward = thug->GetObject().Position().z > at.z ? 1 : -1;
  ASSERT_TRUE(WalkTo(Vec3(at.x, 0, at.z - 0.8f * toward), toward));
  controls.Script().PressFor(Key::C);
  Frames(1);
  EXPECT_EQ(player->_state, S::LIFT);
  for (int i = 0; i < 120 && (player->_state != S::IDLE || !crate->_lifted); ++i) Frames(1);
  ASSERT_TRUE(player->_lifting);
  ASSERT_TRUE(WalkUpToThug(3.0f)) << "carrying the crate";
  EXPECT_TRUE(player->_lifting);
  Shot("carry.png");
  const float before = thug->_currentHealth;
  controls.Script().PressFor(Key::Z);
  Frames(1);
  shot = false;
  for (int i = 0; i < 180 && !crate->Broken(); ++i) {
    Frames(1);
    if (!shot && !player->_lifting && crate->GetObject().Position().y > 1) {
      Frames(5);  // on its way
      Shot("throw.png");
      shot = true;
    }
  }
  std::printf("[ grab     ] the crate thrown: %.2f damage; the Thug is %s\n", before - thug->_currentHealth,
              std::string(game::AnimStatesName(thug->_state)).c_str());
  EXPECT_TRUE(crate->Broken());
  EXPECT_GT(before - thug->_currentHealth, 0);
}

}  // namespace
}  // namespace controllertest
