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

// The tiles of one look of room. Decorations and characters are scattered by a later pass
// and are not part of the structure built here.
struct RoomPreset {
  std::vector<Roof> _roofTiles;
  std::vector<Floor> _floorTiles;
  std::vector<Wall> _wallTiles;
  std::vector<Wall> _wallCorners;
  std::vector<Window> _windowTiles;
  std::vector<Door> _doorTiles;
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
