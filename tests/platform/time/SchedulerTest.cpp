// Timed calls and routines: game time versus real time, cancelling by name, owners dying.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/time/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Invoke and StartRoutine are called on a component, so the tests need one to own their calls. It
// adds no behaviour that could disturb the timing.
struct Owner : Component {
  COMPONENT_TYPE(Owner)
};

// The log is declared first and so destroyed last, after the scene and runtime whose routines and
// callbacks write to it.
struct ClockFixture : ::testing::Test {
  std::vector<std::string> log;
  Runtime runtime;
  Scene scene{runtime};
  Owner* owner = scene.CreateObject("owner")->AddComponent<Owner>();

  // Frames of 1/60 s until `seconds` of real time have passed.
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it a product just below a whole number would
    // lose a frame; 0.55 s gives 33 frames.
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) runtime.Frame(scene, 1.0 / 60);
  }
};

// Writes one entry between one kind of wait and the next, so the length of the log tells how far
// the routine got. The log is taken by reference and must outlive the routine.
Routine Waits(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await Seconds{0.5f};
  log.push_back("game");
  co_await RealSeconds{0.5f};
  log.push_back("real");
  co_await NextFrame{};
  log.push_back("frame");
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner-begin");
  co_await Seconds{0.2f};
  log.push_back("inner-end");
}

// Awaiting another routine suspends this one until that one ends, so "outer-end" can only follow
// "inner-end".
Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer-begin");
  co_await Inner(log);
  log.push_back("outer-end");
}

}  // namespace

TEST_F(ClockFixture, OneShotCallRunsOnceAfterItsDelayAndCancelsByName) {
  int calls = 0, cancelled = 0;
  owner->Invoke("StandUp", 0.5f, [&] { ++calls; });
  // Same owner and same delay as the first call, so only the cancelling by name can explain why
  // one runs and the other does not.
  owner->Invoke("Other", 0.5f, [&] { ++cancelled; });
  EXPECT_TRUE(owner->IsInvoking("StandUp"));
  owner->CancelInvoke("Other");
  Run(0.4);
  EXPECT_EQ(calls, 0);
  // Brings the total to 0.6 s, past the 0.5 s delay. The longer run after it shows that the call
  // does not repeat.
  Run(0.2);
  EXPECT_EQ(calls, 1);
  Run(1.0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_FALSE(owner->IsInvoking("StandUp"));
}

TEST_F(ClockFixture, RepeatingCallKeepsItsPeriodUntilCancelled) {
  int calls = 0;
  owner->InvokeRepeating("Tick", 0.1f, 0.25f, [&] { ++calls; });
  Run(1.0);  // at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(calls, 4);
  // Without a name the call still stops "Tick".
  owner->CancelInvoke();
  Run(1.0);
  EXPECT_EQ(calls, 4);
}

TEST_F(ClockFixture, CallsRunInDueOrderAndMayRescheduleThemselves) {
  owner->Invoke("b", 0.3f, [&] { log.push_back("b"); });
  owner->Invoke("a", 0.1f, [&] {
    log.push_back("a");
    // Reuses its own name while the first call is still running. The new call falls due at about
    // 0.2 s, between "a" at 0.1 s and "b" at 0.3 s, although "b" was registered first.
    owner->Invoke("a", 0.1f, [&] { log.push_back("a2"); });
  });
  Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a2", "b"}));
}

TEST_F(ClockFixture, TimeScaleZeroHoldsGameTimeButNotRealTime) {
  owner->StartRoutine(Waits(log));
  int calls = 0;
  owner->Invoke("Later", 0.3f, [&] { ++calls; });
  EXPECT_EQ(log, std::vector<std::string>{"begin"});  // runs to its first wait at once
  runtime.GetTime().SetTimeScale(0);
  // Two real seconds are far longer than both waits, so any progress here would mean that real
  // time was counted.
  Run(2.0);
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  EXPECT_EQ(calls, 0);
  runtime.GetTime().SetTimeScale(1);
  // Covers the 0.3 s call and the 0.5 s game wait, but only about 0.05 s of the real-time wait
  // that follows, so "game" is still the last entry.
  Run(0.55);
  EXPECT_EQ(log.back(), "game");
  EXPECT_EQ(calls, 1);
  // The real-time wait goes on through a pause.
  runtime.GetTime().SetTimeScale(0);
  Run(0.55);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "game", "real", "frame"}));
}

