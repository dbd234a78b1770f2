// The clock owns the time scale: pauses held by name and the running speed (slow motion) never
// undo each other, whatever order they come in.
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Time;

TEST(TimeScale, PausesAndSlowMotionInAnyOrder) {
  // One operation and the scale the clock must report right after it. The text serves only the
  // failure message.
  struct Step {
    std::string what;
    std::function<void(Time&)> apply;
    float scaleAfter;
  };
  auto slow = [](Time& t) { t.SetTimeScale(0.2f); };
  auto full = [](Time& t) { t.SetTimeScale(1); };
  // The name identifies the hold. "pause menu" and "quit panel" are separate holds, and the game
  // runs again only when both have been released.
  auto pause = [](Time& t) { t.HoldPause("pause menu"); };
  auto resume = [](Time& t) { t.ReleasePause("pause menu"); };
  auto quitOpen = [](Time& t) { t.HoldPause("quit panel"); };
  auto quitClose = [](Time& t) { t.ReleasePause("quit panel"); };
  struct Case {
    std::string name;
    std::vector<Step> steps;
  };
  // In the first case the speed is 0.2, the pause makes the scale 0, and setting the speed to 1
  // leaves it at 0 because the hold remains. Releasing the hold then shows the speed set
  // meanwhile, 1 and not 0.2.
  const std::vector<Case> cases = {
      {"a slow motion ending under a pause leaves the game stopped",
       {{"slow", slow, 0.2f}, {"pause", pause, 0}, {"slow motion ends", full, 0}, {"resume", resume, 1}}},
      {"resuming during a slow motion gives back the slow speed",
       {{"slow", slow, 0.2f}, {"pause", pause, 0}, {"resume", resume, 0.2f}, {"slow motion ends", full, 1}}},
      {"a slow motion starting under a pause waits behind it",
       {{"pause", pause, 0}, {"slow", slow, 0}, {"resume", resume, 0.2f}}},
      {"the quit panel over the pause menu keeps the pause when it closes",
       {{"pause", pause, 0}, {"quit open", quitOpen, 0}, {"quit close", quitClose, 0}, {"resume", resume, 1}}},
      {"the pause closed under the quit panel keeps the quit panel's pause",
       {{"quit open", quitOpen, 0}, {"pause", pause, 0}, {"resume", resume, 0}, {"quit close", quitClose, 1}}},
      {"holding one pause twice is one hold",
       {{"pause", pause, 0}, {"pause again", pause, 0}, {"resume", resume, 1}}},
      {"releasing a pause nobody holds changes nothing",
       {{"slow", slow, 0.2f}, {"stray resume", resume, 0.2f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clock for each case, so that no hold or speed carries over from the one before.
    Time time;
    for (const Step& step : c.steps) {
      step.apply(time);
      // Checked after each step, since a wrong scale in the middle could be hidden by a correct
      // one at the end.
      EXPECT_FLOAT_EQ(time.TimeScale(), step.scaleAfter) << "after " << step.what;
    }
  }
}

TEST(TimeScale, APausedFrameAdvancesRealTimeOnlyAndAResetClearsEverything) {
  Time time;
  time.SetTimeScale(0.2f);
  time.HoldPause("pause menu");
  // 0.25 has an exact binary form and stays below the one-third-second cut, so real time can be
  // compared exactly below.
  EXPECT_EQ(time.BeginFrame(0.25), 0) << "no physics steps while paused";
  EXPECT_EQ(time.GameTime(), 0);
  EXPECT_DOUBLE_EQ(time.RealTime(), 0.25);
  // Clears the hold and the slow speed together. Releasing the pause alone would leave the scale
  // at 0.2.
  time.ResetTimeScale();
  EXPECT_FALSE(time.IsPaused());
  EXPECT_FLOAT_EQ(time.TimeScale(), 1);
  time.BeginFrame(0.1);
  // The 0.25 s spent paused are not made up later, and a leftover scale of 0.2 would give 0.02
  // here.
  EXPECT_NEAR(time.GameTime(), 0.1, 1e-6);
}
