// The street of one level: districts (looks and mixes), the tile and decoration kit of a
// district, the blocks and closing buildings made by the room generator, props and skyline.
#include "StreetBuilder.h"

#include "room_generator/RoomGenerator.h"
#include "room_generator/TargetGenerator.h"
#include "room_generator/Tools.h"

#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace game {

using engine::Color;
using engine::Object;
using engine::Vec3;

namespace {

constexpr float kSpawnReach = 10.0f;  // ground beyond a street's closed ends, for enemies coming in
constexpr float T = 4.0f;         // tile size of the blocks: one storey, one bay of a front
constexpr float kWall = 0.2f;     // wall thickness
constexpr float kMargin = 1.5f;   // the end of the street stands this far beyond the farthest view
constexpr std::size_t kEndColour = 4;  // the kit's colour for the buildings across the street

// --- districts -------------------------------------------------------------------------------

// Weights of the pavement props of a district, in this order.
enum Prop { Bench, Bin, Hydrant, Tree, Crate, Barrel, Fence, Newsbox, PropCount };

struct District {
  const char* _name;
  std::array<Color, 4> _walls;  // one per block, drawn at random
  Color _trim;                   // cornices, sills, corner posts
  std::array<Color, 3> _accent;  // signs, awnings, shutters, doors
  Color _roof;
  Color _glass;
  Color _lit;                    // lit windows and shop fronts (emissive)
  int _litWeight;                // lit windows against 4 dark ones
  int _minStoreys, _maxStoreys;
  int _minBays, _maxBays;        // a block's width along the street, in bays
  Color _road, _pavement;
  Color _skyline;
  std::array<int, PropCount> _props;
  int _cars;                     // parked cars per 40 units of street
  bool _neon;                    // glowing signs
  float _lampSpacing;
};

const std::array<District, 6> kDistricts{{
    {"Old Town",
     {{{0.80f, 0.52f, 0.36f}, {0.86f, 0.74f, 0.52f}, {0.70f, 0.42f, 0.34f}, {0.84f, 0.64f, 0.44f}}},
     {0.92f, 0.88f, 0.78f},
     {{{0.20f, 0.45f, 0.30f}, {0.62f, 0.16f, 0.14f}, {0.18f, 0.28f, 0.52f}}},
     {0.36f, 0.26f, 0.22f}, {0.30f, 0.38f, 0.44f}, {0.95f, 0.85f, 0.55f}, 1, 2, 3, 1, 2,
     {0.34f, 0.34f, 0.37f}, {0.66f, 0.62f, 0.56f}, {0.62f, 0.66f, 0.76f},
     {{4, 4, 2, 4, 0, 0, 0, 2}}, 2, false, 11},
    {"Harbour",
     {{{0.46f, 0.56f, 0.64f}, {0.60f, 0.64f, 0.66f}, {0.42f, 0.48f, 0.52f}, {0.70f, 0.66f, 0.58f}}},
     {0.80f, 0.80f, 0.78f},
     {{{0.80f, 0.50f, 0.12f}, {0.16f, 0.36f, 0.56f}, {0.70f, 0.20f, 0.16f}}},
     {0.30f, 0.32f, 0.34f}, {0.26f, 0.34f, 0.40f}, {0.90f, 0.86f, 0.62f}, 1, 1, 2, 2, 3,
     {0.30f, 0.31f, 0.33f}, {0.56f, 0.56f, 0.54f}, {0.56f, 0.62f, 0.70f},
     {{1, 2, 1, 0, 5, 4, 3, 0}}, 1, false, 13},
    {"Market",
     {{{0.92f, 0.70f, 0.64f}, {0.62f, 0.80f, 0.72f}, {0.94f, 0.86f, 0.56f}, {0.66f, 0.70f, 0.88f}}},
     {0.96f, 0.94f, 0.90f},
     {{{0.86f, 0.30f, 0.42f}, {0.20f, 0.60f, 0.56f}, {0.94f, 0.62f, 0.16f}}},
     {0.42f, 0.30f, 0.28f}, {0.30f, 0.40f, 0.46f}, {1.00f, 0.88f, 0.60f}, 2, 2, 4, 1, 2,
     {0.36f, 0.35f, 0.36f}, {0.74f, 0.68f, 0.60f}, {0.66f, 0.68f, 0.80f},
     {{3, 3, 1, 3, 3, 0, 0, 3}}, 2, false, 10},
    {"Works",
     {{{0.46f, 0.40f, 0.36f}, {0.56f, 0.34f, 0.26f}, {0.40f, 0.42f, 0.44f}, {0.60f, 0.54f, 0.46f}}},
     {0.62f, 0.60f, 0.56f},
     {{{0.86f, 0.68f, 0.10f}, {0.40f, 0.44f, 0.30f}, {0.66f, 0.30f, 0.14f}}},
     {0.24f, 0.24f, 0.25f}, {0.22f, 0.28f, 0.30f}, {0.96f, 0.72f, 0.36f}, 1, 2, 3, 2, 3,
     {0.28f, 0.28f, 0.29f}, {0.50f, 0.49f, 0.47f}, {0.50f, 0.50f, 0.56f},
     {{0, 2, 1, 0, 3, 5, 4, 0}}, 2, false, 14},
    {"Downtown",
     {{{0.70f, 0.74f, 0.80f}, {0.56f, 0.60f, 0.66f}, {0.82f, 0.80f, 0.76f}, {0.44f, 0.50f, 0.58f}}},
     {0.88f, 0.90f, 0.92f},
     {{{0.10f, 0.50f, 0.80f}, {0.86f, 0.24f, 0.30f}, {0.96f, 0.80f, 0.20f}}},
     {0.30f, 0.32f, 0.36f}, {0.34f, 0.48f, 0.60f}, {0.80f, 0.90f, 1.00f}, 2, 4, 6, 1, 3,
     {0.26f, 0.27f, 0.30f}, {0.70f, 0.70f, 0.72f}, {0.52f, 0.58f, 0.70f},
     {{3, 3, 2, 2, 0, 0, 0, 3}}, 3, true, 10},
    {"Neon Row",
     {{{0.34f, 0.28f, 0.44f}, {0.26f, 0.30f, 0.42f}, {0.44f, 0.30f, 0.40f}, {0.30f, 0.36f, 0.38f}}},
     {0.56f, 0.52f, 0.64f},
     {{{0.96f, 0.24f, 0.70f}, {0.20f, 0.90f, 0.90f}, {0.98f, 0.70f, 0.20f}}},
     {0.18f, 0.16f, 0.22f}, {0.16f, 0.18f, 0.26f}, {1.00f, 0.70f, 0.90f}, 4, 3, 6, 1, 2,
     {0.22f, 0.22f, 0.26f}, {0.46f, 0.44f, 0.50f}, {0.30f, 0.28f, 0.42f},
     {{2, 4, 1, 1, 1, 1, 0, 2}}, 3, true, 9},
}};

const District& DistrictOf(int level) {
  return kDistricts[static_cast<std::size_t>(std::clamp((level - 1) / 4, 0, 5))];
}

Color Darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// --- object helpers --------------------------------------------------------------------------

Object* Part(engine::Scene& scene, Object* parent, const char* name, Vec3 at, Vec3 size, Color color,
             const char* mesh = "box", Color glow = {0, 0, 0, 1}, bool outline = true) {
  Object* o = scene.CreateObject(name, parent);
  o->SetLocalPosition(at);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->_mesh = mesh;
  r->_size = size;
  r->_color = color;
  r->_emissive = glow;
  r->_castsOutline = outline;
  return o;
}

Object* Solid(engine::Scene& scene, Object* parent, const char* name, Vec3 centre, Vec3 size, Color color) {
  Object* o = Part(scene, parent, name, centre, size, color);
  o->SetLayer(engine::Layers::Environment);
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
  return o;
}

Object* Group(engine::Scene& scene, Object* parent, const char* name, Vec3 at = Vec3(0)) {
  Object* o = scene.CreateObject(name, parent);
  o->SetLocalPosition(at);
  return o;
}

// --- the district's kit ----------------------------------------------------------------------

// Templates in the room generator's frame: a wall reaches one bay along its own -x from its
// anchor, its street face is its own -z side; roofs, turned a quarter, cover +x and +z.
struct Kit {
  Object* _root = nullptr;
  std::vector<RoomPreset> _ground;  // per wall colour: doors and shop fronts, no roof
  std::vector<RoomPreset> _groundTop;
  std::vector<RoomPreset> _middle;  // windows
  std::vector<RoomPreset> _top;     // windows, roof and what stands on it
};

Kit MakeKit(engine::Scene& scene, const District& d) {
  Kit kit;
  kit._root = scene.CreateObject("Kit");
  Object* root = kit._root;
  const float face = -kWall / 2;  // the street face of a wall
  const Color dark = Darker(d._glass, 0.8f);
  auto wallBox = [&](Object* a, Color c) {
    Part(scene, a, "Face", Vec3(-T / 2, T / 2, 0), Vec3(T, T, kWall), c);
    Part(scene, a, "Ledge", Vec3(-T / 2, T - 0.12f, face - 0.08f), Vec3(T, 0.24f, 0.16f), d._trim, "box", {0, 0, 0, 1}, false);
  };
  auto pane = [&](Object* a, float x, float y, float w, float h, bool lit) {
    Part(scene, a, "Glass", Vec3(x, y, face - 0.03f), Vec3(w, h, 0.06f), lit ? d._lit : dark, "box",
         lit ? Color(d._lit.r * 0.45f, d._lit.g * 0.45f, d._lit.b * 0.4f, 1) : Color(0, 0, 0, 1), false);
    Part(scene, a, "Sill", Vec3(x, y - h / 2 - 0.06f, face - 0.1f), Vec3(w + 0.2f, 0.12f, 0.2f), d._trim, "box",
         {0, 0, 0, 1}, false);
  };
  // The district's wall colours, and a darker one of its own for the buildings that close the
  // street, so an end stands apart from the row (kEndColour).
  std::vector<Color> walls(d._walls.begin(), d._walls.end());
  walls.push_back(Darker(d._walls[2], 0.62f));
  for (std::size_t c = 0; c < walls.size(); ++c) {
    const Color wall = walls[c];
    const Color accent = d._accent[c % d._accent.size()];
    Object* plain = Group(scene, root, "Wall");
    wallBox(plain, wall);
    Object* twin = Group(scene, root, "Window");
    wallBox(twin, wall);
    pane(twin, -1.0f, 2.0f, 1.0f, 1.5f, false);
    pane(twin, -3.0f, 2.0f, 1.0f, 1.5f, false);
    Object* twinLit = Group(scene, root, "Window");
    wallBox(twinLit, wall);
    pane(twinLit, -1.0f, 2.0f, 1.0f, 1.5f, true);
    pane(twinLit, -3.0f, 2.0f, 1.0f, 1.5f, false);
    Object* wide = Group(scene, root, "Window");
    wallBox(wide, wall);
    pane(wide, -2.0f, 2.0f, 2.0f, 1.4f, d._neon);
    Part(scene, wide, "Shutter", Vec3(-0.7f, 2.0f, face - 0.05f), Vec3(0.5f, 1.6f, 0.06f), accent, "box", {0, 0, 0, 1}, false);
    Part(scene, wide, "Shutter", Vec3(-3.3f, 2.0f, face - 0.05f), Vec3(0.5f, 1.6f, 0.06f), accent, "box", {0, 0, 0, 1}, false);
    Object* shop = Group(scene, root, "Window");
    wallBox(shop, wall);
    pane(shop, -2.0f, 1.4f, 3.0f, 1.9f, true);
    Part(scene, shop, "Sign", Vec3(-2.0f, 3.05f, face - 0.08f), Vec3(3.2f, 0.55f, 0.12f), accent, "box",
         d._neon ? Color(accent.r * 0.6f, accent.g * 0.6f, accent.b * 0.6f, 1) : Color(0, 0, 0, 1));
    Object* door = Group(scene, root, "Door");
    wallBox(door, wall);
    Part(scene, door, "Leaf", Vec3(-1.2f, 1.2f, face - 0.04f), Vec3(1.2f, 2.4f, 0.08f), Darker(accent, 0.7f));
    Part(scene, door, "Step", Vec3(-1.2f, 0.07f, face - 0.3f), Vec3(1.6f, 0.14f, 0.5f), d._trim, "box", {0, 0, 0, 1}, false);
    pane(door, -2.9f, 1.5f, 1.4f, 1.6f, true);
    Part(scene, door, "Lamp", Vec3(-1.2f, 2.75f, face - 0.12f), Vec3(0.24f, 0.24f, 0.24f), d._lit, "sphere", d._lit, false);
    Object* gate = Group(scene, root, "Door");
    wallBox(gate, wall);
    Part(scene, gate, "Shutter", Vec3(-2.0f, 1.3f, face - 0.05f), Vec3(3.0f, 2.6f, 0.08f), Darker(d._trim, 0.7f));
    Part(scene, gate, "Sign", Vec3(-2.0f, 3.1f, face - 0.08f), Vec3(2.4f, 0.5f, 0.12f), accent);
    Object* corner = Group(scene, root, "Corner");
    Part(scene, corner, "Post", Vec3(0, T / 2, 0), Vec3(0.42f, T, 0.42f), d._trim);
    Object* roof = Group(scene, root, "Roof");
    Part(scene, roof, "Slab", Vec3(-T / 2, 0.12f, T / 2), Vec3(T, 0.24f, T), d._roof, "box", {0, 0, 0, 1}, false);

    // Wall decorations: wall spots lie inside the room, so each turns to face out and moves
    // through the wall to its street face.
    auto outside = [](Object* t, float spacing, engine::Vec2 band, glm::ivec2 amount, float lift = 0) {
      Decoration dec;
      dec._template = t;
      dec._rotationOffset = Vec3(0, 180, 0);
      dec._positionOffset = Vec3(0, lift, 0.4f);
      dec._spacingBuffer = spacing;
      dec._verticalRange = band;
      dec._amountRange = amount;
      return dec;
    };
    Object* awning = Group(scene, root, "Awning");
    Object* canvas = Part(scene, awning, "Canvas", Vec3(0, 0, 0.5f), Vec3(2.6f, 0.08f, 1.1f), accent, "box", {0, 0, 0, 1});
    canvas->SetLocalEulerAngles(Vec3(18, 0, 0));
    Part(scene, awning, "Valance", Vec3(0, -0.28f, 1.02f), Vec3(2.6f, 0.3f, 0.05f), Darker(accent, 0.8f), "box", {0, 0, 0, 1}, false);
    Object* cooler = Group(scene, root, "Cooler");
    Part(scene, cooler, "Box", Vec3(0, 0, 0.25f), Vec3(0.8f, 0.55f, 0.5f), {0.82f, 0.82f, 0.8f});
    Part(scene, cooler, "Fan", Vec3(0, 0, 0.51f), Vec3(0.4f, 0.4f, 0.03f), {0.35f, 0.36f, 0.38f}, "cylinder", {0, 0, 0, 1}, false)
        ->SetLocalEulerAngles(Vec3(90, 0, 0));
    Object* blade = Group(scene, root, "Blade Sign");
    Part(scene, blade, "Board", Vec3(0, 0, 0.5f), Vec3(0.12f, 1.6f, 0.9f), accent, "box",
         d._neon ? accent : Color(0, 0, 0, 1));
    Object* pipe = Group(scene, root, "Pipe");
    Part(scene, pipe, "Pipe", Vec3(0, 0, 0.08f), Vec3(0.14f, 1.0f, 0.14f), Darker(d._trim, 0.6f), "cylinder", {0, 0, 0, 1}, false);
    pipe->SetLocalScale(Vec3(1, 2 * T, 1));
    Object* poster = Group(scene, root, "Poster");
    Part(scene, poster, "Paper", Vec3(0, 0, 0.02f), Vec3(0.9f, 1.2f, 0.03f), d._accent[(c + 1) % 3], "box", {0, 0, 0, 1}, false);
    Object* planter = Group(scene, root, "Flower Box");
    Part(scene, planter, "Box", Vec3(0, 0, 0.15f), Vec3(1.2f, 0.25f, 0.3f), Darker(accent, 0.8f), "box", {0, 0, 0, 1}, false);
    Part(scene, planter, "Leaves", Vec3(0, 0.2f, 0.15f), Vec3(1.1f, 0.25f, 0.3f), {0.26f, 0.52f, 0.24f}, "sphere", {0, 0, 0, 1}, false);

    // Roof decorations: what shows above the roof line from the street.
    auto onRoof = [](Object* t, float spacing, glm::ivec2 amount, float turn) {
      Decoration dec;
      dec._template = t;
      dec._spacingBuffer = spacing;
      dec._verticalRange = {0, 200};
      dec._amountRange = amount;
      dec._randomRotation = turn;
      dec._scaleRange = {0.85f, 1.15f};
      return dec;
    };
    Object* tank = Group(scene, root, "Water Tank");
    Part(scene, tank, "Tank", Vec3(0, 1.5f, 0), Vec3(1.4f, 1.5f, 1.4f), Darker(d._roof, 1.6f), "cylinder");
    Part(scene, tank, "Cap", Vec3(0, 2.35f, 0), Vec3(1.5f, 0.3f, 1.5f), Darker(d._roof, 1.2f), "cylinder", {0, 0, 0, 1}, false);
    Part(scene, tank, "Legs", Vec3(0, 0.4f, 0), Vec3(1.0f, 0.8f, 1.0f), Darker(d._roof, 0.8f), "box", {0, 0, 0, 1}, false);
    Object* vent = Group(scene, root, "Roof Unit");
    Part(scene, vent, "Box", Vec3(0, 0.45f, 0), Vec3(1.2f, 0.9f, 0.9f), {0.74f, 0.75f, 0.74f});
    Object* mast = Group(scene, root, "Antenna");
    Part(scene, mast, "Mast", Vec3(0, 1.5f, 0), Vec3(0.08f, 3.0f, 0.08f), {0.3f, 0.3f, 0.32f}, "cylinder", {0, 0, 0, 1}, false);
    Part(scene, mast, "Bar", Vec3(0, 2.6f, 0), Vec3(1.2f, 0.06f, 0.06f), {0.3f, 0.3f, 0.32f}, "box", {0, 0, 0, 1}, false);
    Object* chimney = Group(scene, root, "Chimney");
    Part(scene, chimney, "Stack", Vec3(0, 1.0f, 0), Vec3(0.7f, 2.0f, 0.7f), Darker(wall, 0.75f));

    const Wall wallTile{{plain}, true};
    const Wall cornerTile{{corner}, false};
    RoomPreset base;
    base._wallTiles = {wallTile};
    base._wallCorners = {cornerTile};
    base._windowTiles = {Window{{twin, Vec3(0), Vec3(0), 4}, false}, Window{{twinLit, Vec3(0), Vec3(0), d._litWeight}, false},
                         Window{{wide, Vec3(0), Vec3(0), 2}, false}};
    base._wallDecorations = {outside(cooler, 2.5f, {5, 200}, {0, 3}), outside(planter, 3.0f, {5, 5}, {0, 2}, -2.6f),
                             outside(blade, 6.0f, {6, 6}, {0, d._neon ? 3 : 2})};
    RoomPreset ground = base;
    ground._windowTiles = {Window{{shop}, false}, Window{{twin, Vec3(0), Vec3(0), 1}, false}};
    ground._doorTiles = {Door{{door, Vec3(0), Vec3(0), 2}, false}, Door{{gate}, false}};
    ground._wallDecorations = {outside(awning, 2.5f, {3, 3}, {0, 3}), outside(poster, 1.5f, {1, 1}, {0, 3}, 0.4f),
                               outside(pipe, 3.0f, {0, 0}, {0, 2}, T)};
    RoomPreset top = base;
    top._roofTiles = {Roof{{roof}, true, 0}};
    top._roofDecorations = {onRoof(tank, 3.0f, {0, 2}, 45), onRoof(vent, 2.0f, {0, 3}, 90), onRoof(mast, 2.0f, {0, 2}, 90),
                            onRoof(chimney, 2.0f, {0, 2}, 0)};
    RoomPreset groundTop = ground;
    groundTop._roofTiles = top._roofTiles;
    groundTop._roofDecorations = top._roofDecorations;
    kit._ground.push_back(ground);
    kit._groundTop.push_back(groundTop);
    kit._middle.push_back(base);
    kit._top.push_back(top);
  }
  root->SetActive(false);
  return kit;
}

// --- rooms -----------------------------------------------------------------------------------

enum class Face { PlusX, PlusZ, MinusZ };  // the side of a room that looks onto the street

struct RoomShape {
  const char* _name;
  Vec3 _centre;  // of the room's footprint, on the ground
  int _gridX, _gridZ, _storeys;
  std::size_t _colour;
  Face _face;
  int _seed;
  int _doors;
  // Heights up to which the neighbours on the -z and +z sides stand against this room's side
  // walls (0: none), for a row of blocks.
  float _besideMinZ = 0, _besideMaxZ = 0;
};

bool OnFace(const Vec3& p, const RoomBounds& box, Face face, float within) {
  switch (face) {
    case Face::PlusX: return p.x > box._max.x - within;
    case Face::PlusZ: return p.z > box._max.z - within;
    case Face::MinusZ: return p.z < box._min.z + within;
  }
  return false;
}

// Hidden from the street: the back wall and what hangs on it, and a side wall where the
// neighbour stands against it (it shows only above a lower neighbour).
bool Hidden(const Vec3& centre, const RoomBounds& box, const RoomShape& s) {
  switch (s._face) {
    case Face::PlusX:
      if (centre.x < box._min.x + 0.5f) return true;
      if (centre.x > box._max.x - 0.5f) return false;  // the front, its corner posts included
      if (centre.z < box._min.z + 0.5f && centre.y < s._besideMinZ) return true;
      if (centre.z > box._max.z - 0.5f && centre.y < s._besideMaxZ) return true;
      return false;
    case Face::PlusZ: return centre.z < box._min.z + 0.5f;
    case Face::MinusZ: return centre.z > box._max.z - 0.5f;
  }
  return false;
}

}  // namespace

