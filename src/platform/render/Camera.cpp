// Camera: view, projection and the view volume.
#include "platform/render/Camera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(Camera);

Camera* Camera::Main(const Scene& scene) {
  Camera* first = nullptr;
  for (Camera* camera : scene.FindComponents<Camera>()) {
    if (!camera->IsEnabled()) continue;
    if (camera->GetObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

void Camera::SetViewportSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  _viewportWidth = width;
  _viewportHeight = height;
}

Mat4 Camera::ViewMatrix() const {
  const Object& object = GetObject();
  Mat4 pose = glm::translate(Mat4(1), object.Position()) * glm::mat4_cast(object.Rotation());
  // The camera looks along its +z and keeps +x to the screen's right; GL's eye space looks
  // down -z with +x right, so the forward axis is flipped.
  return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  float nearPlane = std::max(_near, 1e-3f);
  float farPlane = std::max(_far, nearPlane + 1e-3f);
  float fov = std::clamp(_fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

std::array<ViewPlane, 6> Camera::ViewVolumePlanes() const {
  // Each plane is a sum or difference of the clip matrix's last row and one other row:
  // a point is inside when -w <= x, y, z <= w.
  Mat4 m = glm::transpose(ViewProjection());  // m[i] is row i
  const Vec4 rows[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  std::array<ViewPlane, 6> planes;
  for (int i = 0; i < 6; ++i) {
    float length = glm::length(Vec3(rows[i]));
    planes[i] = {Vec3(rows[i]) / length, rows[i].w / length};
  }
  return planes;
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  Vec4 clip = ViewProjection() * Vec4(world, 1);
  float depth = glm::dot(world - GetObject().Position(), GetObject().Forward());
  if (std::abs(clip.w) < 1e-6f) return {0, 0, depth};
  Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * float(_viewportWidth), (ndc.y * 0.5f + 0.5f) * float(_viewportHeight), depth};
}

ScreenRay Camera::ScreenPointToRay(const Vec2& screen) const {
  Mat4 inverse = glm::inverse(ViewProjection());
  float x = screen.x / float(_viewportWidth) * 2 - 1, y = screen.y / float(_viewportHeight) * 2 - 1;
  Vec4 nearPoint = inverse * Vec4(x, y, -1, 1), farPoint = inverse * Vec4(x, y, 1, 1);
  Vec3 a = Vec3(nearPoint) / nearPoint.w, b = Vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}

}  // namespace engine
