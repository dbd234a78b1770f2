// WeaponMaterial: how a weapon's model is lit — its resting look while held, or the pulsing
// pick-up highlight while it lies free. Applied to every mesh of the model, keeping each part's
// own colour.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

namespace engine {
class Object;
}

namespace game {

struct WeaponMaterial {
  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(_shining);
    FIELD(_emissive);
  }

  // Puts this look on every mesh under `model` (the model itself included).
  void ApplyTo(engine::Object& model) const;

  bool _shining = false;                  // the renderer's pulsing highlight
  engine::Color _emissive{0, 0, 0, 1};    // light added to every part
};

}  // namespace game
