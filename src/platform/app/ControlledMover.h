// ControlledMover: walks its object along the street with the virtual controls (keyboard,
// on-screen stick, gamepad, script) and hops on Space; the example scene's test object.
#pragma once

#include "platform/core/Component.h"

namespace engine {

class ControlledMover : public Component {
public:
  COMPONENT_TYPE(ControlledMover)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_speed);
    FIELD(_hopSpeed);
  }

  void OnUpdate() override;

  float _speed = 4;     // units per second at full stick
  float _hopSpeed = 5;  // upward speed of a hop
};

}  // namespace engine
