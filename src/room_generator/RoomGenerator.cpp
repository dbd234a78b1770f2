// Builds the storeys of a room: grid slots first, then doors, windows and the remaining tiles,
// all drawn from one random stream seeded per storey so a seed always gives the same room;
// after a pause, the decorations, each pass from its own seed.
#include "room_generator/RoomGenerator.h"

#include "room_generator/EventSystem.h"
#include "room_generator/RoomGeneratorPause.h"
#include "room_generator/Tools.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/time/Random.h"
#include "platform/time/Routine.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Object;
using engine::Vec3;

namespace {
// A turn about the vertical axis; 90 degrees carries -x to +z, and -90 carries it to -z.
engine::Quat Turn(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

// Spots come from rotated offsets, so a spot meant to lie on a side of the box misses it by a
// rounding error; positions within this distance count as equal.
constexpr float kSame = 1e-3f;
bool Same(float a, float b) { return std::abs(a - b) <= kSame; }

// Adds the component on first use, so that a storey's routine has something to run on. Code that
// only stops or counts routines uses GetComponent instead and creates nothing.
RoomGeneratorPause& PauseOf(Object& owner) {
  auto* pause = owner.GetComponent<RoomGeneratorPause>();
  return pause ? *pause : *owner.AddComponent<RoomGeneratorPause>();
}
}  // namespace

RoomGenerator::RoomGenerator(Object& owner, engine::Resources& resources, engine::Random& random)
    : _owner(owner), _resources(resources), _random(random) {}

// The hub is touched only while its liveness token exists, because _hub would otherwise point at a
// destroyed object. Tiles already placed are not destroyed here.
RoomGenerator::~RoomGenerator() {
  if (_hub && !_hubAlive.expired()) _hub->Unsubscribe(_subscriberId);
  // The storeys' routines point at this generator.
  if (auto* pause = _owner.GetComponent<RoomGeneratorPause>())
    for (auto id : _pending) pause->StopRoutine(id);
}

// The generator listens to one hub at a time, so its entries on the previous one are dropped
// first. All nine callbacks capture this and share one id, which lets a single Unsubscribe remove
// them before the generator goes.
void RoomGenerator::Subscribe(EventSystem& hub) {
  if (_hub && !_hubAlive.expired()) _hub->Unsubscribe(_subscriberId);
  _hub = &hub;
  _hubAlive = hub.Liveness();
  _subscriberId = hub.NewSubscriber();
  const int id = _subscriberId;
  hub._onGenerate.emplace_back(id, [this] { GenerateRoom(); });
  hub._onSetGridSize.emplace_back(id, [this](int x, int z) { SetGridSize(x, z); });
  hub._onSetRoomSeed.emplace_back(id, [this](int n, int v) { SetRoomSeed(n, v); });
  hub._onSetDecorSeed.emplace_back(id, [this](int n, int v) { SetDecorSeed(n, v); });
  hub._onSetCharacterSeed.emplace_back(id, [this](int n, int v) { SetCharacterSeed(n, v); });
  hub._onSetDoorCount.emplace_back(id, [this](int n, int v) { SetDoorCount(n, v); });
  hub._onSetWindowCount.emplace_back(id, [this](int n, int v) { SetWindowCount(n, v); });
  hub._onSetLevelHeight.emplace_back(id, [this](int n, int v) { SetLevelHeight(n, v); });
  hub._onSetLevelOffset.emplace_back(id, [this](int n, Vec3 v) { SetLevelOffset(n, v); });
}

// Besides logging, keeps the message in _warnings, which holds what was reported since the last
// GenerateLevels began.
void RoomGenerator::Warn(const std::string& message) {
  engine::Log::Warn("RoomGenerator: {}", message);
  _warnings.push_back(message);
}

// The old room must go first, because building only appends to the node, tile and routine lists.
// If the new build is then refused, no room is left standing.
void RoomGenerator::GenerateRoom() {
  DestroyRoom();
  GenerateLevels();
}

void RoomGenerator::DestroyRoom() {
  // Routines are stopped before their tiles and decorator points disappear; one resuming after its
  // pause would otherwise decorate a room that is gone.
  if (auto* pause = _owner.GetComponent<RoomGeneratorPause>())
    for (auto id : _pending) pause->StopRoutine(id);
  _pending.clear();
  for (Object* tile : _tiles) tile->Destroy();
  _tiles.clear();
  _nodes.clear();
  _decoratorPoints.clear();
  _generatedWallDecor.clear();
  _generatedFloorDecor.clear();
  _generatedCharacters.clear();
  RemoveBounds();
}

int RoomGenerator::DecorationPending() const {
  const auto* pause = _owner.GetComponent<RoomGeneratorPause>();
  if (!pause) return 0;
  int n = 0;
  // Ids of finished routines stay in _pending until DestroyRoom, so each has to be asked whether
  // it still runs.
  for (auto id : _pending) n += pause->GetRuntime().GetScheduler().IsRunning(id);
  return n;
}

void RoomGenerator::RemoveBounds() {
  // Every child of the owner is destroyed, not just the LevelBounds objects, so nothing else
  // should be parented to it. Tiles are unaffected, as they hang under _parent.
  for (Object* child : _owner.Children()) child->Destroy();
  _bounds.clear();
}

void RoomGenerator::Save() {
  DestroyRoom();
  if (_parent) _parent->Destroy();
  _parent = nullptr;
  engine::Log::Info("RoomGenerator: the room's template was saved");
}

// For each usable level, from the bottom up, works out its world box, lays out its nodes and
// starts the routine that fills them. False means only that the grid or tile size was refused; a
// room with no levels, or with skipped ones, still returns true.
bool RoomGenerator::GenerateLevels() {
  _warnings.clear();
  // A zero or negative size would make an empty room, a bad tile size an endless grid.
  if (_gridX < 1 || _gridZ < 1) {
    Warn("both grid size values must be greater than or equal to 1; no room was built");
    return false;
  }
  // The negated comparison also refuses NaN, for which every ordering test is false; a plain <= 0
  // would let it pass.
  if (!(_tileSize > 0.0f)) {
    Warn("tile size must be greater than 0; no room was built");
    return false;
  }
  if (_levels.empty()) Warn("the room has no levels; nothing was built");
  // The parent is kept from one build to the next and takes the owner's position only when
  // created. After Save has dropped it, the next build makes a new one.
  if (!_parent) {
    _parent = _owner.GetScene().CreateObject("RoomPreview");
    _parent->SetPosition(_owner.Position());
  }
  RemoveBounds();
  float stacked = 0.0f;
  for (int i = 0; i < static_cast<int>(_levels.size()); ++i) {
    const Level& level = _levels[static_cast<std::size_t>(i)];
    if (!level._preset) {
      Warn("level " + std::to_string(i) + " has no preset and was skipped");
      continue;
    }
    if (level._levelHeight < 0) {
      Warn("level " + std::to_string(i) + " has a negative height and was skipped");
      continue;
    }
    const float height = _tileSize * static_cast<float>(level._levelHeight);
    const Vec3 size(_tileSize * static_cast<float>(_gridX), height, _tileSize * static_cast<float>(_gridZ));
    // Levels stack by their heights alone, and an offset moves only its own level. With tile size
    // 2 and heights 3 and 2, the storeys are 6 and 4 high and their centres lie at 3 and 8.
    // Skipped levels add nothing to the stack.
    const Vec3 centre = Vec3(0, stacked + height / 2.0f, 0) + level._levelOffset;
    _owner.GetScene().CreateObject("LevelBounds", &_owner)->SetLocalPosition(Vec3(0));
    // Only the owner's position enters, not its rotation or scale. The box therefore stays aligned
    // with the world axes, as MakeNodes and the edge tests on decorator points expect.
    const Vec3 worldCentre = _owner.Position() + centre;
    const Bounds box{worldCentre - size / 2.0f, worldCentre + size / 2.0f};
    _bounds.push_back(box);

    // The totals are single members overwritten for each level, so they must be this level's while
    // SpawnLevel draws its tiles.
    CalculateWeights(level);
    MakeNodes(i, box, level._levelHeight);
    _pending.push_back(PauseOf(_owner).StartRoutine(SpawnLevel(i, level, box)));
    stacked += height;
  }
  return true;
}

// Level and box are taken by value because the routine outlives the loop that starts it. Later
// edits to the level therefore do not reach its decoration, but the preset is held by pointer and
// must live through the pause.
engine::Routine RoomGenerator::SpawnLevel(int levelNumber, Level level, Bounds box) {
  // Going through 32 unsigned bits avoids sign extension: seed -1 becomes 4294967295, not the
  // largest 64-bit value.
  _random.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(level._roomSeed)));
  if (level._levelHeight > 0) {
    // Openings come before the structure because they claim wall slots, and PlaceStructure fills
    // only those still available. Doors go before windows, so they have first choice when both use
    // the bottom row. Changing the order would also change which room a seed gives.
    PlaceOpenings(levelNumber, level, box, true);
    PlaceOpenings(levelNumber, level, box, false);
  }
  PlaceStructure(levelNumber, level, box);
  co_await engine::Seconds{kDecorationPause};
  DecorateLevel(levelNumber, level, box);
}

