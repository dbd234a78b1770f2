// BoxPreset: a plain preset of coloured boxes (floor, wall, corner post, roof, door, window),
// so a room can be blocked out before real tile art exists.
#pragma once

#include "room_generator/RoomTypes.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

struct BoxPreset {
  // Makes the templates, switched off, under one root object named "RoomTemplates".
  static BoxPreset Make(engine::Scene& scene, float tileSize);

  engine::Object* _templates = nullptr;
  RoomPreset _preset;
};

}  // namespace game
