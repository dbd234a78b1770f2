// RoomGenerator: a design-time builder of box rooms. Each storey is a box of grid slots
// (walls, corners, floors, roofs) filled with tiles drawn by weight from the storey's preset,
// with doors in the bottom row and windows in a chosen row; then the preset's decorations and
// characters are scattered over spots on the tiles. The game never runs it; the
// room_generator and street_builder tools do, and save the result as object files.
#pragma once

#include "room_generator/RoomTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
class Random;
class Resources;
class Routine;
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

  using Bounds = RoomBounds;

  void GenerateRoom();      // DestroyRoom, then GenerateLevels
  // Removes everything placed and the storey boxes; decoration still waiting for its pause
  // is dropped with them.
  void DestroyRoom();
  // Builds every storey. False (with the reasons in Warnings()) when the room's size or tile
  // size cannot make a room; storeys without a preset or with a negative height are skipped.
  // Each storey runs as a routine on the generator's object: its tiles are placed at once,
  // its decoration after a pause of kDecorationPause game seconds (the next frame), once
  // every storey stands. DecorationPending() tells how many storeys still wait.
  bool GenerateLevels();
  int DecorationPending() const;
  static constexpr float kDecorationPause = 0.0001f;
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
  void CalculatePoints();  // _points from _pointSpacing and the tile size

  // Decoration spots of one placed tile (`box` the storey's; none without one).
  void SpawnWallDecoratorPoints(const Bounds* box, engine::Object& obj, const Tile& tile, PointType pointType,
                                int levelNumber);
  void SpawnFloorRoofDecoratorPoints(const Bounds* box, engine::Object& obj, const Tile& tile, PointType pointType,
                                     int levelNumber);
  // Whether a floor or roof spot keeps _decorSafeArea spot steps away from the box's sides.
  bool WallDistanceCheck(const engine::Vec3& gridPoint, const Bounds& box);
  // Scatters one list over the free spots of `pointType` of storey `levelNumber`.
  void Decorate(const Bounds* box, const Level& level, int levelNumber, const std::vector<Decoration>& decorList,
                PointType pointType, DecorationType decorType);

  // A marker of the editor's debug view: the spots and the last safe-area border.
  struct Marker {
    engine::Vec3 _position{0};
    float _radius = 0.125f;
    engine::Color _color{1, 1, 1, 1};
    bool _solid = false;  // a filled sphere; else a wire one
  };
  std::vector<Marker> DebugMarkers() const;

  const std::vector<Node>& Nodes() const { return _nodes; }
  std::vector<DecoratorPoint>& DecoratorPoints() { return _decoratorPoints; }
  const std::vector<DecoratorPoint>& DecoratorPoints() const { return _decoratorPoints; }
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
  float _wallDecorationOffset = 0.2f;   // wall spots stand this far in front of the wall's face
  float _floorDecorationOffset = 0.0f;  // lift of floor and roof spots along the tile's up axis
  int _decorSafeArea = 1;               // border strip kept free of floor and roof spots, in spot steps
  int _pointSpacing = 1;                // spots per unit of length
  float _floorDecorSpacing = 0.5f;      // kept for the editor; no effect
  bool _debug = false;                  // the editor draws DebugMarkers()

  // Spots per tile edge, recomputed by every spot pass; the last safe-area border.
  int _points = 0;
  std::vector<engine::Vec3> _safeAreaPoints;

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
  void PlaceStructure(int levelNumber, const Level& level, const Bounds& box);
  engine::Object* Place(const Tile& tile, const Node& node);
  engine::Routine SpawnLevel(int levelNumber, Level level, Bounds box);
  void DecorateLevel(int levelNumber, const Level& level, const Bounds& box);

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
  std::vector<DecoratorPoint> _decoratorPoints;
  std::vector<engine::Object*> _generatedCharacters, _generatedWallDecor, _generatedFloorDecor;  // never filled
  std::vector<unsigned long long> _pending;  // storey routines still waiting for their pause
};

}  // namespace game