StreetBuilder::StreetBuilder(engine::Runtime& runtime, engine::Scene& scene, engine::Resources& resources)
    : _runtime(runtime), _scene(scene), _resources(resources) {}

float StreetBuilder::LeftEnd(const StreetExtent& e) {
  if (e._specialBossScene) return kYardLeft - 0.9f;
  return e._startPoint - e._viewWidth / 2 - kMargin;
}

float StreetBuilder::RightEnd(const StreetExtent& e) {
  if (e._specialBossScene) return kYardRight + 0.9f;
  return e._endPoint + e._viewWidth / 2 + kMargin;
}

namespace {

struct Builder {
  engine::Runtime& runtime;
  engine::Scene& scene;
  engine::Resources& resources;
  engine::Random& random;
  const StreetExtent& e;
  const District& d;
  Kit& kit;
  Object* root;

  // One room of the generator: its storeys from the kit, tried on seeds in turn until a door
  // opens onto the street; what the street cannot see is left out.
  Object* Room(Object* parent, const RoomShape& s) {
    Object* owner = scene.CreateObject("Generator");
    owner->SetPosition(s._centre);
    Object* placed = nullptr;
    for (int attempt = 0; attempt < 16; ++attempt) {
      RoomGenerator gen{*owner, resources, random};
      gen._tileSize = T;
      gen.SetGridSize(s._gridX, s._gridZ);
      for (int i = 0; i < s._storeys; ++i) {
        Level level;
        const bool ground = i == 0, top = i == s._storeys - 1;
        level._preset = ground ? (top ? &kit._groundTop[s._colour] : &kit._ground[s._colour])
                               : (top ? &kit._top[s._colour] : &kit._middle[s._colour]);
        level._levelHeight = 1;
        level._numDoors = ground ? s._doors : 0;
        level._numWindows = 2 * (s._gridX + s._gridZ);
        level._windowHeight = 1;
        level._roomSeed = s._seed * 31 + i + attempt * 1009;
        level._decorSeed = s._seed * 17 + i;
        gen._levels.push_back(level);
      }
      gen.GenerateRoom();
      while (gen.DecorationPending() > 0) runtime.Frame(scene, 1.0 / 60);
      const RoomBounds box{gen.LevelBounds().front()._min, gen.LevelBounds().back()._max};
      bool streetDoor = s._doors == 0;
      for (Object* tile : gen.Tiles())
        if (tile->Name() == "Door" && OnFace(Tools::RenderedBoundsCentre(*tile), box, s._face, 0.5f)) streetDoor = true;
      if (!streetDoor && attempt < 15) {
        gen.Parent()->Destroy();
        continue;
      }
      placed = gen.Parent();
      placed->SetName(s._name);
      placed->SetParent(parent);
      // Each placed tile's parts go straight under the block, so the street has no empty
      // anchor objects to carry.
      for (Object* tile : gen.Tiles()) {
        if (Hidden(Tools::RenderedBoundsCentre(*tile), box, s)) {
          tile->Destroy();
          continue;
        }
        const std::vector<Object*> parts = tile->Children();
        for (Object* part : parts) part->SetParent(placed);
        if (parts.empty()) continue;
        tile->Destroy();
      }
      break;
    }
    owner->Destroy();
    scene.FlushRemovals();
    return placed;
  }

