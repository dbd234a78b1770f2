// Camera: the view volume, screen mapping and which camera is the main one.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// The game's camera: across the street on +x, looking toward -x, slightly down.
struct CameraFixture : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  Object* rig = scene.CreateObject("Camera");
  Camera* camera = rig->AddComponent<Camera>();

  void SetUp() override {
    rig->SetPosition({13, 3, 0});
    rig->SetLocalEulerAngles({6.3f, -90, 0});
    camera->SetViewportSize(1280, 720);
  }
};

}  // namespace

TEST_F(CameraFixture, PointsBeyondEachPlaneAreOutsideThatPlaneOnly) {
  auto planes = camera->ViewVolumePlanes();
  for (const ViewPlane& p : planes) EXPECT_NEAR(glm::length(p.normal), 1, 1e-5f);
  const Vec3 eye = rig->Position(), forward = rig->Forward(), right = rig->Right(), up = rig->Up();
  const Vec3 inFront = eye + forward * 13.0f;
  for (const ViewPlane& p : planes) EXPECT_GT(p.SignedDistance(inFront), 0);

  // At 13 units the half-height of the view is 13 * tan(30°) = 7.5; the half-width 16/9 of it.
  const float halfHeight = 13 * std::tan(glm::radians(30.0f)), halfWidth = halfHeight * 16 / 9;
  const struct {
    Camera::PlaneIndex plane;
    Vec3 point;
  } beyond[] = {
      {Camera::Left, inFront - right * (halfWidth + 0.5f)},  {Camera::Right, inFront + right * (halfWidth + 0.5f)},
      {Camera::Bottom, inFront - up * (halfHeight + 0.5f)},  {Camera::Top, inFront + up * (halfHeight + 0.5f)},
      {Camera::Near, eye + forward * 0.1f},                  {Camera::Far, eye + forward * 250.0f},
  };
  for (const auto& b : beyond)
    for (int i = 0; i < 6; ++i) {
      if (i == b.plane) EXPECT_LT(planes[i].SignedDistance(b.point), 0) << "plane " << i << " should exclude its point";
      else EXPECT_GT(planes[i].SignedDistance(b.point), 0) << "plane " << i << " excludes point for plane " << b.plane;
    }
  // Just inside the left edge is still inside.
  EXPECT_GT(planes[Camera::Left].SignedDistance(inFront - right * (halfWidth - 0.5f)), 0);
}

TEST_F(CameraFixture, LeftAndRightPlanesBoundTheStreetAtThePlayersDepth) {
  // The street runs along z; the camera keeps +z to the right, so the left bound is the smaller z.
  auto planes = camera->ViewVolumePlanes();
  const Vec3 player(0, 0, 4);
  float left = planes[Camera::Left].ClosestPoint(player).z, right = planes[Camera::Right].ClosestPoint(player).z;
  EXPECT_LT(left, 4);
  EXPECT_GT(right, 4);
  EXPECT_NEAR(planes[Camera::Left].SignedDistance(planes[Camera::Left].ClosestPoint(player)), 0, 1e-4f);
}

TEST_F(CameraFixture, WorldToScreenAndScreenRaysAgree) {
  const Vec3 centre = rig->Position() + rig->Forward() * 10.0f;
  Vec3 screen = camera->WorldToScreen(centre);
  EXPECT_NEAR(screen.x, 640, 0.5f);
  EXPECT_NEAR(screen.y, 360, 0.5f);
  EXPECT_NEAR(screen.z, 10, 1e-3f);
  // +z is to the right of the screen, +y up (origin bottom-left).
  EXPECT_GT(camera->WorldToScreen(centre + Vec3(0, 0, 1)).x, 640);
  EXPECT_GT(camera->WorldToScreen(centre + Vec3(0, 1, 0)).y, 360);
  EXPECT_LT(camera->WorldToScreen(rig->Position() - rig->Forward()).z, 0);

  const Vec3 target(-2, 1, 5);
  Vec3 at = camera->WorldToScreen(target);
  ScreenRay ray = camera->ScreenPointToRay({at.x, at.y});
  Vec3 toTarget = target - ray.origin;
  EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(toTarget))), 0, 1e-3f);
  EXPECT_GT(glm::dot(ray.direction, toTarget), 0);
}

TEST_F(CameraFixture, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
  Object* other = scene.CreateObject("Other");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), camera);
  other->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(scene), second);
  other->SetActive(false);
  EXPECT_EQ(Camera::Main(scene), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
}
