// The camera shake: offsets from the curves over its parameter, and the way back to rest.
#include "CameraFixture.h"

#include "config/GameSettings.h"
#include "platform/prefs/PlainPreferences.h"

#include <filesystem>

#include <cmath>
#include <vector>

using engine::Curve;
using engine::Vec3;

namespace {

struct ShakeTest : CameraFixture {
  ShakeTest() {
    shake->camShakeX = Curve::Linear(0, 1, 0.5f, 0);
    shake->camShakeY = Curve::Linear(0, 2, 0.5f, -2);
    shake->camShakeZ = Curve::Linear(0, -1, 1, 1);
    Frame();  // a frame has gone by, so the shake sees a frame time from its first step
  }
  Vec3 CurvesAt(float t) const {
    return Vec3(shake->camShakeX.Evaluate(t), shake->camShakeY.Evaluate(t), shake->camShakeZ.Evaluate(t));
  }
  // The shaker's local offset right after the start and after each following frame, until it
  // is back at rest (or a limit is reached).
  std::vector<Vec3> Record(float intensity) {
    shake->Shake(intensity);
    std::vector<Vec3> offsets{shaker->LocalPosition()};
    for (int i = 0; i < 200 && shaker->LocalPosition() != Vec3(0); ++i) {
      Frame();
      offsets.push_back(shaker->LocalPosition());
    }
    return offsets;
  }
};

}  // namespace

TEST_F(ShakeTest, OffsetsFollowTheCurvesOverTheParameterAndEndExactlyAtRest) {
  struct Case {
    float time;
    float multiplier;
    float intensity;
  };
  const Case cases[] = {{0.5f, 1, 0.1f}, {0.5f, 2, 0.3f}, {0.25f, 1, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "time " << c.time << " multiplier " << c.multiplier);
    shake->time = c.time;
    shake->multiplier = c.multiplier;
    const std::vector<Vec3> offsets = Record(c.intensity);
    // The parameter grows by dt / time per frame and stops at time itself: time * time game
    // seconds of shaking (0.25 s for the usual 0.5).
    const int frames = int(std::lround(c.time * c.time / kDt));
    ASSERT_EQ(offsets.size(), size_t(frames + 1));
    const float scale = c.intensity * c.multiplier;
    for (int k = 0; k < frames; ++k) {
      const Vec3 expected = CurvesAt(float(k * kDt / c.time)) * scale;
      EXPECT_NEAR(offsets[k].x, expected.x, 1e-6f) << "sample " << k;
      EXPECT_NEAR(offsets[k].y, expected.y, 1e-6f) << "sample " << k;
      EXPECT_NEAR(offsets[k].z, expected.z, 1e-6f) << "sample " << k;
    }
    EXPECT_EQ(offsets.back(), Vec3(0));
  }
}

TEST_F(ShakeTest, RandomizeFlipsWholeAxesForTheShake) {
  shake->randomize = true;
  bool sawNegative[3] = {false, false, false};
  bool sawPositive[3] = {false, false, false};
  for (int round = 0; round < 20; ++round) {
    const std::vector<Vec3> offsets = Record(0.1f);
    const Vec3 first = offsets[0];
    const Vec3 plain = CurvesAt(0) * 0.1f;
    for (int axis = 0; axis < 3; ++axis) {
      const float sign = first[axis] / plain[axis];
      ASSERT_NEAR(std::abs(sign), 1, 1e-5f);
      (sign < 0 ? sawNegative : sawPositive)[axis] = true;
      // One sign per axis for the whole shake.
      for (size_t k = 0; k + 1 < offsets.size(); ++k) {
        const Vec3 expected = CurvesAt(float(k * kDt / shake->time)) * 0.1f;
        EXPECT_NEAR(offsets[k][axis], sign * expected[axis], 1e-6f);
      }
    }
    EXPECT_EQ(offsets.back(), Vec3(0));
  }
  for (int axis = 0; axis < 3; ++axis) EXPECT_TRUE(sawNegative[axis] && sawPositive[axis]) << "axis " << axis;
}

TEST_F(ShakeTest, AddsToTheRigsFollowMovement) {
  follow->_maxRight = 100;
  follow->_target = target;
  target->SetPosition(Vec3(0, 0, 3));
  follow->SetPosition(target->Position());
  shake->Shake(0.3f);
  Frame();
  EXPECT_EQ(shaker->Position(), rig->Position() + rig->Rotation() * shaker->LocalPosition());
  EXPECT_NE(shaker->LocalPosition(), Vec3(0));
}

TEST_F(ShakeTest, OverlappingShakesEachWriteAndTheCameraEndsAtRest) {
  shake->Shake(0.1f);
  Frames(8);
  shake->Shake(0.1f);
  Frames(9);  // the first has ended; the second goes on shaking
  EXPECT_NE(shaker->LocalPosition(), Vec3(0));
  Frames(7);  // the second's last step
  EXPECT_EQ(shaker->LocalPosition(), Vec3(0));
}

TEST_F(ShakeTest, WithoutLengthDoesNothing) {
  shake->time = 0;
  shake->Shake(1);
  Frame();
  EXPECT_EQ(shaker->LocalPosition(), Vec3(0));
}

TEST_F(ShakeTest, SwitchedOffByThePlayerTheCameraStaysStill) {
  const auto file = std::filesystem::path(testing::TempDir()) / "shake-switched-off-prefs.json";
  std::filesystem::remove(file);
  engine::PlainPreferences prefs(file);
  runtime.Provide(&prefs);
  game::GameSettings::Set(runtime, game::Setting::ScreenShake, 0);
  shake->Shake(0.3f);
  for (int i = 0; i < 10; ++i) {
    Frame();
    EXPECT_EQ(shaker->LocalPosition(), Vec3(0));
  }
  game::GameSettings::Set(runtime, game::Setting::ScreenShake, 1);
  EXPECT_GT(Record(0.3f).size(), 2u) << "and shakes again once switched back on";
  std::filesystem::remove(file);
}
