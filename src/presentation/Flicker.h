// Flicker: makes objects blink faster and faster, then switches off the object it sits on
// (defeated enemies, broken pieces, used-up weapons).
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

#include <vector>

namespace game {

class Flicker : public engine::Component {
public:
  COMPONENT_TYPE(Flicker)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(flickerSpeedStart);
    FIELD(flickerSpeedEnd);
    FIELD(Duration);
    FIELD(GFX);
  }

  // Starts the blinking after `delay` seconds of game time.
  void FlickerCoroutine(float delay);

  float flickerSpeedStart = 15;                 // blink rate factor at the start
  float flickerSpeedEnd = 35;                   // blink rate factor at the end
  float Duration = 1.5f;                        // seconds of blinking
  std::vector<engine::Ref<engine::Object>> GFX;  // the parts that blink

private:
  engine::Routine Blink(float delay);
};

}  // namespace game
