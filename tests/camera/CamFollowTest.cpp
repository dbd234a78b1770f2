// The follow camera: easing after the target, framing changes and the street bounds.
#include "CameraFixture.h"

#include <cmath>
#include <functional>

using engine::Vec3;

namespace {

// Steps the follow camera frame by frame and compares the rig's position with values worked out by
// hand. The goal is the target's position plus a distance in x and a height in y. Each frame
// closes a share of the gap, 3 × dt in x and z and 2 × dt in y, and z is then held inside the
// street bounds. Framing calls change only the goal, whereas SetPosition moves the rig there at
// once.
constexpr float kEps = 1e-4f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

struct FollowTest : CameraFixture {
  // Moves the right bound far out of the way, so that only tests that set it themselves run into
  // it.
  FollowTest() { follow->_maxRight = 1000; }
};

}  // namespace

TEST_F(FollowTest, IdleWithoutTargetAtItsParkingPlace) {
  Frames(10);
  ExpectNear(rig->Position(), Vec3(0, 8, 0));
}

TEST_F(FollowTest, EachAxisEasesAtItsOwnRateTowardTheFraming) {
  follow->_target = target;
  target->SetPosition(Vec3(1, 0.5f, 5));
  Frame();
  const float dt = float(kDt);
  // The rig starts at (0, 8, 0) and its goal is (1 + 13, 0.5 + 3, 5). The gaps are 14, -4.5 and 5,
  // so the first frame moves it by 42, -9 and 15 times dt.
  ExpectNear(rig->Position(), Vec3((1 + 13) * 3 * dt, 8 + (0.5f + 3 - 8) * 2 * dt, 5 * 3 * dt));
  // The rig carries the view angle: it looks across the street toward -x and a little down.
  const Vec3 forward = shaker->Forward();
  EXPECT_NEAR(forward.x, -std::cos(glm::radians(6.3f)), kEps);
  EXPECT_NEAR(forward.y, -std::sin(glm::radians(6.3f)), kEps);
  EXPECT_NEAR(forward.z, 0, kEps);
}

TEST_F(FollowTest, TrailsAWalkingTargetByTheSteadyLagOfItsDamping) {
  follow->_target = target;
  const float step = 0.05f;  // per frame along the street
  for (int i = 0; i < 600; ++i) {
    target->SetPosition(target->Position() + Vec3(0, 0, step));
    Frame();
  }
  // Easing by k of the gap each frame leaves a target moving v per frame v(1 - k)/k behind.
  const float k = 3 * float(kDt);
  const Vec3 q = target->Position();
  // The target moves before the camera eases, so a steady gap g satisfies g = (g + v)(1 - k),
  // which gives v(1 - k)/k. With k = 0.05 and v = 0.05 that is 0.95. Depth and height show no lag
  // because the target does not move in them.
  ExpectNear(rig->Position(), Vec3(q.x + 13, q.y + 3, q.z - step * (1 - k) / k), 1e-3f);
}