TEST_F(ClockFixture, SlowMotionStretchesGameTimeWaits) {
  owner->StartRoutine(Waits(log));
  runtime.GetTime().SetTimeScale(0.5f);
  // At half speed 0.9 s of real time is 0.45 s of game time, just short of the 0.5 s wait. The
  // next 0.2 s brings it to 0.55 s.
  Run(0.9);
  EXPECT_EQ(log.size(), 1u);
  Run(0.2);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ClockFixture, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  owner->StartRoutine(Outer(log));
  // Starting the outer routine runs straight through into the inner one, up to its first wait,
  // before any frame has passed.
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  Run(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
  EXPECT_EQ(runtime.GetScheduler().RunningRoutines(), 0u);
}

TEST_F(ClockFixture, RemovedOrSwitchedOffOwnerNeverResumes) {
  // The id is kept so that the scheduler can still be asked about the routine after its owner is
  // gone.
  const RoutineId id = owner->StartRoutine(Waits(log));
  int calls = 0;
  owner->Invoke("Later", 0.2f, [&] { ++calls; });
  owner->GetObject().Destroy();
  Run(2.0);
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(runtime.GetScheduler().IsRunning(id));

  auto* second = scene.CreateObject("second")->AddComponent<Owner>();
  second->StartRoutine(Waits(log));
  second->GetObject().SetActive(false);
  Run(2.0);
  // One "begin" from each owner: each routine ran to its first wait and went no further.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "begin"}));
}

TEST_F(ClockFixture, StopRoutineByIdLeavesOthersRunning) {
  std::vector<std::string> other;
  const RoutineId a = owner->StartRoutine(Waits(log));
  owner->StartRoutine(Waits(other));
  owner->StopRoutine(a);
  // Long enough for both half-second waits and the single frame after them, so the routine that
  // was left alone writes all four entries.
  Run(1.2);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(other.size(), 4u);
}

TEST(Clock, FixedStepsCoverGameTime) {
  Time time;
  int steps = 0;
  // BeginFrame returns the number of fixed steps due in that frame. It varies from frame to frame,
  // so only the sum is checked.
  for (int i = 0; i < 60; ++i) steps += time.BeginFrame(1.0 / 60);
  EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
  time.SetTimeScale(0);
  EXPECT_EQ(time.BeginFrame(1.0 / 60), 0);
  // Real time counts the paused frame as well, hence 61 frames, while game time stays at the first
  // 60.
  EXPECT_NEAR(time.RealTime(), 61.0 / 60, 1e-9);
  EXPECT_NEAR(time.GameTime(), 1.0, 1e-6);
  // A stall is cut to a third of a second rather than replayed.
  time.SetTimeScale(1);
  time.BeginFrame(5.0);
  EXPECT_NEAR(time.UnscaledDeltaTime(), 1.0 / 3, 1e-6);
}

TEST(RandomNumbers, BoundsAndRepeatability) {
  Random a(7), b(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int n = a.Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);  // the upper bound is excluded
    sawLow |= n == 0;
    // Both generators start from the same seed, so equal results depend on drawing the same kinds
    // of numbers in the same order.
    EXPECT_EQ(n, b.Range(0, 3));
    const float f = a.Range(0.75f, 1.5f);
    ASSERT_GE(f, 0.75f);
    ASSERT_LE(f, 1.5f);
    // The result is not needed. The draw keeps b in step with a, which has just drawn a float too.
    b.Range(0.75f, 1.5f);
  }
  EXPECT_TRUE(sawLow);
  // An empty integer range gives back its bound, although the upper bound is otherwise excluded.
  EXPECT_EQ(a.Range(5, 5), 5);
}