  // The blocks across the road, flush side by side from one end of the street to the other.
  void Blocks(float from, float to) {
    Object* row = Group(scene, root, "Blocks");
    const int bonus = ((e._level - 1) % 4) / 2;  // the later streets of a district stand taller
    struct Plan {
      int bays, storeys;
      std::size_t colour;
      float z;
    };
    std::vector<Plan> plans;
    for (float z = from; z < to;) {
      Plan p;
      p.bays = random.Range(d._minBays, d._maxBays + 1);
      p.storeys = std::min(random.Range(d._minStoreys, d._maxStoreys + 1) + bonus, 7);
      p.colour = static_cast<std::size_t>(random.Range(0, static_cast<int>(d._walls.size())));
      p.z = z;
      plans.push_back(p);
      z += T * static_cast<float>(p.bays);
    }
    for (std::size_t n = 0; n < plans.size(); ++n) {
      const Plan& p = plans[n];
      const float width = T * static_cast<float>(p.bays);
      const std::string name = "Block " + std::to_string(n);
      RoomShape shape{name.c_str(), Vec3(StreetBuilder::kBlockFront - T / 2, 0, p.z + width / 2), 1, p.bays, p.storeys,
                     p.colour, Face::PlusX, e._level * 100 + static_cast<int>(n), p.bays >= 2 ? 2 : 1};
      if (n > 0) shape._besideMinZ = T * static_cast<float>(plans[n - 1].storeys);
      if (n + 1 < plans.size()) shape._besideMaxZ = T * static_cast<float>(plans[n + 1].storeys);
      Room(row, shape);
    }
  }