TEST_F(FollowTest, FramingChangesGlideInToTheirDistanceAndHeight) {
  struct Case {
    const char* name;
    std::function<void(game::CamFollow&)> change;
    float distance;
    float height;
  };
  const Case cases[] = {
      {"Reset", [](game::CamFollow& f) { f.Reset(); }, 13, 3},
      {"PowerUpEffect", [](game::CamFollow& f) { f.PowerUpEffect(); }, 14, 3},
      {"CloserEffect", [](game::CamFollow& f) { f.CloserEffect(); }, 8, 2},
      {"BossEffect", [](game::CamFollow& f) { f.BossEffect(); }, 11, 2.5f},
      {"CloserEffect then Reset", [](game::CamFollow& f) { f.CloserEffect(); f.Reset(); }, 13, 3},
      {"BossEffect then PowerUpEffect", [](game::CamFollow& f) { f.BossEffect(); f.PowerUpEffect(); }, 14, 3},
  };
  follow->_target = target;
  target->SetPosition(Vec3(-2, 1, 4));
  Frames(600);  // settled on the normal framing
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the settled normal framing, whatever the case before it left behind.
    follow->Reset();
    Frames(600);
    const Vec3 before = rig->Position();
    c.change(*follow);
    // The goal changes at once; only the rig takes time to get there.
    EXPECT_FLOAT_EQ(follow->_distanceToTargetT, c.distance);
    EXPECT_FLOAT_EQ(follow->_heightOffsetT, c.height);
    // No jump: the first frame covers the damping's share of the gap only.
    Frame();
    const float dt = float(kDt);
    // From the settled (11, 4, 4), CloserEffect has its goal at (6, 3, 4), so the first frame
    // moves x by -15 × dt and y by -2 × dt. The target stands still, so z does not change.
    ExpectNear(rig->Position(), Vec3(before.x + (-2 + c.distance - before.x) * 3 * dt,
                                     before.y + (1 + c.height - before.y) * 2 * dt, before.z));
    Frames(600);
    ExpectNear(rig->Position(), Vec3(-2 + c.distance, 1 + c.height, 4), 1e-3f);
  }
}

TEST_F(FollowTest, BossFramingComesFromItsFields) {
  follow->_distanceToTargetB = 9.5f;
  follow->_heightOffsetB = 1.75f;
  // The fields are set before the call because BossEffect copies them into the goal.
  follow->BossEffect();
  EXPECT_FLOAT_EQ(follow->_distanceToTargetT, 9.5f);
  EXPECT_FLOAT_EQ(follow->_heightOffsetT, 1.75f);
}

TEST_F(FollowTest, StreetBoundsHoldTheRigWhileTheTargetWalksOn) {
  struct Case {
    const char* name;
    float minLeft, maxRight;
    float walkPerFrame;
    float expectedZ;
  };
  const Case cases[] = {
      {"stops at the wave's end", 0, 20, 0.1f, 20},
      {"stops at the level's start", 0, 20, -0.1f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    follow->_target = target;
    follow->_minLeft = c.minLeft;
    follow->_maxRight = c.maxRight;
    target->SetPosition(Vec3(0, 0, 10));
    // Puts the rig back at z = 10, so the second case does not start from where the first one
    // stopped.
    follow->SetPosition(target->Position());
    for (int i = 0; i < 400; ++i) {
      // 400 steps of 0.1 take the target from 10 to 50, or to -30 the other way, well past the
      // bounds of 0 and 20.
      target->SetPosition(target->Position() + Vec3(0, 0, c.walkPerFrame));
      Frame();
      ASSERT_GE(rig->Position().z, std::min(c.minLeft, c.expectedZ) - kEps);
      ASSERT_LE(rig->Position().z, std::max(c.maxRight, c.expectedZ) + kEps);
    }
    // The rig rests on the bound itself, not merely near it, so no loose tolerance is needed.
    EXPECT_FLOAT_EQ(rig->Position().z, c.expectedZ);
  }
}

TEST_F(FollowTest, SetPositionJumpsToTheFramingIgnoringBoundsUntilTheNextStep) {
  follow->_target = target;
  follow->_maxRight = 10;
  follow->CloserEffect();
  target->SetPosition(Vec3(0.5f, 0, 30));
  follow->SetPosition(Vec3(0.5f, 0, 30));
  // CloserEffect's distance of 8 and height of 2 are used at once: (0.5 + 8, 0 + 2, 30). The z of
  // 30 lies beyond the right bound of 10.
  ExpectNear(rig->Position(), Vec3(8.5f, 2, 30));
  Frame();
  // The bound takes hold in a single step; the rig does not ease back from 30.
  EXPECT_FLOAT_EQ(rig->Position().z, 10);
  EXPECT_NEAR(rig->Position().x, 8.5f, kEps);  // already framed: no drift in depth
}
