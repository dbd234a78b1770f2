// Slow motion: the game's time scale lowered for a window of real time.
#include "CameraFixture.h"

#include <cmath>

namespace {

struct SlowMotionTest : CameraFixture {
  SlowMotionTest() { Frame(); }
  // Frames until the time scale is back to 1; returns how many frames ran slowed.
  int FramesUntilFullSpeed(int limit = 1000) {
    int slowed = 0;
    while (Clock().TimeScale() != 1 && slowed < limit) {
      Frame();
      ++slowed;
    }
    return slowed;
  }
};

}  // namespace

TEST_F(SlowMotionTest, LowersTheTimeScaleForExactlyItsRealWindow) {
  struct Case {
    float duration;
    int slowedFrames;  // frames of 1/64 s that start inside the window
  };
  const Case cases[] = {{0.1f, 7}, {0.2f, 13}, {0.5f, 32}, {1.5f, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "duration " << c.duration);
    const double realStart = Clock().RealTime();
    const double gameStart = Clock().GameTime();
    slowMotion->StartSlowMotionDelay(c.duration);
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.2f);
    for (int i = 0; i < c.slowedFrames; ++i) {
      EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.2f) << "frame " << i;
      Frame();
      EXPECT_NEAR(Clock().DeltaTime(), 0.2 * kDt, 1e-7);
    }
    EXPECT_FLOAT_EQ(Clock().TimeScale(), 1);
    EXPECT_GE(Clock().RealTime() - realStart, c.duration);
    EXPECT_FALSE(slowMotion->IsSlowMotion());
    EXPECT_NEAR(Clock().GameTime() - gameStart, 0.2 * c.slowedFrames * kDt, 1e-6);
    Frame();
    EXPECT_NEAR(Clock().DeltaTime(), kDt, 1e-7);
  }
}

TEST_F(SlowMotionTest, UsesItsAuthoredScale) {
  slowMotion->slowMotionTimeScale = 0.5f;
  slowMotion->StartSlowMotionDelay(0.25f);
  EXPECT_EQ(FramesUntilFullSpeed(), 16);
}

TEST_F(SlowMotionTest, ANewRequestCutsTheRunningOneOffAndStartsAFreshWindow) {
  slowMotion->StartSlowMotionDelay(0.2f);
  Frames(6);  // about 0.1 s later
  const double second = Clock().RealTime();
  slowMotion->StartSlowMotionDelay(0.2f);
  // The first window would end after 7 more frames; the one stretch ends 0.2 s after the second call.
  const int slowed = FramesUntilFullSpeed();
  EXPECT_EQ(slowed, int(std::ceil(0.2f / kDt)));
  EXPECT_GE(Clock().RealTime() - second, 0.2f);
  EXPECT_LT(Clock().RealTime() - kDt - second, 0.2f);
}

TEST_F(SlowMotionTest, EndingUnderAPauseLeavesTheGameStoppedUntilThePauseIsLifted) {
  slowMotion->StartSlowMotionDelay(0.25f);
  Frames(4);
  Clock().HoldPause("pause menu");
  const double gameAtPause = Clock().GameTime();
  Frames(12);  // the 0.25 real seconds run out behind the pause
  EXPECT_FALSE(slowMotion->IsSlowMotion());
  EXPECT_EQ(Clock().GameTime(), gameAtPause);
  EXPECT_FLOAT_EQ(Clock().TimeScale(), 0) << "the end of the slow motion must not lift the pause";
  Clock().ReleasePause("pause menu");
  EXPECT_FLOAT_EQ(Clock().TimeScale(), 1) << "nor leave the game slowed after it";
}

TEST_F(SlowMotionTest, APauseLiftedDuringTheWindowGivesBackTheSlowSpeed) {
  slowMotion->StartSlowMotionDelay(0.5f);
  Clock().HoldPause("pause menu");
  Frames(5);
  Clock().ReleasePause("pause menu");
  EXPECT_FLOAT_EQ(Clock().TimeScale(), 0.2f);
  FramesUntilFullSpeed();
  EXPECT_LT(Clock().RealTime(), 0.6);
}

TEST_F(SlowMotionTest, SwitchingTheRigOffEndsTheSlowMotion) {
  slowMotion->StartSlowMotionDelay(1.5f);
  Frames(3);
  rig->SetActive(false);
  EXPECT_FLOAT_EQ(Clock().TimeScale(), 1);
  EXPECT_FALSE(slowMotion->IsSlowMotion());
  rig->SetActive(true);
  Frames(3);
  EXPECT_FLOAT_EQ(Clock().TimeScale(), 1);
}