  // A tall building across the road closes a street; `sign` is +1 at the left end (its face
  // looks toward growing z), -1 at the right.
  void Closing(float faceZ, int sign) {
    Object* end = Group(scene, root, sign > 0 ? "Left End" : "Right End");
    const int wide = 7;  // bays across: from behind the blocks to the near pavement
    const float xFrom = StreetBuilder::kBlockFront - 3 * T;
    const float cx = xFrom + T * wide / 2.0f;
    const float cz = faceZ - sign * T / 2;
    const int storeys = std::min(d._maxStoreys + 2, 7);
    Room(end, RoomShape{"End Building", Vec3(cx, 0, cz), wide, 1, storeys, kEndColour,
                       sign > 0 ? Face::PlusZ : Face::MinusZ, e._level * 100 + 90 + sign, 3});
    // Barriers across the road and the pavements in front of it.
    const float bz = faceZ + sign * 0.7f;
    for (float x = StreetBuilder::kRoadFar + 0.2f; x < StreetBuilder::kRoadNear + 2.5f; x += 1.6f) {
      Object* barrier = Group(scene, end, "Barrier", Vec3(x + 0.7f, 0, bz));
      Part(scene, barrier, "Block", Vec3(0, 0.42f, 0), Vec3(1.45f, 0.84f, 0.5f), {0.86f, 0.86f, 0.84f});
      Part(scene, barrier, "Stripe", Vec3(0, 0.55f, sign * 0.26f), Vec3(1.3f, 0.2f, 0.02f), {0.86f, 0.16f, 0.12f}, "box",
           {0, 0, 0, 1}, false);
    }
    // A road-closed board over the barriers, striped, readable from the whole street.
    Object* board = Group(scene, end, "Road Closed", Vec3(0, 0, bz - sign * 0.3f));
    for (float x : {StreetBuilder::kRoadFar + 0.3f, StreetBuilder::kRoadNear - 0.3f})
      Part(scene, board, "Post", Vec3(x, 1.45f, 0), Vec3(0.16f, 2.9f, 0.16f), {0.35f, 0.36f, 0.38f}, "cylinder");
    const float span = StreetBuilder::kRoadNear - StreetBuilder::kRoadFar - 0.6f;
    for (int i = 0; i < 8; ++i)
      Part(scene, board, "Stripe", Vec3(StreetBuilder::kRoadFar + 0.3f + span * (static_cast<float>(i) + 0.5f) / 8, 2.6f, 0),
           Vec3(span / 8, 0.6f, 0.08f), i % 2 ? Color(0.95f, 0.95f, 0.92f) : Color(0.86f, 0.16f, 0.12f), "box", {0, 0, 0, 1},
           i == 0);
    Object* deadEnd = Group(scene, end, "Dead End Sign", Vec3(StreetBuilder::kRoadNear + 0.6f, 0, bz - sign * 0.6f));
    Part(scene, deadEnd, "Pole", Vec3(0, 1.1f, 0), Vec3(0.08f, 2.2f, 0.08f), {0.4f, 0.42f, 0.44f}, "cylinder");
    Part(scene, deadEnd, "Board", Vec3(0, 2.2f, 0), Vec3(0.06f, 0.7f, 0.7f), {0.14f, 0.32f, 0.7f});
    Part(scene, deadEnd, "Bar", Vec3(-0.04f, 2.2f, 0), Vec3(0.02f, 0.5f, 0.14f), {0.95f, 0.95f, 0.95f}, "box", {0, 0, 0, 1}, false);
  }

