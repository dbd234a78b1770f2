// RoomGenerator: a design-time builder of box rooms. Each storey is a box of grid slots
// (walls, corners, floors, roofs) filled with tiles drawn by weight from the storey's preset,
// with doors in the bottom row and windows in a chosen row. The game never runs it; the
// room_generator tool does, and saves the result as an object file.
#pragma once

#include "room_generator/RoomTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
class Random;
class Resources;
}  // namespace engine

namespace game {

class EventSystem;

class RoomGenerator {
public:
  // `owner` is the generator's scene object: storey boxes become its children and the room is
  // centred on it. Placed tiles are copies of the templates, made through `resources`.
  RoomGenerator(engine::Object& owner, engine::Resources& resources, engine::Random& random);
  ~RoomGenerator();
  RoomGenerator(const RoomGenerator&) = delete;
  RoomGenerator& operator=(const RoomGenerator&) = delete;

  // Follows the hub's commands: generate, and each setter to the setter of the same name.
  // Replaces an earlier hub; the subscription ends with the generator.
  void Subscribe(EventSystem& hub);

  // World box of one built storey.
  struct Bounds {
    engine::Vec3 _min{0};
    engine::Vec3 _max{0};
  };

  void GenerateRoom();      // DestroyRoom, then GenerateLevels
  void DestroyRoom();       // removes everything placed and the storey boxes
  // Builds every storey. False (with the reasons in Warnings()) when the room's size or tile
  // size cannot make a room; storeys without a preset or with a negative height are skipped.
  bool GenerateLevels();
  void RemoveBounds();
  // Removes the preview and the storey boxes, keeping nothing but the authored settings.
  void Save();

  void SetGridSize(int x, int z);  // refused with a warning when x or z is below 1
  void SetRoomSeed(int levelNumber, int seed);
  void SetDecorSeed(int levelNumber, int seed);
  void SetCharacterSeed(int levelNumber, int seed);
  void SetDoorCount(int levelNumber, int count);
  void SetWindowCount(int levelNumber, int count);
  void SetLevelHeight(int levelNumber, int height);
  void SetLevelOffset(int levelNumber, const engine::Vec3& offset);
  // True when levelNumber names a storey; otherwise warns about `detail` and gives false.
  bool LevelIndexCheck(const std::string& detail, int levelNumber);
  void CalculateWeights(const Level& level);

  const std::vector<Node>& Nodes() const { return _nodes; }
  const std::vector<engine::Object*>& Tiles() const { return _tiles; }
  const std::vector<Bounds>& LevelBounds() const { return _bounds; }
  // Warnings of the last generation or setter call, in order (also written to the log).
  const std::vector<std::string>& Warnings() const { return _warnings; }
  engine::Object* Parent() const { return _parent; }

  // Authored settings.
  int _gridX = 2;
  int _gridZ = 2;
  std::vector<Level> _levels;
  float _tileSize = 5.0f;

  // Weight sums of the storey being built.
  int _totalRoofWeight = 0;
  int _totalFloorWeight = 0;
  int _totalWallWeight = 0;
  int _totalWallCornerWeight = 0;
  int _totalDoorWeight = 0;
  int _totalWindowWeight = 0;

private:
  void Warn(const std::string& message);
  void MakeNodes(int levelNumber, const Bounds& box, int levelHeight);
  void PlaceOpenings(int levelNumber, const Level& level, const Bounds& box, bool doors);
  void PlaceStructure(int levelNumber, const Level& level);
  engine::Object* Place(const Tile& tile, const Node& node);

  EventSystem* _hub = nullptr;
  std::weak_ptr<const int> _hubAlive;
  int _subscriberId = 0;
  engine::Object& _owner;
  engine::Resources& _resources;
  engine::Random& _random;
  engine::Object* _parent = nullptr;  // "RoomPreview", holds everything placed
  std::vector<Node> _nodes;
  std::vector<engine::Object*> _tiles;
  std::vector<Bounds> _bounds;
  std::vector<std::string> _warnings;
};

}  // namespace game
