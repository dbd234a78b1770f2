// TargetGenerator: scatters a preset's floor decorations around its own object, over spots
// laid on a sunflower spiral (evenly over a disc of `_radius`) instead of on room tiles. A
// design-time tool like the room generator: the same seed gives the same scatter.
#pragma once

#include "room_generator/RoomTypes.h"

#include <vector>

namespace engine {
class Object;
class Random;
class Resources;
}  // namespace engine

namespace game {

class TargetGenerator {
public:
  // Spots lie around `owner`; placed objects become its children, copied through `resources`.
  TargetGenerator(engine::Object& owner, engine::Resources& resources, engine::Random& random);

  void Generate();        // empty the spots, ClearObjects, then SpiralSequence
  void SpiralSequence();  // seeds, lays the spots, then GenerateObjects(preset floor decorations)
  void GenerateObjects(const std::vector<Decoration>& decorList);
  void ClearObjects();    // removes every placed object and every child of the owner

  const RoomPreset* _preset = nullptr;
  float _radius = 5.0f;
  int _objectDensity = 500;  // number of spiral spots
  int _seed = 0;
  bool _alignToSurface = false;  // drop each spot onto the surface below it (spots over nothing go)
  std::uint32_t _surfaceLayer = 0xffffffffu;
  bool _debug = false;           // spots only: nothing is placed
  const float _angle = 0.5f;     // spiral phase; with 0.5 the turn per spot is the golden angle
  std::vector<engine::Object*> _generated;
  std::vector<DecoratorPoint> _points;

private:
  engine::Object& _owner;
  engine::Resources& _resources;
  engine::Random& _random;
};

}  // namespace game