  // A special-boss level's yard: brick walls with an open gate across the street just beyond
  // the fixed bounds, the yard's floor and litter scattered on it.
  void Yard(float leftZ, float rightZ) {
    Object* yard = Group(scene, root, "Yard");
    const Color brick = Darker(d._walls[1], 0.85f);
    for (int sign : {1, -1}) {
      const float z = sign > 0 ? leftZ : rightZ;
      Object* wall = Group(scene, yard, sign > 0 ? "Left Wall" : "Right Wall", Vec3(0, 0, z));
      // Solid wall behind the blocks' line and across the far pavement, a gate over the road,
      // and a stub on the near pavement.
      Part(scene, wall, "Far Wall", Vec3((StreetBuilder::kBlockFront - 14 + StreetBuilder::kRoadFar) / 2, 2.0f, 0),
           Vec3(StreetBuilder::kRoadFar - StreetBuilder::kBlockFront + 14, 4.0f, 0.4f), brick);
      Part(scene, wall, "Near Wall", Vec3(StreetBuilder::kRoadNear + 1.5f, 2.0f, 0), Vec3(3.0f, 4.0f, 0.4f), brick);
      for (float x : {StreetBuilder::kRoadFar, StreetBuilder::kRoadNear}) {
        Part(scene, wall, "Gate Post", Vec3(x, 2.4f, 0), Vec3(0.6f, 4.8f, 0.6f), d._trim);
        Part(scene, wall, "Post Lamp", Vec3(x, 4.95f, 0), Vec3(0.35f, 0.35f, 0.35f), d._lit, "sphere", d._lit, false);
      }
      Part(scene, wall, "Lintel", Vec3(0, 4.6f, 0), Vec3(StreetBuilder::kRoadNear - StreetBuilder::kRoadFar, 0.5f, 0.5f),
           d._accent[0]);
      // The gate's leaves stand folded back against the wall, open for whoever comes in.
      for (float x : {StreetBuilder::kRoadFar + 0.4f, StreetBuilder::kRoadNear - 0.4f})
        Part(scene, wall, "Gate Leaf", Vec3(x, 1.4f, -sign * 1.1f), Vec3(0.08f, 2.6f, 2.0f), Darker(d._trim, 0.5f));
      Part(scene, wall, "Coping", Vec3((StreetBuilder::kBlockFront - 14 + StreetBuilder::kRoadFar) / 2, 4.05f, 0),
           Vec3(StreetBuilder::kRoadFar - StreetBuilder::kBlockFront + 14, 0.14f, 0.55f), d._trim, "box", {0, 0, 0, 1},
           false);
    }
    // The yard's concrete, a shade off the road, and its markings.
    Part(scene, yard, "Yard Floor", Vec3(0, 0.005f, (leftZ + rightZ) / 2),
         Vec3(StreetBuilder::kRoadNear - StreetBuilder::kRoadFar, 0.01f, rightZ - leftZ), Darker(d._road, 1.18f), "box",
         {0, 0, 0, 1}, false);
    for (float x : {-3.2f, 3.2f})
      Part(scene, yard, "Yard Line", Vec3(x, 0.015f, (leftZ + rightZ) / 2), Vec3(0.12f, 0.01f, rightZ - leftZ - 0.6f),
           {0.9f, 0.78f, 0.2f}, "box", {0, 0, 0, 1}, false);
    // Litter over the yard, scattered on the target generator's spiral.
    Object* litter = Group(scene, root, "Litter");
    Object* templates = scene.CreateObject("Litter Kit");
    Object* stain = Part(scene, templates, "Oil Stain", Vec3(0), Vec3(0.9f, 0.01f, 0.6f), Darker(d._road, 0.6f), "sphere",
                         {0, 0, 0, 1}, false);
    Object* paper = Part(scene, templates, "Paper", Vec3(0), Vec3(0.3f, 0.01f, 0.4f), {0.9f, 0.88f, 0.8f}, "box",
                         {0, 0, 0, 1}, false);
    Object* can = Part(scene, templates, "Can", Vec3(0), Vec3(0.1f, 0.16f, 0.1f), d._accent[1], "cylinder", {0, 0, 0, 1}, false);
    templates->SetActive(false);
    RoomPreset scatter;
    auto flat = [](Object* t, glm::ivec2 amount, float spacing, float lift) {
      Decoration dec;
      dec._template = t;
      dec._amountRange = amount;
      dec._spacingBuffer = spacing;
      dec._randomRotation = 180;
      dec._scaleRange = {0.7f, 1.4f};
      dec._positionOffset = Vec3(0, lift, 0);
      return dec;
    };
    scatter._floorDecorations = {flat(stain, {3, 6}, 1.5f, 0.012f), flat(paper, {6, 10}, 0.6f, 0.02f),
                                 flat(can, {2, 5}, 0.6f, 0.08f)};
    Object* centre = Group(scene, litter, "Spiral", Vec3(0, 0, (leftZ + rightZ) / 2));
    TargetGenerator target{*centre, resources, random};
    target._preset = &scatter;
    target._radius = 4.8f;
    target._objectDensity = 300;
    target._seed = e._level;
    target.Generate();
    templates->Destroy();
  }

