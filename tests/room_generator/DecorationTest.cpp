// Room decoration: the spots made on placed tiles, the scatter of decorations over them (counts,
// height band, spacing, seeds), the pause before decoration, and the target generator's spiral.
#include "room_generator/BoxPreset.h"
#include "room_generator/RoomGenerator.h"
#include "room_generator/TargetGenerator.h"
#include "room_generator/Tools.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/time/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace game;
using engine::Object;
using engine::Vec3;

namespace {

// The members are built in the order written, so the runtime must come before the scene, and the
// scene and its owner object before the generator that works on them. Destruction runs backwards:
// the generator goes first, while its owner and resources still exist.
struct DecorFixture : ::testing::Test {
  engine::Runtime runtime;
  engine::Scene scene{runtime};
  engine::Resources resources{"/nonexistent-content"};
  Object* owner = scene.CreateObject("Generator");
  BoxPreset boxes = BoxPreset::Make(scene, 5.0f);
  RoomGenerator gen{*owner, resources, runtime.GetRandom()};
  // This and the lamp must stay below boxes, because MakeTemplate hangs the new object under
  // boxes._templates.
  Object* plant = MakeTemplate("Plant");
  Object* lamp = MakeTemplate("Lamp");

  // Each test starts with decoration allowed on the first tile of every kind, and a test that
  // wants a kind left bare switches it off again. The floor's random turn is zero, so that floor
  // tiles lie the same way whatever the seed.
  DecorFixture() {
    RoomPreset& p = boxes._preset;
    p._wallTiles[0]._allowDecor = true;
    p._floorTiles[0]._allowDecor = true;
    p._floorTiles[0]._randomRotation = 0;
    p._roofTiles[0]._allowDecor = true;
    p._doorTiles[0]._allowDecor = true;
    p._windowTiles[0]._allowDecor = true;
  }
  Object* MakeTemplate(const char* name) {
    Object* t = scene.CreateObject(name, boxes._templates);
    t->AddComponent<engine::MeshRenderer>()->_size = Vec3(0.3f);
    return t;
  }
  // The default band of -100 to 100 is far wider than these rooms are high, so height rules
  // nothing out unless a test passes its own band. Equal ends ask for exactly that count, while
  // {2, 5} gives 2, 3 or 4.
  static Decoration Of(const Object* t, int from, int to, float spacing = 0, engine::Vec2 band = {-100, 100}) {
    Decoration d;
    d._template = t;
    d._amountRange = {from, to};
    d._spacingBuffer = spacing;
    d._verticalRange = band;
    return d;
  }
  // The three seeds are kept apart (1, 101 and 201 by default), so a pass that read the wrong one
  // would show. The reference points into gen._levels and may dangle once another level is pushed,
  // so use it at once or go through gen._levels[i].
  Level& AddLevel(int height, int seed = 1) {
    Level level;
    level._preset = &boxes._preset;
    level._levelHeight = height;
    level._roomSeed = seed;
    level._decorSeed = seed + 100;
    level._characterSeed = seed + 200;
    gen._levels.push_back(level);
    return gen._levels.back();
  }
  // Builds the room and lets the pause before decoration pass.
  void Build() {
    gen.GenerateRoom();
    // GenerateRoom leaves the decoration waiting, and one frame is enough to carry it out. Without
    // this line the room would have its tiles and no decorations.
    runtime.Frame(scene, 1.0 / 60);
  }
  // Copies are recognised by the name they share with their template. Two decorations made from
  // one template are therefore counted together, as happens when plants serve both as floor
  // decorations and as characters.
  std::vector<Object*> Placed(const Object* t) const {
    std::vector<Object*> found;
    for (Object* o : gen.Tiles())
      if (o->Name() == t->Name()) found.push_back(o);
    return found;
  }
  // The pointers lead into the generator's own list, so they are to be used before the next Build
  // replaces it.
  std::vector<const DecoratorPoint*> Spots(PointType type) const {
    std::vector<const DecoratorPoint*> found;
    for (const DecoratorPoint& p : gen.DecoratorPoints())
      if (p._pointType == type) found.push_back(&p);
    return found;
  }
};

// -- Spots --------------------------------------------------------------------------------

TEST_F(DecorFixture, WallSpotsStandInFrontOfEachWallAndNeverOnACornerEdge) {
  AddLevel(1);
  Build();
  const auto box = gen.LevelBounds()[0];
  const auto walls = Spots(PointType::Wall);
  // 8 wall tiles of 5 columns by 6 rows; the four whose anchor is a corner lose that column.
  EXPECT_EQ(walls.size(), 8u * 30u - 4u * 6u);
  for (const DecoratorPoint* s : walls) {
    // The distance to the nearer side is taken on each axis, and the smaller of the two tells
    // which wall the spot belongs to. In a box from -5 to 5, a spot at x 4.8 and z 1 gives toX 0.2
    // and toZ 4, so it stands before the wall at x = 5.
    const float toX = std::min(std::abs(s->_point.x - box._min.x), std::abs(s->_point.x - box._max.x));
    const float toZ = std::min(std::abs(s->_point.z - box._min.z), std::abs(s->_point.z - box._max.z));
    EXPECT_NEAR(std::min(toX, toZ), gen._wallDecorationOffset, 1e-4f) << "0.2 inside the wall's face";
    // A column on a corner edge would have one of the two distances at zero, which puts it in the
    // plane of the neighbouring wall.
    EXPECT_FALSE(toX < 1e-3f || toZ < 1e-3f) << "a spot on the room's side itself";
    EXPECT_GE(s->_point.y, box._min.y - 1e-4f);
    EXPECT_LE(s->_point.y, box._max.y + 1e-4f);
    EXPECT_FALSE(s->_occupied);
  }
}

TEST_F(DecorFixture, FloorAndRoofSpotsKeepTheSafeStripFree) {
  // Unequal sides make a mix-up of x and z show. The room is 10 wide in x, so its spots must lie
  // between -4.1 and 4.1 there.
  gen.SetGridSize(2, 3);
  AddLevel(1);
  Build();
  const auto box = gen.LevelBounds()[0];
  for (PointType type : {PointType::Floor, PointType::Roof}) {
    const auto spots = Spots(type);
    ASSERT_FALSE(spots.empty());
    for (const DecoratorPoint* s : spots) {
      EXPECT_GE(s->_point.x, box._min.x + 0.9f);
      EXPECT_LE(s->_point.x, box._max.x - 0.9f);
      EXPECT_GE(s->_point.z, box._min.z + 0.9f);
      EXPECT_LE(s->_point.z, box._max.z - 0.9f);
      // Floor spots lie on the bottom plane of the storey's box and roof spots on its top plane,
      // with no gap like the one wall spots keep.
      EXPECT_FLOAT_EQ(s->_point.y, type == PointType::Floor ? box._min.y : box._max.y);
    }
  }
}

TEST_F(DecorFixture, TilesWithoutDecorAllowedMakeNoSpots) {
  boxes._preset._wallTiles[0]._allowDecor = false;
  boxes._preset._roofTiles[0]._allowDecor = false;
  // The door takes the place of a wall tile but makes its spots by its own _allowDecor, so they
  // appear although walls are switched off.
  AddLevel(1)._numDoors = 1;
  Build();
  EXPECT_TRUE(Spots(PointType::Wall).empty());
  EXPECT_TRUE(Spots(PointType::Roof).empty());
  const std::size_t door = Spots(PointType::Door).size();
  EXPECT_TRUE(door == 30u || door == 24u) << door << " spots: 5 by 6, less a column on a corner edge";
  EXPECT_FALSE(Spots(PointType::Floor).empty());
}

// -- Scatter ------------------------------------------------------------------------------

struct AmountCase {
  int from, to;
  std::set<int> counts;  // every count seen over the seeds, and nothing else
};

class Amounts : public DecorFixture, public ::testing::WithParamInterface<AmountCase> {};

// Only the decoration seed changes from round to round. Thirty seeds are plenty for a range of
// three counts to show each of them, and comparing whole sets also catches a count that should not
// occur.
TEST_P(Amounts, CountComesFromTheRangeWithItsUpperEndLeftOut) {
  const AmountCase c = GetParam();
  boxes._preset._floorDecorations.push_back(Of(plant, c.from, c.to));
  AddLevel(1);
  std::set<int> seen;
  for (int seed = 0; seed < 30; ++seed) {
    gen.SetDecorSeed(0, seed);
    Build();
    seen.insert(static_cast<int>(Placed(plant).size()));
  }
  EXPECT_EQ(seen, c.counts);
}

// The range {0, 1} can only give 0 because its upper end is left out, while {3, 3} is not empty
// but means exactly 3.
INSTANTIATE_TEST_SUITE_P(Ranges, Amounts,
                         ::testing::Values(AmountCase{0, 1, {0}}, AmountCase{3, 3, {3}}, AmountCase{2, 5, {2, 3, 4}}));

TEST_F(DecorFixture, DecorationsSitOnlyOnFreeSpotsOfTheirKindAndTakeThem) {
  gen.SetGridSize(3, 2);
  boxes._preset._wallDecorations.push_back(Of(lamp, 12, 12));
  boxes._preset._floorDecorations.push_back(Of(plant, 8, 8));
  boxes._preset._characters.push_back(Of(plant, 5, 5));
  AddLevel(2)._numDoors = 2;
  gen._levels[0]._numWindows = 2;
  Build();
  // Only an occupied spot is accepted, so a decoration standing on a spot that was never marked as
  // taken yields null and fails the assertion below.
  auto spotAt = [&](const Vec3& p) -> const DecoratorPoint* {
    for (const DecoratorPoint& s : gen.DecoratorPoints())
      if (glm::distance(s._point, p) < 1e-4f && s._occupied) return &s;
    return nullptr;
  };
  ASSERT_EQ(Placed(lamp).size(), 12u);
  ASSERT_EQ(Placed(plant).size(), 13u);  // floor decorations and characters share the floor spots
  // Spots are collected by address. 12 lamps, 8 floor plants and 5 characters must give 25
  // different ones, and a spot used twice would leave the set smaller.
  std::set<const DecoratorPoint*> used;
  for (Object* o : Placed(lamp)) {
    const DecoratorPoint* s = spotAt(o->Position());
    ASSERT_NE(s, nullptr) << "a lamp off any wall spot";
    EXPECT_EQ(s->_pointType, PointType::Wall);
    EXPECT_EQ(o->Parent(), gen.Parent());
    used.insert(s);
  }
  for (Object* o : Placed(plant)) {
    const DecoratorPoint* s = spotAt(o->Position());
    ASSERT_NE(s, nullptr) << "a plant off any floor spot";
    EXPECT_EQ(s->_pointType, PointType::Floor);
    used.insert(s);
  }
  EXPECT_EQ(used.size(), 25u) << "two decorations on one spot";
  // Nothing in this preset is meant for doors or windows, so their spots must stay free even
  // though they stand among the wall spots the lamps draw from.
  for (PointType t : {PointType::Door, PointType::Window})
    for (const DecoratorPoint* s : Spots(t)) EXPECT_FALSE(s->_occupied);
}

TEST_F(DecorFixture, WallDecorationTakesTheWallsTurnAndItsOwnOffsets) {
  Decoration sign = Of(lamp, 40, 40);
  sign._rotationOffset = Vec3(0, 180, 0);    // facing out of the room
  // The offset follows the decoration's own turn. A wall spot stands 0.2 inside, at 4.8 from the
  // centre, and 0.4 forward after the half turn leads outward to 5.2, which is the 5.0 + 0.2
  // checked below.
  sign._positionOffset = Vec3(0, 0, 0.4f);   // forward, now outward: through the wall to its outer face
  boxes._preset._wallDecorations.push_back(sign);
  AddLevel(1);
  Build();
  const auto box = gen.LevelBounds()[0];
  const Vec3 centre = (box._min + box._max) * 0.5f;
  ASSERT_EQ(Placed(lamp).size(), 40u);
  for (Object* o : Placed(lamp)) {
    const Vec3 out = o->Position() - centre;
    // The larger part of the way from the centre names the wall. A sign is 5.2 out on its own
    // wall's axis and less than 5 along the wall, so the two cannot be confused.
    const Vec3 outward = std::abs(out.x) > std::abs(out.z) ? Vec3(out.x > 0 ? 1 : -1, 0, 0) : Vec3(0, 0, out.z > 0 ? 1 : -1);
    EXPECT_NEAR(glm::dot(o->Forward(), outward), 1.0f, 1e-4f) << "faces out of the room";
    const float face = std::abs(glm::dot(out, outward));
    EXPECT_NEAR(face, 5.0f + 0.2f, 1e-3f) << "0.2 outside the wall";
  }
}

TEST_F(DecorFixture, SpacingWithdrawsEverySpotWithinTheBufferOfAUsedOne) {
  AddLevel(1);
  Build();
  // Spots of neighbouring tiles can fall on the same place, so places are counted rather than
  // spots. Height is left out because all floor spots of a single storey share it.
  std::set<std::tuple<float, float>> distinct;
  for (const DecoratorPoint* s : Spots(PointType::Floor)) distinct.insert({s->_point.x, s->_point.z});

  // Asking for 500 is more than the floor can take, so the scatter stops only when no free spot is
  // left, and the number placed shows how many spots the buffer allowed.
  boxes._preset._floorDecorations = {Of(plant, 500, 500, 0.0f)};
  Build();
  EXPECT_EQ(Placed(plant).size(), distinct.size()) << "a zero buffer withdraws only spots at the same place";

  boxes._preset._floorDecorations = {Of(plant, 500, 500, 1.5f)};
  Build();
  const auto placed = Placed(plant);
  // This guards the pair loop, which would pass without checking anything if one decoration or
  // none had been placed.
  ASSERT_GT(placed.size(), 4u);
  for (std::size_t i = 0; i < placed.size(); ++i)
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_GT(glm::distance(placed[i]->Position(), placed[j]->Position()), 1.5f);
}

struct BandCase {
  engine::Vec2 band;
  bool placesOnUpperStorey;
};

class HeightBand : public DecorFixture, public ::testing::WithParamInterface<BandCase> {};

// The band is in world heights: a band near the ground admits nothing on a storey 5 up.
TEST_P(HeightBand, AdmitsOnlySpotsWhoseOwnHeightLiesInIt) {
  const BandCase c = GetParam();
  boxes._preset._wallDecorations.push_back(Of(lamp, 3, 3, 0, c.band));
  // Both storeys share the preset, so each tries to place its own 3 lamps. The first reaches from
  // 0 to 5 and the second from 5 to 10.
  AddLevel(1);
  AddLevel(1);
  Build();
  int upper = 0;
  for (Object* o : Placed(lamp)) {
    EXPECT_GE(o->Position().y, c.band.x - 1e-4f);
    EXPECT_LE(o->Position().y, c.band.y + 1e-4f);
    // The comparison adds 0 or 1. A lamp at exactly 5, the line between the storeys, counts as
    // upper.
    upper += o->Position().y >= 5.0f - 1e-4f;
  }
  EXPECT_EQ(upper > 0, c.placesOnUpperStorey);
}

// The band {5, 5} admits a single height, which shows that both of its ends belong to it.
INSTANTIATE_TEST_SUITE_P(Bands, HeightBand,
                         ::testing::Values(BandCase{{0, 2}, false}, BandCase{{6, 8}, true}, BandCase{{5, 5}, true}));

TEST_F(DecorFixture, SameSeedsGiveTheSameDecorationAndEachSeedMovesOnlyItsOwnPass) {
  Decoration turned = Of(plant, 6, 6);
  // A random turn and a random size make each pose depend on more draws than the choice of spot
  // alone, so a draw out of step shows up.
  turned._randomRotation = 180;
  turned._scaleRange = {0.5f, 1.5f};
  boxes._preset._floorDecorations.push_back(turned);
  boxes._preset._characters.push_back(Of(lamp, 3, 3));
  gen.SetGridSize(3, 3);
  AddLevel(1);
  // Poses are joined in the order of the generator's tile list, so equal strings mean the same
  // decorations in the same order, to six decimals.
  auto poses = [&](const Object* t) {
    std::string out;
    for (Object* o : Placed(t)) {
      const Vec3 p = o->Position(), e = o->EulerAngles(), s = o->LocalScale();
      out += std::to_string(p.x) + "," + std::to_string(p.z) + "," + std::to_string(e.y) + "," + std::to_string(s.x) + ";";
    }
    return out;
  };
  Build();
  const std::string plants = poses(plant), people = poses(lamp);
  Build();
  EXPECT_EQ(poses(plant), plants);
  EXPECT_EQ(poses(lamp), people);
  gen.SetCharacterSeed(0, 77);
  Build();
  EXPECT_EQ(poses(plant), plants);
  EXPECT_NE(poses(lamp), people);
  gen.SetDecorSeed(0, 77);
  Build();
  // The lamps are not compared here. Characters share the floor spots with the plants, so plants
  // that moved may leave them other spots to choose from.
  EXPECT_NE(poses(plant), plants);
}

// -- The pause --------------------------------------------------------------------------------

TEST_F(DecorFixture, DecorationFollowsThePauseAfterEveryStoreyStands) {
  boxes._preset._floorDecorations.push_back(Of(plant, 2, 2));
  AddLevel(1);
  AddLevel(1);
  // Called directly instead of through Build, so that the state before the pause can be seen: one
  // waiting decoration for each of the two storeys, tiles standing, no plant yet.
  gen.GenerateRoom();
  EXPECT_EQ(gen.DecorationPending(), 2);
  EXPECT_FALSE(gen.Tiles().empty());
  EXPECT_TRUE(Placed(plant).empty());
  runtime.Frame(scene, 1.0 / 60);
  EXPECT_EQ(gen.DecorationPending(), 0);
  // Each storey places its own 2 plants, 4 in all.
  EXPECT_EQ(Placed(plant).size(), 4u);

  gen.GenerateRoom();
  gen.DestroyRoom();  // before the pause: the waiting decoration goes with the room
  runtime.Frame(scene, 1.0 / 60);
  EXPECT_EQ(gen.DecorationPending(), 0);
  EXPECT_TRUE(gen.Tiles().empty());
}

// -- Target generator -------------------------------------------------------------------------

struct TargetFixture : DecorFixture {
  Object* centre = scene.CreateObject("Target");
  TargetGenerator target{*centre, resources, runtime.GetRandom()};
  TargetFixture() {
    // Away from the origin, so that a disc laid around the world's centre instead of the target
    // would fail.
    centre->SetPosition(Vec3(2, 1, -3));
    target._preset = &boxes._preset;
  }
};

TEST_F(TargetFixture, SpotsFillTheDiscOnTheSunflowerSpiral) {
  target._objectDensity = 200;
  target._radius = 4;
  target.Generate();
  ASSERT_EQ(target._points.size(), 200u);
  const Vec3 c = centre->Position();
  const float first = glm::distance(target._points[0]._point, c);
  // Spot i of n at radius R * sqrt((i + 0.5) / n) gives 4 * sqrt(0.0025) = 0.2 for the first one.
  EXPECT_NEAR(first, 4 * std::sqrt(0.5f / 200), 1e-4f) << "the first spot a little off the centre";
  int inner = 0;
  for (std::size_t i = 0; i < target._points.size(); ++i) {
    const DecoratorPoint& p = target._points[i];
    EXPECT_FLOAT_EQ(p._point.y, c.y);
    EXPECT_EQ(p._pointType, PointType::Floor);
    // These spots are laid out around the target itself and belong to no tile.
    EXPECT_EQ(p._tileObject, nullptr);
    const float r = glm::distance(p._point, c);
    EXPECT_LE(r, 4.0f + 1e-4f);
    if (i > 0) {
      EXPECT_GT(r, glm::distance(target._points[i - 1]._point, c)) << "the spiral winds outward";
    }
    inner += r < 2.0f;
  }
  // With the square root in the radius, r < 2 means (i + 0.5) / 200 < 0.25, so i runs from 0 to 49
  // and 50 spots are expected.
  EXPECT_NEAR(inner, 50, 2) << "even over the disc: a quarter of the spots within half the radius";
}

TEST_F(TargetFixture, ScatterRepeatsFromTheSeedAndNothingIsPlacedInDebugOrWithoutSpots) {
  Decoration d = Of(plant, 10, 10, 0.5f);
  d._randomRotation = 90;
  boxes._preset._floorDecorations.push_back(d);
  target.Generate();
  ASSERT_EQ(target._generated.size(), 10u);
  std::vector<Vec3> first;
  for (Object* o : target._generated) {
    first.push_back(o->Position());
    EXPECT_EQ(o->Parent(), centre);
  }
  target.Generate();
  // Objects taken out by the second Generate leave the scene when removals are flushed, so the
  // child count below is right only after this call.
  scene.FlushRemovals();
  ASSERT_EQ(target._generated.size(), 10u);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(target._generated[i]->Position(), first[i]);
  EXPECT_EQ(centre->Children().size(), 10u) << "the earlier scatter was cleared";

  target._debug = true;
  target.Generate();
  // This test has not set a density yet, so 500 is the default. Debug mode still lays out the
  // spots but places nothing on them.
  EXPECT_EQ(target._points.size(), 500u);
  EXPECT_TRUE(target._generated.empty());

  target._debug = false;
  target._objectDensity = 0;
  target.Generate();
  EXPECT_TRUE(target._points.empty());
  EXPECT_TRUE(target._generated.empty());
}

}  // namespace