// Characters share the floor spots with the floor decorations and come after them, so they get
// what that pass left unoccupied. Each pass seeds the random stream again, so a longer wall list
// does not shift the draws of the floor or roof pass.
void RoomGenerator::DecorateLevel(int levelNumber, const Level& level, const Bounds& box) {
  const RoomPreset& p = *level._preset;
  Decorate(&box, level, levelNumber, p._wallDecorations, PointType::Wall, DecorationType::Wall);
  Decorate(&box, level, levelNumber, p._floorDecorations, PointType::Floor, DecorationType::Floor);
  Decorate(&box, level, levelNumber, p._roofDecorations, PointType::Roof, DecorationType::Roof);
  Decorate(&box, level, levelNumber, p._characters, PointType::Floor, DecorationType::Character);
}

void RoomGenerator::CalculateWeights(const Level& level) {
  const RoomPreset* p = level._preset;
  _totalRoofWeight = p ? Tools::TotalWeight(p->_roofTiles) : 0;
  _totalFloorWeight = p ? Tools::TotalWeight(p->_floorTiles) : 0;
  _totalWallWeight = p ? Tools::TotalWeight(p->_wallTiles) : 0;
  _totalWallCornerWeight = p ? Tools::TotalWeight(p->_wallCorners) : 0;
  _totalDoorWeight = p ? Tools::TotalWeight(p->_doorTiles) : 0;
  _totalWindowWeight = p ? Tools::TotalWeight(p->_windowTiles) : 0;
}

