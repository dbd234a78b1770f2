// Camera: a perspective camera on a scene object. It looks along its object's forward (+z)
// axis with the object's up (+y) axis up, and its right (+x) axis to the right of the screen.
#pragma once

#include "platform/core/Component.h"

#include <array>

namespace engine {

// A plane as  dot(normal, p) + distance = 0. For the view volume's planes the normal points
// into the volume: a point is inside a plane when SignedDistance(p) >= 0.
struct ViewPlane {
  Vec3 normal{0, 1, 0};  // unit length
  float distance = 0;

  float SignedDistance(const Vec3& p) const { return glm::dot(normal, p) + distance; }
  Vec3 ClosestPoint(const Vec3& p) const { return p - normal * SignedDistance(p); }
};

// A ray from the camera through a screen point.
struct ScreenRay {
  Vec3 origin{0};     // on the near plane
  Vec3 direction{0, 0, 1};  // unit length, away from the camera
};

class Camera : public Component {
public:
  COMPONENT_TYPE(Camera)

  enum PlaneIndex { Left = 0, Right, Bottom, Top, Near, Far };

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_fieldOfView);
    FIELD(_near);
    FIELD(_far);
    FIELD(_background);
  }

  // The camera that renders the scene: the first enabled camera on a switched-on object
  // tagged "MainCamera", else the first enabled one; null when there is none.
  static Camera* Main(const Scene& scene);

  // The viewport the camera renders into, in pixels. The renderer sets it every frame; until
  // then it is 1280 x 720, so headless runs see the same view volume as the game's window.
  void SetViewportSize(int width, int height);
  int ViewportWidth() const { return _viewportWidth; }
  int ViewportHeight() const { return _viewportHeight; }
  float Aspect() const { return float(_viewportWidth) / float(_viewportHeight); }

  Mat4 ViewMatrix() const;        // world to the camera's GL eye space (looking down -z)
  Mat4 ProjectionMatrix() const;  // GL clip space, depth -1..1
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // The six planes bounding what the camera sees, in the order left, right, bottom, top,
  // near, far (index with PlaneIndex); normals point inward.
  std::array<ViewPlane, 6> ViewVolumePlanes() const;
  // Screen pixels of a world point: x to the right and y up from the bottom-left corner of
  // the viewport; z is the distance in front of the camera along its forward axis (negative
  // behind it).
  Vec3 WorldToScreen(const Vec3& world) const;
  // The ray through a screen point given in the same pixels (origin bottom-left).
  ScreenRay ScreenPointToRay(const Vec2& screen) const;

  float _fieldOfView = 60;            // vertical, degrees
  float _near = 0.3f;                 // near plane distance
  float _far = 200;                   // far plane distance
  Color _background{0.42f, 0.62f, 0.86f, 1};  // top of the sky; the horizon and fog are a paler blend of it

private:
  int _viewportWidth = 1280;
  int _viewportHeight = 720;
};

}  // namespace engine
