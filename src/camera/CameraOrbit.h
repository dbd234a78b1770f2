// CameraOrbit: circles the camera around a target while switched on (menus and showcases;
// gameplay never drives it).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CameraOrbit : public engine::Component {
public:
  COMPONENT_TYPE(CameraOrbit)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(target);
    FIELD(orbitSpeed);
    FIELD(distanceOffset);
    FIELD(orbit);
  }

  // After every other per-frame step: faces the target, then turns about the world up axis
  // around a point `distanceOffset` beyond the target along the new view direction.
  void OnLateUpdate() override;

  engine::Ref<engine::Object> target;  // what to circle
  float orbitSpeed = 0;                // degrees per second
  float distanceOffset = 0;            // pivot distance past the target along the view
  bool orbit = false;                  // circling only while set
};

}  // namespace game