// Positions come from whole tile counts rather than repeated float steps, so every slot of a
// row has exactly the height the door and window rows are compared with.
void RoomGenerator::MakeNodes(int levelNumber, const Bounds& box, int levelHeight) {
  // Lays out every slot of the level before any tile is chosen. A 3 by 2 grid gives 4 corners and
  // 10 walls for each row, then 6 floor and 6 roof slots. The order matters, since PlaceStructure
  // draws random tiles in the order the nodes are stored.
  const float t = _tileSize;
  const Vec3& lo = box._min;
  const Vec3& hi = box._max;
  auto add = [&](TileType type, Vec3 position, float turn) {
    _nodes.push_back(Node{position, Turn(turn), type, true, levelNumber});
  };
  auto at = [t](float origin, int index) { return origin + t * static_cast<float>(index); };
  for (int ix = 0; ix < _gridX; ++ix)
    for (int iy = 0; iy < levelHeight; ++iy) {
      const float x = at(lo.x, ix), y = at(lo.y, iy);
      // Two separate tests, because in a grid one tile wide the same column is both first and last
      // and needs both corners.
      if (ix == 0) add(TileType::WallCorner, Vec3(lo.x, y, lo.z), 0.0f);
      if (ix == _gridX - 1) add(TileType::WallCorner, Vec3(hi.x, y, lo.z), -90.0f);
      // A wall reaches one tile from its anchor along its own -x. Unturned, it must be anchored at
      // the far end of its cell, hence ix + 1; turned by 180 degrees, as on the opposite side, it
      // starts at the near end. The z sides below follow the same rule with 90 and -90 degrees.
      add(TileType::Wall, Vec3(at(lo.x, ix + 1), y, lo.z), 0.0f);
      add(TileType::Wall, Vec3(x, y, hi.z), 180.0f);
    }
  for (int iz = 0; iz < _gridZ; ++iz)
    for (int iy = 0; iy < levelHeight; ++iy) {
      const float z = at(lo.z, iz), y = at(lo.y, iy);
      if (iz == 0) add(TileType::WallCorner, Vec3(hi.x, y, hi.z), 180.0f);
      if (iz == _gridZ - 1) add(TileType::WallCorner, Vec3(lo.x, y, hi.z), 90.0f);
      add(TileType::Wall, Vec3(lo.x, y, z), 90.0f);
      add(TileType::Wall, Vec3(hi.x, y, at(lo.z, iz + 1)), -90.0f);
    }
  // A level of height 0 gets no floor, walls or corners, only the roof slots below, which then lie
  // at the level's base.
  if (levelHeight > 0)
    for (int ix = 0; ix < _gridX; ++ix)
      for (int iz = 0; iz < _gridZ; ++iz) add(TileType::Floor, Vec3(at(lo.x, ix), lo.y, at(lo.z, iz)), 90.0f);
  for (int ix = 0; ix < _gridX; ++ix)
    for (int iz = 0; iz < _gridZ; ++iz) add(TileType::Roof, Vec3(at(lo.x, ix), hi.y, at(lo.z, iz)), 90.0f);
}

