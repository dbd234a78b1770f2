// DeactivateMe: switches its object off a fixed time after each switch-on (one-shot effects
// such as a pickup's sparkle).
#pragma once

#include "platform/core/Component.h"

namespace game {

class DeactivateMe : public engine::Component {
public:
  COMPONENT_TYPE(DeactivateMe)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(LifeTime); }

  void OnEnable() override;   // the object goes off LifeTime seconds of game time from now
  void OnDisable() override;  // switched off earlier: that pending switch-off is dropped

  float LifeTime = 1.0f;  // seconds the object stays on
};

}  // namespace game
