// A fight in the Level street played from the scripted controls: the player walks up to the
// Thug, lands punch combos until one knocks it down, raises the guard in front of it, and
// finishes it with kick combos. Prints the damage dealt and the states the Thug went through.
// With an OpenGL context it also renders a combo hit, the knock-down and the guard through the
// game's camera; CITRUS_FIGHT_SHOTS=<dir> keeps them as fight-combo.png, fight-knockdown.png
// and fight-guard.png.
#include "controllers/EnemyControl.h"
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

#include "support/LevelServices.h"
#include "support/OffscreenView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

namespace controllertest {
namespace {

using namespace engine;
using game::AnimStates;
using game::CharacterControl;
using S = AnimStates;

std::string Names(const std::set<S>& states) {
  std::string out;
  for (S s : states) out += (out.empty() ? "" : " ") + std::string(game::AnimStatesName(s));
  return out;
}

// A hidden window's context and an offscreen target of the game's size, when GL is there.
struct Camera : citrus_test::OffscreenView {
  static constexpr int kWidth = 1280, kHeight = 720;
  Camera() : OffscreenView(kWidth, kHeight) {
    if (!renderer) std::printf("[ fight    ] no pictures: %s\n", failure.c_str());
  }
  // Renders the scene; returns how many of a grid of sampled pixels differ from the first one
  // (a picture of the street, not an empty frame). Keeps the picture when asked.
  int Shoot(const Scene& scene, const std::string& name) {
    if (!renderer) return -1;
    target->Bind();
    renderer->RenderScene(scene, kWidth, kHeight);
    const PixelBuffer pixels = renderer->ReadPixels(kWidth, kHeight);
    if (const char* dir = std::getenv("CITRUS_FIGHT_SHOTS")) Renderer::SavePng(pixels, std::string(dir) + "/" + name);
    int differing = 0;
    for (int y = 0; y < kHeight; y += 40)
      for (int x = 0; x < kWidth; x += 40) differing += pixels.At(x, y) != pixels.At(0, 0);
    return differing;
  }
};

struct ScriptedFight : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  Camera camera;
  SceneManager scenes{runtime, resources};
  CharacterControl* player = nullptr;
  CharacterControl* thug = nullptr;
  std::set<S> thugStates;  // every state the Thug was seen in since the last clear
  int framesLying = 0;     // since the Thug was last seen entering KNOCKDOWN
  std::set<std::string> shots;

  void SetUp() override {
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes.SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
    ASSERT_TRUE(scenes.LoadScene("Level"));
    // The first frame brings the first wave into play: the Thug and the PunkGirl.
    scenes.RunFrame(1.0 / 60);
    player = scenes.Active().Find("Player1")->GetComponent<CharacterControl>();
    thug = scenes.Active().Find("EnemyThug")->GetComponent<CharacterControl>();
    // Tougher than level 1 makes it, so the whole fight fits: punches, the guard, then kicks.
    thug->_maximumHealth = thug->_currentHealth = 20;
    thug->_enemyControl->_eskivFreq = 0;  // it takes the blows, so every combo runs its course
    // The street's enemies leave the fighting to the script: none of them ever sees the player.
    for (game::EnemyControl* enemy : scenes.Active().FindComponents<game::EnemyControl>(true)) {
      enemy->_seeDistance = 0;
      enemy->_iSaw = false;
    }
    Frames(29);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scenes.RunFrame(1.0 / 60);
      thugStates.insert(thug->_state);
      framesLying = thug->_state == S::KNOCKDOWN ? framesLying + 1 : 0;
      // A blow of the combo landing, and the Thug lying a quarter second after the knock-down.
      if (player->_comboInd == 3 && thug->_state == S::HIT) Shot("fight-combo.png");
      if (framesLying == 15) Shot("fight-knockdown.png");
    }
  }
  void Shot(const std::string& name) {
    if (!shots.insert(name).second) return;
    const int differing = camera.Shoot(scenes.Active(), name);
    if (differing >= 0) {
      EXPECT_GT(differing, 100) << name << " shows the street";
    }
  }
  // Walks the player in front of the Thug, on its line across the street, facing it.
  bool WalkUpToThug(float reach) {
    for (int i = 0; i < 600; ++i) {
      const Vec3 gap = thug->GetObject().Position() - player->GetObject().Position();
      const bool inLine = std::abs(gap.x) < 0.1f, inReach = std::abs(std::abs(gap.z) - reach) < 0.1f;
      if (inLine && inReach && thug->_state == S::IDLE) break;
      // Up walks toward -x.
      controls.Script().SetAxis(Axis::UpDown, inLine ? 0 : (gap.x > 0 ? -0.5f : 0.5f));
      const float along = std::abs(gap.z) > reach ? 0.6f : -0.6f;
      controls.Script().SetAxis(Axis::LeftRight, inReach ? 0 : along * (gap.z > 0 ? 1 : -1));
      Frames(1);
    }
    controls.Script().SetAxis(Axis::UpDown, 0);
    controls.Script().SetAxis(Axis::LeftRight, 0);
    // Face the Thug: a light touch past the dead zone, then let the turn finish.
    const int toward = thug->GetObject().Position().z > player->GetObject().Position().z ? 1 : -1;
    if (player->_direction != toward) controls.Script().HoldAxisFor(Axis::LeftRight, 0.25f * toward, 1);
    Frames(20);
    const Vec3 gap = thug->GetObject().Position() - player->GetObject().Position();
    return std::abs(gap.x) < 0.15f && std::abs(std::abs(gap.z) - reach) < 0.2f;
  }
  // Taps `key` `blows` times, each a few frames after the player may strike again; returns the
  // damage dealt.
  float Combo(Key key, int blows) {
    const float before = thug->_currentHealth;
    for (int blow = 0; blow < blows; ++blow) {
      for (int i = 0; i < 120 && player->CantAttack(); ++i) Frames(1);
      Frames(3);
      controls.Script().PressFor(key);
      Frames(2);
    }
    for (int i = 0; i < 120 && player->_state == S::ATTACK; ++i) Frames(1);
    return before - thug->_currentHealth;
  }
  // Until the Thug stands again (or five seconds pass).
  void WaitForThug() {
    for (int i = 0; i < 300 && thug->_state != S::IDLE; ++i) Frames(1);
  }
};