  void Ground(float from, float to) {
    Object* ground = Group(scene, root, "Ground");
    const float length = to - from, mid = (from + to) / 2;
    const float roadWidth = StreetBuilder::kRoadNear - StreetBuilder::kRoadFar;
    Solid(scene, ground, "Road", Vec3((StreetBuilder::kRoadFar + StreetBuilder::kRoadNear) / 2, -0.5f, mid),
          Vec3(roadWidth, 1, length), d._road);
    const float farWidth = StreetBuilder::kRoadFar - (StreetBuilder::kBlockFront - 2 * T);
    Solid(scene, ground, "Pavement Far",
          Vec3(StreetBuilder::kRoadFar - farWidth / 2, StreetBuilder::kFarKerbTop - 0.6f, mid),
          Vec3(farWidth, 1.2f, length), d._pavement);
    // Wide enough to pass under the camera, so the bottom of the picture never shows past it.
    Solid(scene, ground, "Pavement Near", Vec3(StreetBuilder::kRoadNear + 10, StreetBuilder::kNearKerbTop - 0.6f, mid),
          Vec3(20, 1.2f, length), Darker(d._pavement, 0.82f));
    Part(scene, ground, "Kerb Far", Vec3(StreetBuilder::kRoadFar + 0.1f, StreetBuilder::kFarKerbTop - 0.05f, mid),
         Vec3(0.22f, 0.12f, length), Darker(d._pavement, 1.12f), "box", {0, 0, 0, 1}, false);
    Part(scene, ground, "Kerb Near", Vec3(StreetBuilder::kRoadNear - 0.1f, StreetBuilder::kNearKerbTop - 0.05f, mid),
         Vec3(0.22f, 0.12f, length), Darker(d._pavement, 1.12f), "box", {0, 0, 0, 1}, false);
    for (float z = std::ceil(from / 6) * 6; z < to; z += 6)
      Part(scene, ground, "Lane Mark", Vec3(0, 0.01f, z), Vec3(0.25f, 0.02f, 2.2f), {0.92f, 0.86f, 0.45f}, "box",
           {0, 0, 0, 1}, false);
    // The pavement's slabs, every few steps a joint.
    for (float z = std::ceil(from / 3) * 3; z < to; z += 3)
      Part(scene, ground, "Joint", Vec3((StreetBuilder::kRoadFar + StreetBuilder::kBlockFront) / 2, StreetBuilder::kFarKerbTop + 0.003f, z),
           Vec3(StreetBuilder::kRoadFar - StreetBuilder::kBlockFront, 0.01f, 0.06f), Darker(d._pavement, 0.85f), "box",
           {0, 0, 0, 1}, false);
    for (float z = std::ceil(from / 3) * 3; z < to; z += 3)
      Part(scene, ground, "Joint", Vec3(StreetBuilder::kRoadNear + 3, StreetBuilder::kNearKerbTop + 0.003f, z),
           Vec3(6, 0.01f, 0.06f), Darker(d._pavement, 0.7f), "box", {0, 0, 0, 1}, false);
  }

  // --- props ---------------------------------------------------------------------------------

  void Lamp(Object* parent, float z) {
    Object* lamp = Group(scene, parent, "Street Lamp", Vec3(StreetBuilder::kRoadFar - 0.45f, StreetBuilder::kFarKerbTop, z));
    Part(scene, lamp, "Post", Vec3(0, 2.2f, 0), Vec3(0.14f, 4.4f, 0.14f), {0.2f, 0.22f, 0.25f}, "cylinder");
    Part(scene, lamp, "Arm", Vec3(0.45f, 4.35f, 0), Vec3(0.9f, 0.1f, 0.12f), {0.2f, 0.22f, 0.25f});
    Part(scene, lamp, "Lamp", Vec3(0.85f, 4.23f, 0), Vec3(0.32f, 0.22f, 0.32f), {1, 0.95f, 0.75f}, "sphere",
         {0.6f, 0.55f, 0.3f, 1}, false);
  }