// The tile's template must not be null, which callers check first. The clone is switched on
// whatever its template's state, and recorded in _tiles, the list DestroyRoom works from.
Object* RoomGenerator::Place(const Tile& tile, const Node& node) {
  Object* placed = _resources.Clone(_owner.GetScene(), *tile._template, _parent);
  placed->SetActive(true);
  placed->SetPosition(node._position);
  placed->SetRotation(node._rotation);
  _tiles.push_back(placed);
  return placed;
}

void RoomGenerator::PlaceOpenings(int levelNumber, const Level& level, const Bounds& box, bool doors) {
  // Window heights count from 1 while rows count from 0: a _windowHeight of 2 means row 1, and 0
  // gives row -1, which is refused below. Doors use row 0, which exists because SpawnLevel calls
  // this only for a positive height.
  const int row = doors ? 0 : level._windowHeight - 1;
  const int count = doors ? level._numDoors : level._numWindows;
  const char* what = doors ? "door" : "window";
  if (count <= 0) return;
  if (row < 0 || row >= level._levelHeight) {
    Warn("level " + std::to_string(levelNumber) + ": window row " + std::to_string(level._windowHeight) +
         " is outside the level's " + std::to_string(level._levelHeight) + " rows; no windows placed");
    return;
  }
  // This must stay the same calculation as MakeNodes uses for y, because the candidates below are
  // matched with an exact comparison.
  const float rowY = box._min.y + _tileSize * static_cast<float>(row);
  int placed = 0;
  for (int pass = 0; pass < count; ++pass) {
    // Collected anew in each pass, since the slot taken last time is no longer available. The
    // pointers stay valid because nothing is added to _nodes meanwhile.
    std::vector<Node*> candidates;
    for (Node& n : _nodes)
      if (n._isAvailable && n._tileType == TileType::Wall && n._levelNumber == levelNumber && n._position.y == rowY)
        candidates.push_back(&n);
    // A pass without a free slot or a usable tile places nothing and shows up only in the count
    // reported at the end.
    if (candidates.empty()) continue;
    Node& node = *candidates[static_cast<std::size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
    const Tile* tile = doors ? static_cast<const Tile*>(Tools::GetWeightedDoor(level._preset->_doorTiles, _totalDoorWeight, _random))
                             : static_cast<const Tile*>(Tools::GetWeightedWindow(level._preset->_windowTiles, _totalWindowWeight, _random));
    if (!tile || !tile->_template) continue;
    Object* obj = Place(*tile, node);
    Tools::AdjustPosition(*obj, tile->_positionOffset);
    Tools::AdjustRotation(*obj, tile->_rotationOffset, false, 0);
    // Keeps later passes and PlaceStructure from putting a second tile in this slot.
    node._isAvailable = false;
    ++placed;
    // The downcasts are sound because the same flag chose which getter produced the tile.
    const bool allowDecor = doors ? static_cast<const Door*>(tile)->_allowDecor : static_cast<const Window*>(tile)->_allowDecor;
    if (allowDecor)
      SpawnWallDecoratorPoints(&box, *obj, *tile, doors ? PointType::Door : PointType::Window, levelNumber);
  }
  if (placed < count)
    Warn("level " + std::to_string(levelNumber) + ": placed " + std::to_string(placed) + " of " + std::to_string(count) +
         " " + what + "s (not enough wall slots or " + what + " tiles)");
}

void RoomGenerator::PlaceStructure(int levelNumber, const Level& level, const Bounds& box) {
  const RoomPreset& p = *level._preset;
  for (const Node& node : _nodes) {
    // _nodes holds the slots of all levels, so those of other storeys are passed over, as are
    // slots taken by a door or window.
    if (!node._isAvailable || node._levelNumber != levelNumber) continue;
    switch (node._tileType) {
      case TileType::WallCorner:
      case TileType::Wall: {
        const bool corner = node._tileType == TileType::WallCorner;
        const Wall* tile = corner ? Tools::GetWeightedWall(p._wallCorners, _totalWallCornerWeight, _random)
                                  : Tools::GetWeightedWall(p._wallTiles, _totalWallWeight, _random);
        if (!tile || !tile->_template) break;
        Object* obj = Place(*tile, node);
        Tools::AdjustPosition(*obj, tile->_positionOffset);
        Tools::AdjustRotation(*obj, tile->_rotationOffset, false, 0);
        if (tile->_allowDecor) SpawnWallDecoratorPoints(&box, *obj, *tile, PointType::Wall, levelNumber);
        break;
      }
      case TileType::Floor: {
        const Floor* tile = Tools::GetWeightedFloor(p._floorTiles, _totalFloorWeight, _random);
        if (!tile || !tile->_template) break;
        Object* obj = Place(*tile, node);
        // The upper end is left out of the draw, hence the + 1: a _randomRotation of 3 gives k
        // from 0 to 3, and 0 always gives 0.
        const int k = _random.Range(0, std::clamp(tile->_randomRotation, 0, 3) + 1);
        Tools::AdjustPosition(*obj, tile->_positionOffset);
        Tools::AdjustRotation(*obj, tile->_rotationOffset, true, k);
        if (tile->_allowDecor) SpawnFloorRoofDecoratorPoints(&box, *obj, *tile, PointType::Floor, levelNumber);
        break;
      }
      case TileType::Roof: {
        const Roof* tile = Tools::GetWeightedRoof(p._roofTiles, _totalRoofWeight, _random);
        if (!tile || !tile->_template) break;
        Object* obj = Place(*tile, node);
        const int k = _random.Range(0, std::clamp(tile->_randomRotation, 0, 3) + 1);
        Tools::AdjustRotation(*obj, tile->_rotationOffset, true, k);
        Tools::AdjustPosition(*obj, tile->_positionOffset);
        if (tile->_allowDecor) SpawnFloorRoofDecoratorPoints(&box, *obj, *tile, PointType::Roof, levelNumber);
        break;
      }
    }
  }
}

// --- decoration ----------------------------------------------------------------------------

void RoomGenerator::CalculatePoints() { _points = _pointSpacing * static_cast<int>(_tileSize) + 1; }

void RoomGenerator::SpawnWallDecoratorPoints(const Bounds* box, Object& obj, const Tile& tile, PointType pointType,
                                             int levelNumber) {
  // _pointSpacing is the number of steps per unit. With 2 and a tile size of 3, _points is 7:
  // spots half a unit apart from 0 to 3, both ends included. The fraction of a tile size is
  // dropped.
  CalculatePoints();
  if (!box || _points - 1 <= 0) return;
  const float s = static_cast<float>(_pointSpacing);
  // The negated offset takes the tile's own shift back out, so the spots are measured from the
  // slot and not from the shifted tile.
  const Vec3 anchor = Tools::AdjustedPosition(obj, -tile._positionOffset);
  const engine::Quat rotation = obj.Rotation();
  const Vec3 front = obj.Forward() * _wallDecorationOffset;
  // The last column is left out because it coincides with the first column of the next wall tile
  // along. With 7 points, i runs from 0 to 5 while j covers 0 to 6.
  for (int i = 0; i <= _points - 2; ++i)
    for (int j = 0; j <= _points - 1; ++j) {
      const Vec3 p = anchor + rotation * Vec3(-static_cast<float>(i) / s, static_cast<float>(j) / s, 0);
      // A spot on a vertical corner edge of the room belongs to neither wall.
      const bool onSideX = Same(p.x, box->_min.x) || Same(p.x, box->_max.x);
      const bool onSideZ = Same(p.z, box->_min.z) || Same(p.z, box->_max.z);
      if (onSideX && onSideZ) continue;
      // The forward offset is added only after the corner test, which needs the spot still lying
      // on the side of the box.
      _decoratorPoints.emplace_back(&obj, nullptr, p + front, pointType, false, levelNumber);
    }
}

void RoomGenerator::SpawnFloorRoofDecoratorPoints(const Bounds* box, Object& obj, const Tile& tile,
                                                  PointType pointType, int levelNumber) {
  CalculatePoints();
  if (!box || _points < 1) return;
  const bool floor = pointType == PointType::Floor;
  const float s = static_cast<float>(_pointSpacing);
  const float edge = floor ? box->_min.y : box->_max.y;
  // For aligned tiles the ray starts 3 units towards the room's inside, above a floor or below a
  // roof, and is cast back at the surface.
  const Vec3 lead = floor ? Vec3(0, 3, 0) : Vec3(0, -3, 0);
  const engine::Quat rotation = obj.Rotation();
  for (int i = 0; i <= _points - 1; ++i)
    for (int j = 0; j <= _points - 1; ++j) {
      const Vec3 v = rotation * Vec3(-static_cast<float>(i) / s, 0, static_cast<float>(j) / s);
      Vec3 p = obj.Position() + v + obj.Up() * _floorDecorationOffset;
      // This edge test applies only to spots still lying in the level's floor or roof plane. Spots
      // lifted out of it by an offset are judged by WallDistanceCheck alone.
      if (Same(p.y, edge) && (Same(p.x, box->_min.x) || p.x >= box->_max.x - kSame || p.z <= box->_min.z + kSame ||
                              p.z >= box->_max.z - kSame))
        continue;
      if (!WallDistanceCheck(p, *box)) continue;
      if (tile._alignToSurface) {
        const Vec3 from = obj.Position() + v + lead;
        const auto hit = engine::PhysicsWorld::Of(_owner.GetScene())
                             .Raycast(from, floor ? Vec3(0, -1, 0) : Vec3(0, 1, 0), 1000.0f, tile._tileLayer);
        // A spot with nothing beneath the ray is dropped. Otherwise the hit point replaces the
        // calculated one entirely, including the decoration offset added above.
        if (!hit) continue;
        p = hit->point;
      }
      _decoratorPoints.emplace_back(&obj, nullptr, p, pointType, false, levelNumber);
    }
}

bool RoomGenerator::WallDistanceCheck(const Vec3& gridPoint, const Bounds& box) {
  // The margin in world units: a safe area of 1 with spacing 2 keeps spots 0.5 from the walls. The
  // 0.1 below lets spots right on the margin pass despite rounding, so a box from 0 to 6 accepts x
  // from 0.4 to 5.6.
  const float c = static_cast<float>(_decorSafeArea) / static_cast<float>(_pointSpacing);
  // Overwritten by each call, so DebugMarkers shows the margins of the box checked last.
  _safeAreaPoints = {Vec3(box._max.x - c, 0, 0), Vec3(box._min.x + c, 0, 0), Vec3(0, 0, box._max.z - c),
                     Vec3(0, 0, box._min.z + c)};
  return box._min.x + c - 0.1f <= gridPoint.x && gridPoint.x <= box._max.x - c + 0.1f &&
         box._min.z + c - 0.1f <= gridPoint.z && gridPoint.z <= box._max.z - c + 0.1f;
}

// Each entry draws an amount, gathers the free spots in its height range and then places one piece
// per draw, stopping short when the spots run out. Earlier entries in the list therefore get the
// first choice of spots.
void RoomGenerator::Decorate(const Bounds* box, const Level& level, int levelNumber,
                             const std::vector<Decoration>& decorList, PointType pointType, DecorationType decorType) {
  if (!box || decorList.empty()) return;
  switch (decorType) {
    case DecorationType::Wall:
    case DecorationType::Floor:
    case DecorationType::Roof:
      // Seeded again here because the random source is shared and other storeys may have drawn
      // from it during the pause. Without this the decorations would depend on timing and not on
      // the seed alone.
      _random.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(level._decorSeed)));
      break;
    case DecorationType::Character:
      _random.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(level._characterSeed)));
      break;
    default: break;
  }
  for (const Decoration& decoration : decorList) {
    // The upper end is left out, so an _amountRange of (2, 5) asks for 2 to 4 pieces.
    const int count = _random.Range(decoration._amountRange.x, decoration._amountRange.y);
    // Heights are measured from the level's own floor: with the floor at 6, a _verticalRange of
    // (1, 2) asks for spots between 7 and 8.
    std::vector<DecoratorPoint*> candidates =
        Tools::GetValidPoints(_decoratorPoints, false, pointType, box->_min.y + decoration._verticalRange.x,
                              box->_min.y + decoration._verticalRange.y, levelNumber, *box);
    for (int n = 0; n < count; ++n) {
      DecoratorPoint* pick = Tools::RandomPoint(candidates, _random);
      if (!pick || !decoration._template) continue;
      const Vec3 at = pick->_point;
      // Thins only this entry's candidates; the next entry gathers its own and is kept away only
      // from occupied spots. Even a buffer of 0 removes the picked spot, whose distance is 0.
      std::erase_if(candidates, [&](const DecoratorPoint* c) {
        return glm::distance(c->_point, at) <= decoration._spacingBuffer;
      });
      // The pick is still valid here, since the erase above removed pointers and not the points
      // themselves.
      pick->_occupied = true;
      Object* obj = _resources.Clone(_owner.GetScene(), *decoration._template, _parent);
      obj->SetActive(true);
      obj->SetPosition(at);
      // The template's rotation, the tile's and the entry's offset are multiplied in this order.
      // Quaternion products do not commute, so another order would turn the piece differently.
      obj->SetRotation(decoration._template->Rotation());
      if (pick->_tileObject) obj->SetRotation(obj->Rotation() * pick->_tileObject->Rotation());
      obj->SetRotation(obj->Rotation() * engine::QuatFromEulerDegrees(decoration._rotationOffset));
      // Shifted before the random turn below, so that turn does not change where the piece stands.
      Tools::AdjustPosition(*obj, decoration._positionOffset);
      const float angle = _random.Range(0.0f, decoration._randomRotation);
      // Wall pieces multiply on the right and so spin about an axis in their own frame. The others
      // multiply on the left, which turns them about the world's vertical however their tile is
      // rotated.
      if (pointType == PointType::Wall)
        obj->SetRotation(obj->Rotation() * engine::QuatFromEulerDegrees(_owner.Forward() * angle));
      else
        obj->SetRotation(glm::angleAxis(glm::radians(angle), Vec3(0, 1, 0)) * obj->Rotation());
      obj->SetLocalScale(obj->LocalScale() * _random.Range(decoration._scaleRange.x, decoration._scaleRange.y));
      // Decorations join the tiles in this list so that DestroyRoom removes both.
      _tiles.push_back(obj);
    }
  }
}

