// The game camera template and the orbit camera.
#include "CameraFixture.h"

#include "camera/CameraOrbit.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"

#include <cmath>

using engine::Vec3;

TEST_F(CameraFixture, GameCameraTemplateFramesThePlayerAndShakesBackToRest) {
  engine::Resources resources{CITRUS_CONTENT_DIR};
  engine::Object* gameCamera = resources.Instantiate(scene, "camera/GameCamera");
  ASSERT_NE(gameCamera, nullptr);
  auto* rigFollow = gameCamera->GetComponent<game::CamFollow>();
  ASSERT_NE(rigFollow, nullptr);
  ASSERT_NE(gameCamera->GetComponent<game::CamSlowMotionDelay>(), nullptr);
  engine::Camera* camera = engine::Camera::Main(scene);
  ASSERT_NE(camera, nullptr);
  // The follow moves the template's root while the shake writes the local position of the object
  // it sits on. With the camera as a direct child of the root, the two add up instead of
  // overwriting each other.
  EXPECT_EQ(camera->GetObject().Parent(), gameCamera);
  auto* cameraShake = camera->GetObject().GetComponent<game::CamShake>();
  ASSERT_NE(cameraShake, nullptr);
  EXPECT_FALSE(cameraShake->camShakeX.Empty() || cameraShake->camShakeY.Empty() || cameraShake->camShakeZ.Empty());

  rigFollow->_target = target;
  rigFollow->_maxRight = 50;
  target->SetPosition(Vec3(0, 0, 6));
  // The rig starts on the target, so the single frame below judges the framing and not a long
  // glide from the origin.
  rigFollow->SetPosition(target->Position());
  Frame();
  // From the front and a little above: the player is in view, near the middle of the screen.
  const Vec3 screen = camera->WorldToScreen(target->Position() + Vec3(0, 1, 0));
  EXPECT_GT(screen.z, 10);
  EXPECT_NEAR(screen.x, camera->ViewportWidth() / 2.0f, camera->ViewportWidth() * 0.1f);
  EXPECT_GT(screen.y, 0);
  EXPECT_LT(screen.y, camera->ViewportHeight() / 2.0f);

  cameraShake->Shake(0.3f);
  float largest = 0;
  // 20 frames of 1/64 s make 0.3125 s, longer than the 0.25 s that a shake with a time of 0.5
  // lasts. Sampling before each step also catches the offset that Shake() writes at once.
  for (int i = 0; i < 20; ++i) {
    largest = std::max(largest, glm::length(camera->GetObject().LocalPosition()));
    Frame();
  }
  EXPECT_GT(largest, 0.01f);
  EXPECT_LT(largest, 0.5f);
  EXPECT_EQ(camera->GetObject().LocalPosition(), Vec3(0));
}

TEST_F(CameraFixture, OrbitCirclesTheTargetFacingIt) {
  engine::Object* orbiter = scene.CreateObject("Orbiter");
  auto* orbit = orbiter->AddComponent<game::CameraOrbit>();
  orbit->target = target;
  orbit->orbitSpeed = 90;
  target->SetPosition(Vec3(1, 0, 2));
  orbiter->SetPosition(Vec3(1, 0, -8));
  Frames(64);
  // The comparison is exact because an orbit that is off must not write the position at all, not
  // even with a rounding error.
  EXPECT_EQ(orbiter->Position(), Vec3(1, 0, -8));  // switched off

  orbit->orbit = true;
  Frames(64);  // one second: a quarter turn about the up axis
  const Vec3 p = orbiter->Position();
  // The orbiter starts 10 units from the target at offset (0, 0, -10). At 90 degrees a second, one
  // second turns that into (-10, 0, 0), so x ends at 1 - 10 = -9 and z at the target's 2. The
  // tolerance covers rounding summed over 64 steps.
  EXPECT_NEAR(p.x, 1 - 10, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
  EXPECT_NEAR(p.z, 2, 1e-3f);
  EXPECT_NEAR(glm::dot(orbiter->Forward(), glm::normalize(target->Position() - p)), 1, 1e-4f);
}