  void Car(Object* parent, float z) {
    static const std::array<Color, 6> paints{{{0.75f, 0.16f, 0.14f}, {0.16f, 0.34f, 0.66f}, {0.9f, 0.9f, 0.88f},
                                              {0.2f, 0.2f, 0.22f}, {0.9f, 0.7f, 0.16f}, {0.3f, 0.55f, 0.4f}}};
    const Color paint = paints[static_cast<std::size_t>(random.Range(0, 6))];
    Object* car = Group(scene, parent, "Parked Car", Vec3(StreetBuilder::kRoadFar + 1.05f, 0, z));
    Part(scene, car, "Body", Vec3(0, 0.62f, 0), Vec3(1.7f, 0.62f, 4.0f), paint, "roundedBox");
    Part(scene, car, "Cabin", Vec3(0, 1.17f, -0.2f), Vec3(1.5f, 0.55f, 2.1f), Darker(paint, 0.85f), "roundedBox");
    Part(scene, car, "Windows", Vec3(0.02f, 1.19f, -0.2f), Vec3(1.52f, 0.36f, 1.9f), {0.2f, 0.26f, 0.32f}, "box", {0, 0, 0, 1}, false);
    for (float wz : {-1.3f, 1.3f})
      for (float wx : {-0.8f, 0.8f})
        Part(scene, car, "Wheel", Vec3(wx, 0.34f, wz), Vec3(0.68f, 0.24f, 0.68f), {0.1f, 0.1f, 0.11f}, "cylinder")
            ->SetLocalEulerAngles(Vec3(0, 0, 90));
    for (float lz : {-2.0f, 2.0f})
      Part(scene, car, lz > 0 ? "Headlights" : "Taillights", Vec3(0, 0.7f, lz), Vec3(1.3f, 0.14f, 0.04f),
           lz > 0 ? Color(1, 0.95f, 0.8f) : Color(0.8f, 0.1f, 0.1f), "box", {0, 0, 0, 1}, false);
  }

  void PavementProp(Object* parent, Prop prop, float z) {
    const float back = StreetBuilder::kBlockFront + 0.55f, kerb = StreetBuilder::kRoadFar - 0.5f;
    const float y = StreetBuilder::kFarKerbTop;
    switch (prop) {
      case Bench: {
        Object* o = Group(scene, parent, "Bench", Vec3(back + 0.1f, y, z));
        Part(scene, o, "Seat", Vec3(0, 0.45f, 0), Vec3(0.5f, 0.08f, 1.8f), {0.55f, 0.36f, 0.2f});
        Part(scene, o, "Back", Vec3(-0.22f, 0.8f, 0), Vec3(0.06f, 0.5f, 1.8f), {0.55f, 0.36f, 0.2f});
        for (float lz : {-0.75f, 0.75f})
          Part(scene, o, "Leg", Vec3(0, 0.22f, lz), Vec3(0.45f, 0.44f, 0.08f), {0.2f, 0.2f, 0.22f}, "box", {0, 0, 0, 1}, false);
        break;
      }
      case Bin: {
        Object* o = Group(scene, parent, "Litter Bin", Vec3(kerb + 0.1f, y, z));
        Part(scene, o, "Bin", Vec3(0, 0.45f, 0), Vec3(0.5f, 0.9f, 0.5f), {0.2f, 0.36f, 0.24f}, "cylinder");
        Part(scene, o, "Lid", Vec3(0, 0.93f, 0), Vec3(0.56f, 0.06f, 0.56f), {0.16f, 0.18f, 0.18f}, "cylinder", {0, 0, 0, 1}, false);
        break;
      }
      case Hydrant: {
        Object* o = Group(scene, parent, "Hydrant", Vec3(kerb, y, z));
        Part(scene, o, "Body", Vec3(0, 0.35f, 0), Vec3(0.28f, 0.7f, 0.28f), {0.82f, 0.14f, 0.1f}, "capsule");
        Part(scene, o, "Nozzles", Vec3(0, 0.45f, 0), Vec3(0.46f, 0.1f, 0.1f), {0.82f, 0.14f, 0.1f}, "box", {0, 0, 0, 1}, false);
        break;
      }
      case Tree: {
        Object* o = Group(scene, parent, "Tree", Vec3(kerb - 0.3f, y, z));
        Part(scene, o, "Planter", Vec3(0, 0.25f, 0), Vec3(1.0f, 0.5f, 1.0f), {0.5f, 0.48f, 0.44f});
        Part(scene, o, "Trunk", Vec3(0, 1.4f, 0), Vec3(0.2f, 2.0f, 0.2f), {0.4f, 0.28f, 0.18f}, "cylinder");
        Part(scene, o, "Crown", Vec3(0, 3.0f, 0), Vec3(2.0f, 1.8f, 2.0f), {0.26f, 0.5f, 0.24f}, "sphere");
        break;
      }
      case Crate: {
        Object* o = Group(scene, parent, "Crates", Vec3(back + 0.3f, y, z));
        Part(scene, o, "Crate", Vec3(0, 0.4f, 0), Vec3(0.8f, 0.8f, 0.8f), {0.62f, 0.46f, 0.26f});
        Part(scene, o, "Crate", Vec3(0.05f, 1.1f, 0.1f), Vec3(0.6f, 0.6f, 0.6f), {0.58f, 0.42f, 0.24f})
            ->SetLocalEulerAngles(Vec3(0, 20, 0));
        Part(scene, o, "Pallet", Vec3(0, 0.06f, 0.95f), Vec3(1.0f, 0.12f, 1.0f), {0.5f, 0.38f, 0.22f}, "box", {0, 0, 0, 1}, false);
        break;
      }
      case Barrel: {
        Object* o = Group(scene, parent, "Drums", Vec3(back + 0.3f, y, z));
        for (float dz : {-0.35f, 0.35f})
          Part(scene, o, "Drum", Vec3(0, 0.5f, dz), Vec3(0.62f, 1.0f, 0.62f), dz < 0 ? d._accent[0] : Darker(d._accent[2], 0.8f),
               "cylinder");
        break;
      }
      case Fence: {
        Object* o = Group(scene, parent, "Fence", Vec3(back - 0.2f, y, z));
        for (float pz = -2.0f; pz <= 2.01f; pz += 1.0f)
          Part(scene, o, "Post", Vec3(0, 0.9f, pz), Vec3(0.08f, 1.8f, 0.08f), {0.5f, 0.52f, 0.54f}, "cylinder", {0, 0, 0, 1}, false);
        Part(scene, o, "Rail", Vec3(0, 1.75f, 0), Vec3(0.06f, 0.06f, 4.0f), {0.5f, 0.52f, 0.54f}, "box", {0, 0, 0, 1}, false);
        Part(scene, o, "Mesh", Vec3(0, 0.9f, 0), Vec3(0.02f, 1.6f, 4.0f), {0.42f, 0.44f, 0.46f}, "box", {0, 0, 0, 1}, false);
        break;
      }
      case Newsbox: {
        Object* o = Group(scene, parent, "News Box", Vec3(back + 0.2f, y, z));
        Part(scene, o, "Box", Vec3(0, 0.55f, 0), Vec3(0.5f, 1.1f, 0.5f), d._accent[1]);
        Part(scene, o, "Window", Vec3(0.26f, 0.75f, 0), Vec3(0.02f, 0.3f, 0.36f), {0.85f, 0.85f, 0.8f}, "box", {0, 0, 0, 1}, false);
        break;
      }
      case PropCount: break;
    }
  }