TEST_F(ScriptedFight, PunchesKnockTheThugDownTheGuardGoesUpAndKicksFinishIt) {
  const float health = thug->_currentHealth;
  ASSERT_GT(health, 0);

  // Punch combos until one knocks the Thug down (a blow may be dodged or guarded).
  float punchDamage = 0;
  int punchCombos = 0;
  for (; punchCombos < 4 && !thugStates.count(S::KNOCKDOWN); ++punchCombos) {
    WaitForThug();
    ASSERT_TRUE(WalkUpToThug(1.0f)) << "player at z " << player->GetObject().Position().z;
    punchDamage += Combo(Key::Z, 4);
    Frames(10);
  }
  std::printf("[ fight    ] %d punch combo(s): %.2f damage; the Thug went through %s\n", punchCombos, punchDamage,
              Names(thugStates).c_str());
  EXPECT_GT(punchDamage, 0);
  EXPECT_TRUE(thugStates.count(S::HIT)) << Names(thugStates);
  EXPECT_TRUE(thugStates.count(S::KNOCKINGDOWN)) << Names(thugStates);
  EXPECT_TRUE(thugStates.count(S::KNOCKDOWN)) << Names(thugStates);

  // The guard, in front of the Thug once it is up again: up while V is held, down after.
  WaitForThug();
  ASSERT_TRUE(WalkUpToThug(1.0f));
  controls.Script().SetKey(Key::V, true);
  Frames(20);
  std::printf("[ fight    ] guard: the player is %s\n", std::string(game::AnimStatesName(player->_state)).c_str());
  EXPECT_EQ(player->_state, S::DEFENCE);
  EXPECT_TRUE(player->GetAnimBool("Defence"));
  Shot("fight-guard.png");
  controls.Script().SetKey(Key::V, false);
  Frames(30);
  EXPECT_EQ(player->_state, S::IDLE);

  // Kick combos until the Thug is down for good (or four combos).
  thugStates.clear();
  float kickDamage = 0;
  int kickCombos = 0;
  for (; kickCombos < 4 && thug->_currentHealth > 0; ++kickCombos) {
    WaitForThug();
    ASSERT_TRUE(WalkUpToThug(0.9f));
    kickDamage += Combo(Key::X, 3);
    Frames(10);
  }
  std::printf("[ fight    ] %d kick combo(s): %.2f damage; the Thug went through %s; %.2f of %.2f health left\n",
              kickCombos, kickDamage, Names(thugStates).c_str(), thug->_currentHealth, health);
  EXPECT_GT(kickDamage, 0);
  EXPECT_TRUE(thugStates.count(S::HIT)) << Names(thugStates);
  EXPECT_TRUE(thugStates.count(S::DEATH)) << Names(thugStates);
  EXPECT_NEAR(health - thug->_currentHealth, punchDamage + kickDamage, 1e-3f);

  // Defeated, the Thug blinks away: 1.5 s lying, 1.5 s blinking, then gone from the street.
  Frames(60);
  EXPECT_TRUE(thug->GetObject().ActiveSelf());
  Frames(150);
  EXPECT_FALSE(thug->GetObject().ActiveSelf()) << "the defeated Thug is still in the street";
  if (camera.renderer) {
    EXPECT_EQ(shots.size(), 3u) << "a combo hit, a knock-down and the guard were pictured";
  }
}

}  // namespace
}  // namespace controllertest
