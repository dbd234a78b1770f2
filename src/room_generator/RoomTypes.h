// The records a room is built from: tile templates with their weights, presets of tiles, the
// storeys of a room and the grid slots the tiles are placed in.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

namespace game {

enum class TileType : std::int32_t { Floor = 0, Wall = 1, WallCorner = 2, Roof = 3 };

// What made a decoration spot.
enum class PointType : std::int32_t {
  Default = 0,
  Wall = 1,       // the face of a wall or corner tile
  Floor = 2,      // the top of a floor tile (also every spot of a TargetGenerator)
  Door = 3,       // the face of a door tile; never decorated
  Window = 4,     // the face of a window tile; never decorated
  Character = 5,
  Roof = 6,       // the top of a roof tile
};

// Which list of the preset a decoration pass scatters; decides the seed it starts from.
enum class DecorationType : std::int32_t {
  Door = 0,       // not seeded
  Window = 1,     // not seeded
  Wall = 2,       // the storey's decor seed
  Floor = 3,      // the storey's decor seed
  Character = 4,  // the storey's character seed
  Roof = 5,       // the storey's decor seed
};

// What every tile template has. The template is a live object (usually switched off) that is
// copied for each placement; a tile without one places nothing.
struct Tile {
  const engine::Object* _template = nullptr;
  engine::Vec3 _positionOffset{0};  // along the placed object's right, up and forward axes
  engine::Vec3 _rotationOffset{0};  // degrees
  int _weight = 1;                  // relative chance among tiles of the same kind
  bool _alignToSurface = false;     // used by the decoration pass
  std::uint32_t _tileLayer = 0xffffffffu;
  bool _isExpanded = false;         // editor display state only
};

struct Floor : Tile {
  bool _allowDecor = false;
  int _randomRotation = 0;  // highest quarter turn (0..3) a placed tile may be turned by
};
struct Roof : Tile {
  bool _allowDecor = false;
  int _randomRotation = 0;
};
struct Wall : Tile {
  bool _allowDecor = false;
};
struct Door : Tile {
  bool _allowDecor = false;
};
struct Window : Tile {
  bool _allowDecor = false;
};

// One decoration template with its scatter settings.
struct Decoration {
  const engine::Object* _template = nullptr;  // a decoration without one places nothing
  engine::Vec3 _positionOffset{0};            // along the placed object's right, up and forward axes
  engine::Vec3 _rotationOffset{0};            // degrees, in the object's own frame
  float _spacingBuffer = 0;                   // free spots this close to a used one are withdrawn
  engine::Vec2 _verticalRange{0, 0};          // world heights of admissible spots, both ends included
  glm::ivec2 _amountRange{0, 0};              // count from [x, y); x when both are equal
  float _randomRotation = 0;                  // largest random turn, degrees
  engine::Vec2 _scaleRange{1, 1};             // scale factor from [x, y]
  bool _isExpanded = false;                   // editor display state only
};

// The tiles of one look of room, and the decorations and characters scattered over them.
struct RoomPreset {
  std::vector<Roof> _roofTiles;
  std::vector<Floor> _floorTiles;
  std::vector<Wall> _wallTiles;
  std::vector<Wall> _wallCorners;
  std::vector<Window> _windowTiles;
  std::vector<Door> _doorTiles;
  std::vector<Decoration> _characters;
  std::vector<Decoration> _roofDecorations;
  std::vector<Decoration> _wallDecorations;
  std::vector<Decoration> _floorDecorations;
};

// One candidate spot for a decoration.
struct DecoratorPoint {
  DecoratorPoint(engine::Object* tileObject, engine::Object* currentDecoration, const engine::Vec3& point,
                 PointType pointType, bool occupied, int levelNumber)
      : _tileObject(tileObject), _currentDecoration(currentDecoration), _point(point), _pointType(pointType),
        _occupied(occupied), _levelNumber(levelNumber) {}

  engine::Object* _tileObject;         // the placed tile that made it, or null
  engine::Object* _currentDecoration;  // kept for the editor; never set by the generator
  engine::Vec3 _point;                 // world position
  PointType _pointType;
  bool _occupied;  // once taken, no later decoration of the room uses it
  int _levelNumber;
};

// World box of one built storey.
struct RoomBounds {
  engine::Vec3 _min{0};
  engine::Vec3 _max{0};
};

// One storey, stacked on the storeys before it.
struct Level {
  const RoomPreset* _preset = nullptr;  // a storey without one is skipped
  int _levelHeight = 1;                 // in tiles
  engine::Vec3 _levelOffset{0};
  int _numDoors = 0;
  int _numWindows = 0;
  int _windowHeight = 1;  // 1-based tile row the windows sit in
  int _characterSeed = 0;
  int _roomSeed = 0;
  int _decorSeed = 0;
  bool _isExpanded = false;
};

// A slot of the grid.
struct Node {
  engine::Vec3 _position{0};
  engine::Quat _rotation{1, 0, 0, 0};
  TileType _tileType = TileType::Floor;
  bool _isAvailable = true;
  int _levelNumber = 0;
};

}  // namespace game