  // Lamps at the district's spacing, cars parked at the far kerb, and between them a mix of
  // pavement props drawn by the district's weights.
  void Props(float from, float to) {
    Object* props = Group(scene, root, "Props");
    for (float z = from + d._lampSpacing / 2; z < to; z += d._lampSpacing) Lamp(props, z);
    int total = 0;
    for (int w : d._props) total += w;
    for (float z = from + 2.5f; z < to - 2.0f; z += random.Range(3.5f, 6.5f)) {
      if (std::fmod(z - from, d._lampSpacing) < 0.8f) continue;  // keep clear of the lamps
      int r = random.Range(0, total);
      for (int p = 0; p < PropCount; ++p) {
        r -= d._props[static_cast<std::size_t>(p)];
        if (r < 0) {
          PavementProp(props, static_cast<Prop>(p), z);
          break;
        }
      }
    }
    // Cars each in a stretch of their own, so no two overlap.
    const int cars = std::max(1, static_cast<int>(std::round(static_cast<float>(d._cars) * (to - from) / 40.0f)));
    const float stretch = (to - from - 4) / static_cast<float>(cars);
    for (int i = 0; i < cars; ++i)
      if (stretch > 5) Car(props, from + 2 + stretch * (static_cast<float>(i) + 0.5f) + random.Range(-0.25f, 0.25f) * (stretch - 5));
    // In front of the fight only what stays below the fighters' soles in the picture: drains
    // and a band of darker paving flush with the ground, short bollards far out on the near
    // pavement.
    for (float z = std::ceil(from / 9) * 9 + 4; z < to; z += 9)
      Part(scene, props, "Drain", Vec3(StreetBuilder::kRoadNear - 0.45f, 0.006f, z), Vec3(0.5f, 0.01f, 0.9f),
           {0.16f, 0.16f, 0.17f}, "box", {0, 0, 0, 1}, false);
    Part(scene, props, "Near Line", Vec3(StreetBuilder::kRoadNear + 1.2f, StreetBuilder::kNearKerbTop + 0.004f, (from + to) / 2),
         Vec3(0.3f, 0.01f, to - from), Darker(d._pavement, 0.62f), "box", {0, 0, 0, 1}, false);
    for (float z = std::ceil(from / 5) * 5; z < to; z += 5) {
      Object* post = Group(scene, props, "Bollard", Vec3(StreetBuilder::kRoadNear + 3.8f, StreetBuilder::kNearKerbTop, z));
      Part(scene, post, "Post", Vec3(0, 0.25f, 0), Vec3(0.22f, 0.5f, 0.22f), Darker(d._trim, 0.55f), "cylinder");
      Part(scene, post, "Band", Vec3(0, 0.4f, 0), Vec3(0.24f, 0.06f, 0.24f), d._accent[0], "cylinder", {0, 0, 0, 1}, false);
    }
  }

  // Far blocks of the city behind the row, pale with distance: what shows above the roofs.
  void Skyline(float from, float to) {
    Object* sky = Group(scene, root, "Skyline");
    for (float z = from; z < to;) {
      const float w = random.Range(6.0f, 14.0f), h = random.Range(14.0f, 34.0f) + 3.0f * static_cast<float>(d._maxStoreys);
      const float x = StreetBuilder::kBlockFront - 26 - random.Range(0.0f, 14.0f);
      const float shade = random.Range(0.88f, 1.06f);
      Part(scene, sky, "Tower", Vec3(x, h / 2, z + w / 2), Vec3(8, h, w), Darker(d._skyline, shade), "box",
           d._neon ? Color(d._skyline.r * 0.25f, d._skyline.g * 0.2f, d._skyline.b * 0.3f, 1) : Color(0, 0, 0, 1), false);
      z += w * random.Range(0.7f, 1.0f);
    }
  }
};

}  // namespace

Object* StreetBuilder::Build(const StreetExtent& e) {
  engine::Random& random = _runtime.GetRandom();
  random.Seed(static_cast<std::uint64_t>(e._level) * 7919u);
  const District& d = DistrictOf(e._level);
  Kit kit = MakeKit(_scene, d);
  Object* root = _scene.CreateObject("Street" + std::to_string(e._level));
  Builder b{_runtime, _scene, _resources, random, e, d, kit, root};
  const float left = LeftEnd(e), right = RightEnd(e);
  // The yard's street runs on beyond its walls, so the city shows over them.
  const float reach = e._specialBossScene ? 30.0f : 0.0f;
  const float from = std::min(left - 6, e._startPoint - 30) - reach / 2, to = std::max(right + 6, e._endPoint + 30) + reach / 2;
  // Enemies come in from beyond the view's edges (bosses up to 10 beyond it), so behind the
  // buildings that close a street the ground goes on far enough to carry them in; it is never
  // in the picture.
  b.Ground(e._specialBossScene ? from : left - kSpawnReach, e._specialBossScene ? to : right + kSpawnReach);
  b.Blocks(e._specialBossScene ? from : left - T, e._specialBossScene ? to : right + T);
  if (e._specialBossScene) {
    b.Yard(left, right);
  } else {
    b.Closing(left, 1);
    b.Closing(right, -1);
  }
  b.Props(e._specialBossScene ? right + 1 : left + 1.5f, e._specialBossScene ? right + 12 : right - 1.5f);
  if (e._specialBossScene) b.Props(left - 12, left - 1);
  b.Skyline(from - 30, to + 30);
  kit._root->Destroy();
  _scene.FlushRemovals();
  return root;
}

}  // namespace game
