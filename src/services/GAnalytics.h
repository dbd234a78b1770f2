// GAnalytics: marks the scene object that carries the analytics package; it needs no logic.
#pragma once

#include "platform/core/Component.h"

namespace game {

class GAnalytics : public engine::Component {
public:
  COMPONENT_TYPE(GAnalytics)
};

}  // namespace game