std::vector<RoomGenerator::Marker> RoomGenerator::DebugMarkers() const {
  std::vector<Marker> markers;
  for (const Vec3& p : _safeAreaPoints) markers.push_back(Marker{p, 0.125f, {1, 0, 0, 1}, true});
  for (const DecoratorPoint& spot : _decoratorPoints) {
    engine::Color color{1, 1, 1, 1};
    switch (spot._pointType) {
      case PointType::Floor: color = {0, 1, 0, 1}; break;
      case PointType::Door:
      case PointType::Window: color = {1, 0, 0, 1}; break;
      case PointType::Roof: color = {0, 0, 1, 1}; break;
      // Wall spots take no case of their own and stay white.
      default: break;
    }
    markers.push_back(Marker{spot._point, 0.125f, color, false});
  }
  return markers;
}

void RoomGenerator::SetGridSize(int x, int z) {
  // The pair is accepted or refused as a whole, so one bad value leaves both sizes unchanged. A
  // new size takes effect with the next build.
  if (x <= 0 || z <= 0) {
    Warn("both grid size values must be greater than or equal to 1");
    return;
  }
  _gridX = x;
  _gridZ = z;
}

bool RoomGenerator::LevelIndexCheck(const std::string& detail, int levelNumber) {
  // With two levels, 0 and 1 pass while -1 and 2 are reported and refused.
  if (levelNumber >= 0 && levelNumber < static_cast<int>(_levels.size())) return true;
  Warn("Attempted to adjust " + detail + " for level " + std::to_string(levelNumber) +
       " but couldn't find a matching level at that index. Levels start at index 0.");
  return false;
}

