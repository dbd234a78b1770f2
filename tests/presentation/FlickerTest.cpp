// The flicker: waits its delay, blinks its parts faster and faster, then switches its object off.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "config/GameSettings.h"
#include "platform/prefs/PlainPreferences.h"
#include "presentation/Flicker.h"
#include "presentation/MathUtilities.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using game::Flicker;
using game::MathUtilities;

// Checks an easing function by value, then steps an object with one child at 1/60 s a frame and
// watches both switches. The flicker is started by a direct call and advances as the runtime runs
// frames, so each expectation is a frame count turned into seconds. The second flicker test stores
// a setting first, to show that the timing holds without blinks.
TEST(MathUtilities, CoserpStartsSlowAndEndsAtTheEnd) {
  EXPECT_FLOAT_EQ(MathUtilities::Coserp(15, 35, 0), 15);
  EXPECT_FLOAT_EQ(MathUtilities::Coserp(15, 35, 1), 35);
  EXPECT_LT(MathUtilities::Coserp(15, 35, 0.5f), 25);  // slow at first
  EXPECT_FLOAT_EQ(MathUtilities::Coserp(15, 35, 3), 35);  // clamped
}

TEST(Flicker, BlinksItsPartsAfterTheDelayThenSwitchesItsObjectOff) {
  Runtime runtime;
  Scene scene(runtime);
  Object* enemy = scene.CreateObject("Enemy");
  Object* body = scene.CreateObject("Body", enemy);
  auto* flicker = enemy->AddComponent<Flicker>();
  flicker->GFX = {body};
  flicker->FlickerCoroutine(1.5f);
  // Compares the child's switch before and after each frame, so it counts at most one change per
  // frame.
  auto frames = [&](int n) {
    int toggles = 0;
    for (int i = 0; i < n; ++i) {
      const bool before = body->ActiveSelf();
      runtime.Frame(scene, 1.0 / 60);
      toggles += before != body->ActiveSelf();
    }
    return toggles;
  };
  EXPECT_EQ(frames(85), 0) << "nothing blinks during the delay";
  EXPECT_TRUE(enemy->ActiveSelf());
  runtime.GetTime().SetTimeScale(0);
  EXPECT_EQ(frames(120), 0) << "a paused game holds the blinking";
  runtime.GetTime().SetTimeScale(1);
  // With the paused frames left out, 85 + 85 frames make 2.83 s, short of the 3 s that the 1.5 s
  // delay and 1.5 s of blinking take; ten more reach 180 frames, exactly 3 s.
  EXPECT_GT(frames(85), 6) << "the body blinks";
  EXPECT_TRUE(enemy->ActiveSelf());
  frames(10);
  EXPECT_FALSE(enemy->ActiveSelf()) << "switched off once the 1.5 s of blinking are over";
}

TEST(Flicker, WithFlashesSwitchedOffThePartsStayUntilTheObjectGoes) {
  const auto file = std::filesystem::path(testing::TempDir()) / "flicker-flashes-off-prefs.json";
  std::filesystem::remove(file);
  Runtime runtime;
  PlainPreferences prefs(file);
  runtime.Provide(&prefs);
  game::GameSettings::Set(runtime, game::Setting::Flashes, 0);
  Scene scene(runtime);
  Object* enemy = scene.CreateObject("Enemy");
  Object* body = scene.CreateObject("Body", enemy);
  auto* flicker = enemy->AddComponent<Flicker>();
  flicker->GFX = {body};
  flicker->FlickerCoroutine(0.5f);
  // The end is due after 0.5 + 1.5 s, or 120 frames; the bound of 150 stops the loop if it never
  // comes.
  for (int i = 0; i < 150 && enemy->ActiveSelf(); ++i) {
    runtime.Frame(scene, 1.0 / 60);
    EXPECT_TRUE(body->ActiveSelf()) << "frame " << i;
  }
  EXPECT_FALSE(enemy->ActiveSelf()) << "it still goes, on time";
  std::filesystem::remove(file);
}
