// Pulse: makes a button (or any element) swell and settle in a loop, to draw the eye to an
// offer; the result screens switch it on exactly while the offer can be taken.
#pragma once

#include "platform/core/Component.h"

namespace game {

class Pulse : public engine::Component {
public:
  COMPONENT_TYPE(Pulse)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_amplitude);
    FIELD(_speed);
  }

  void OnUpdate() override;   // scale 1 + amplitude × sin(real time × speed), on real time
  void OnDisable() override;  // back to its own size

  float _amplitude = 0.06f;  // share of its size it grows by at the peak
  float _speed = 5;          // radians per real second
};

}  // namespace game
