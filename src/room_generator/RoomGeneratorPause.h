// RoomGeneratorPause: sits on a room generator's object and runs the storeys' spawning
// routines (tiles at once, decoration after a short pause), so the routines live on game time
// and stop with that object.
#pragma once

#include "platform/core/Component.h"

namespace game {

class RoomGeneratorPause : public engine::Component {
public:
  COMPONENT_TYPE(RoomGeneratorPause)
};

}  // namespace game
