// StreetBuilder: builds one of the city's 24 streets as an object tree — the ground the fight
// stands on, the row of blocks across the road (rooms of the room generator, dressed with its
// decorations), the buildings or yard walls that close both ends, the props along the
// pavements and a skyline behind the roofs. The street_builder tool writes each tree as
// content/streets/Street<N>.json; the level manager puts street N into level N.
#pragma once

#include "platform/core/Math.h"

#include <string>

namespace engine {
class Object;
class Random;
class Resources;
class Runtime;
class Scene;
}  // namespace engine

namespace game {

// What the street must cover, from the level's design and the camera's lens.
struct StreetExtent {
  int _level = 1;
  float _startPoint = -26;       // the least z the camera goes to
  float _endPoint = 24;          // the last wave's end: the greatest z the camera goes to
  bool _specialBossScene = false;
  float _viewWidth = 21.5f;      // street shown across at the fighters' depth (the lens' least)
};

class StreetBuilder {
public:
  StreetBuilder(engine::Runtime& runtime, engine::Scene& scene, engine::Resources& resources);

  // Builds the street, all of it under one root named "Street<N>". The same extent always
  // gives the same street.
  engine::Object* Build(const StreetExtent& extent);

  // Where the street is closed: the faces of what stands across the road at each end.
  static float LeftEnd(const StreetExtent& e);
  static float RightEnd(const StreetExtent& e);

  // The yard of a special-boss level: the fixed street bounds, and its walls just beyond them.
  static constexpr float kYardLeft = -4.5f;
  static constexpr float kYardRight = 5.5f;

  // Ground layout across the street (x): the road, and the pavements' inner edges and tops.
  static constexpr float kRoadFar = -5.5f;       // far kerb
  static constexpr float kRoadNear = 5.5f;       // near kerb: far enough out that it never hides a sole
  static constexpr float kFarKerbTop = 0.15f;
  static constexpr float kNearKerbTop = 0.12f;
  static constexpr float kBlockFront = -9.0f;    // the fronts of the blocks across the road

private:
  engine::Runtime& _runtime;
  engine::Scene& _scene;
  engine::Resources& _resources;
};

}  // namespace game