namespace {
// Checks no bounds itself, so LevelIndexCheck must have passed for the same index.
Level* LevelAt(std::vector<Level>& levels, int i) { return &levels[static_cast<std::size_t>(i)]; }
}  // namespace

// This setter and those below only store the value for the next build. They check the index but
// not the value: a negative height is caught by GenerateLevels, and a count of 0 or less makes
// PlaceOpenings place nothing.
void RoomGenerator::SetRoomSeed(int n, int seed) { if (LevelIndexCheck("room seed", n)) LevelAt(_levels, n)->_roomSeed = seed; }
void RoomGenerator::SetDecorSeed(int n, int seed) { if (LevelIndexCheck("decor seed", n)) LevelAt(_levels, n)->_decorSeed = seed; }
void RoomGenerator::SetCharacterSeed(int n, int seed) { if (LevelIndexCheck("character seed", n)) LevelAt(_levels, n)->_characterSeed = seed; }
void RoomGenerator::SetDoorCount(int n, int count) { if (LevelIndexCheck("door count", n)) LevelAt(_levels, n)->_numDoors = count; }
void RoomGenerator::SetWindowCount(int n, int count) { if (LevelIndexCheck("window count", n)) LevelAt(_levels, n)->_numWindows = count; }
void RoomGenerator::SetLevelHeight(int n, int height) { if (LevelIndexCheck("level height", n)) LevelAt(_levels, n)->_levelHeight = height; }
void RoomGenerator::SetLevelOffset(int n, const Vec3& offset) { if (LevelIndexCheck("level offset", n)) LevelAt(_levels, n)->_levelOffset = offset; }

}  // namespace game
