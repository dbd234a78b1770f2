// Room generator: the grid of slots, storey stacking, seeded repeatability, weighted tile
// draws, doors and windows, and refusal of inputs that cannot make a room.
#include "room_generator/BoxPreset.h"
#include "room_generator/EventSystem.h"
#include "room_generator/RoomGenerator.h"
#include "room_generator/Tools.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/time/Random.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>
#include <string>
#include <vector>

using namespace game;
using engine::Object;
using engine::Vec3;

namespace {

// The order of the members matters: the scene needs the runtime, and the generator needs the owner
// object made in the scene. The tests here leave decoration aside and mostly call GenerateLevels
// or GenerateRoom without running a frame.
struct RoomFixture : ::testing::Test {
  engine::Runtime runtime;
  engine::Scene scene{runtime};
  engine::Resources resources{"/nonexistent-content"};
  Object* owner = scene.CreateObject("Generator");
  BoxPreset boxes = BoxPreset::Make(scene, 5.0f);
  RoomGenerator gen{*owner, resources, runtime.GetRandom()};

  // The reference is good only until the next level is pushed, since the vector may move its
  // elements. Tests that add a second storey set further values through gen._levels[0].
  Level& AddLevel(int height, int seed = 1) {
    Level level;
    level._preset = &boxes._preset;
    level._levelHeight = height;
    level._roomSeed = seed;
    gen._levels.push_back(level);
    return gen._levels.back();
  }
  int CountNodes(TileType type) const {
    int n = 0;
    for (const Node& node : gen.Nodes()) n += node._tileType == type;
    return n;
  }
  // Tiles are counted by the name they take from their template, such as "Door" or "Window".
  std::map<std::string, int> CountTiles() const {
    std::map<std::string, int> counts;
    for (Object* tile : gen.Tiles()) ++counts[tile->Name()];
    return counts;
  }
};

// -- Grid ---------------------------------------------------------------------------------

struct GridCase {
  int gridX, gridZ, height;
};

class NodeGrid : public RoomFixture, public ::testing::WithParamInterface<GridCase> {};

// For a grid of 4 by 3 and height 3 this means 12 corners, 2 * 7 * 3 = 42 walls, 12 floors and 12
// roofs. Walls and corners repeat in every row of a storey, floor and roof come once. At height 0
// only the roof is left.
TEST_P(NodeGrid, MakesOneSlotPerTileEdgeAndCellInsideTheBox) {
  const GridCase c = GetParam();
  gen.SetGridSize(c.gridX, c.gridZ);
  AddLevel(c.height);
  ASSERT_TRUE(gen.GenerateLevels());
  EXPECT_EQ(CountNodes(TileType::WallCorner), 4 * c.height);
  EXPECT_EQ(CountNodes(TileType::Wall), 2 * (c.gridX + c.gridZ) * c.height);
  EXPECT_EQ(CountNodes(TileType::Floor), c.height > 0 ? c.gridX * c.gridZ : 0);
  EXPECT_EQ(CountNodes(TileType::Roof), c.gridX * c.gridZ);

  ASSERT_EQ(gen.LevelBounds().size(), 1u);
  const auto box = gen.LevelBounds()[0];
  // Exact comparison works because sides and half sides are multiples of 2.5, which a float holds
  // without rounding.
  EXPECT_EQ(box._max - box._min, Vec3(5.0f * c.gridX, 5.0f * c.height, 5.0f * c.gridZ));
  // The kind is part of the key because slots of different kinds may share a place, as a corner
  // and the wall beside it can. Only two of the same kind are an error.
  std::map<std::tuple<int, float, float, float>, int> seen;
  for (const Node& n : gen.Nodes()) {
    const Vec3 p = n._position;
    EXPECT_TRUE(p.x >= box._min.x && p.x <= box._max.x && p.y >= box._min.y && p.y <= box._max.y &&
                p.z >= box._min.z && p.z <= box._max.z);
    if (n._tileType == TileType::Wall || n._tileType == TileType::WallCorner) {
      EXPECT_TRUE(p.x == box._min.x || p.x == box._max.x || p.z == box._min.z || p.z == box._max.z);
      EXPECT_LT(p.y, box._max.y);  // walls fill the storey's rows, never the roof line
    }
    const std::tuple<int, float, float, float> key{static_cast<int>(n._tileType), p.x, p.y, p.z};
    EXPECT_EQ(++seen[key], 1) << "two slots of one kind at one spot";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NodeGrid,
                         ::testing::Values(GridCase{2, 2, 1}, GridCase{2, 2, 0}, GridCase{1, 1, 1}, GridCase{3, 1, 2},
                                           GridCase{4, 3, 3}));

TEST_F(RoomFixture, StoreysStackAndAnOffsetMovesOnlyItsOwnStorey) {
  AddLevel(1);
  AddLevel(2);
  ASSERT_TRUE(gen.GenerateLevels());
  ASSERT_EQ(gen.LevelBounds().size(), 2u);
  EXPECT_EQ(gen.LevelBounds()[0]._min.y, 0.0f);
  EXPECT_EQ(gen.LevelBounds()[0]._max.y, 5.0f);
  EXPECT_EQ(gen.LevelBounds()[1]._min.y, 5.0f);
  // The second storey is two rows high, so it runs from 5 to 5 + 2 * 5 = 15.
  EXPECT_EQ(gen.LevelBounds()[1]._max.y, 15.0f);

  gen.SetLevelOffset(0, Vec3(1, 2, 0));
  gen.GenerateRoom();
  // The first storey's box starts at (-5, 0, -5), and the offset (1, 2, 0) moves that to (-4, 2,
  // -5). The second still starts at 5, so an offset does not enter the height on which later
  // storeys are stacked.
  EXPECT_EQ(gen.LevelBounds()[0]._min, Vec3(-4, 2, -5));
  EXPECT_EQ(gen.LevelBounds()[1]._min.y, 5.0f);
}

TEST_F(RoomFixture, PlacedBoxesStayInsideTheRoomFootprintAndStoreys) {
  gen.SetGridSize(3, 2);
  AddLevel(2, 7)._numDoors = 2;
  // Written through the list, not through a kept reference, and before the next AddLevel, which
  // may move the levels.
  gen._levels[0]._numWindows = 3;
  gen._levels[0]._windowHeight = 2;
  AddLevel(1, 8);
  ASSERT_TRUE(gen.GenerateLevels());
  // The lowest corner of the first storey and the highest of the second enclose the whole
  // building.
  const Vec3 lo = gen.LevelBounds()[0]._min, hi = gen.LevelBounds()[1]._max;
  const float slack = 0.2f + 1e-3f;  // wall and floor thickness
  ASSERT_FALSE(gen.Tiles().empty());
  for (Object* tile : gen.Tiles())
    for (auto* r : tile->GetComponentsInChildren<engine::MeshRenderer>()) {
      const Vec3 c = r->GetObject().Position();
      for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(c[axis], lo[axis] - slack) << tile->Name();
        EXPECT_LE(c[axis], hi[axis] + slack) << tile->Name();
      }
    }
}

// -- Repeatability -------------------------------------------------------------------------

TEST_F(RoomFixture, SameSeedsGiveTheSameRoomAndAnotherSeedAnother) {
  const Object* plain = boxes._preset._wallTiles[0]._template;
  // Both walls use the same template and differ only in their offset of 0.5, so the dump changes
  // whenever the seed draws the other wall for a slot.
  boxes._preset._wallTiles.push_back(Wall{{plain, Vec3(0, 0, 0.5f)}, false});  // a second, shifted wall
  gen.SetGridSize(4, 3);
  AddLevel(2, 11)._numDoors = 2;
  gen._levels[0]._numWindows = 2;
  gen._levels[0]._windowHeight = 2;
  gen.GenerateRoom();
  const std::string first = resources.Dump(*gen.Parent());
  gen.GenerateRoom();
  // What the rebuild has marked for removal must be gone before the dump, or it could be written
  // out together with the new room.
  scene.FlushRemovals();
  EXPECT_EQ(resources.Dump(*gen.Parent()), first);
  gen.SetRoomSeed(0, 12);
  gen.GenerateRoom();
  scene.FlushRemovals();
  EXPECT_NE(resources.Dump(*gen.Parent()), first);
}

TEST_F(RoomFixture, TheSavedRoomLoadsBackAsAnObjectFile) {
  AddLevel(1, 3)._numDoors = 1;
  gen.GenerateRoom();
  const std::string dump = resources.Dump(*gen.Parent());
  // The process id keeps test runs that go on at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("room_generator_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
  // text is complete on disk before it is read back.
  std::ofstream(root / "Room.json") << dump;
  engine::Resources content{root};
  Object* loaded = content.Instantiate(scene, "Room");
  // Cleaned up before the assertion, since a failed ASSERT leaves the test at once and would leave
  // the directory behind.
  std::filesystem::remove_all(root);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Children().size(), gen.Tiles().size());
  // Dumping the loaded copy again must give the same text, so nothing that the format holds is
  // lost on the way.
  EXPECT_EQ(resources.Dump(*loaded), dump);
}

// -- Weighted draws ------------------------------------------------------------------------

struct WeightCase {
  std::vector<int> weights;
};

class WeightedDraw : public ::testing::TestWithParam<WeightCase> {};

TEST_P(WeightedDraw, FrequenciesFollowTheWeights) {
  const auto& weights = GetParam().weights;
  std::vector<Wall> list;
  for (int w : weights) {
    Wall wall;
    wall._weight = w;
    list.push_back(wall);
  }
  // Weights below zero count as zero in the total: {1, -4, 1, 2} gives 4 and shares of 0.25, 0,
  // 0.25 and 0.5. A plain sum would be 0 and leave nothing to divide by.
  const int total = Tools::TotalWeight(list);
  std::vector<int> hits(list.size(), 0);
  engine::Random random;
  const int draws = 20000;
  for (int seed = 0; seed < draws; ++seed) {
    // Each draw comes from a fresh seed, so the test also shows that the first number after
    // seeding is spread evenly over neighbouring seeds. A room relies on this when its seed goes
    // up by one.
    random.Seed(static_cast<std::uint64_t>(seed));
    const Wall* chosen = Tools::GetWeightedWall(list, total, random);
    ASSERT_NE(chosen, nullptr);
    // The draw returns a pointer into the list, not to a copy, so subtracting the start of the
    // list gives the index of the tile.
    ++hits[static_cast<std::size_t>(chosen - list.data())];
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const double expected = static_cast<double>(std::max(weights[i], 0)) / total;
    // With 20000 draws the standard error is at most about 0.0035, so 0.015 leaves more than four
    // times that, while a wrong share such as 1/2 for 1/3 still fails.
    EXPECT_NEAR(static_cast<double>(hits[i]) / draws, expected, 0.015) << "tile " << i;
    if (weights[i] <= 0) {
      EXPECT_EQ(hits[i], 0) << "tile " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Tables, WeightedDraw,
                         ::testing::Values(WeightCase{{1, 1}}, WeightCase{{1, 2}}, WeightCase{{0, 3, 1}},
                                           WeightCase{{2, 0}}, WeightCase{{5}}, WeightCase{{1, -4, 1, 2}}));

// Callers must expect null: it is the answer both for an empty list and for a list whose weights
// add up to zero.
TEST(WeightedDrawEdges, GivesNoTileWithoutAnyPositiveWeight) {
  engine::Random random;
  std::vector<Floor> none;
  EXPECT_EQ(Tools::GetWeightedFloor(none, 0, random), nullptr);
  std::vector<Floor> zeros(2);
  zeros[0]._weight = zeros[1]._weight = 0;
  EXPECT_EQ(Tools::GetWeightedFloor(zeros, Tools::TotalWeight(zeros), random), nullptr);
}

TEST(AdjustRotation, QuarterTurnsKeepTheTileOnItsCell) {
  engine::Runtime runtime;
  engine::Scene scene{runtime};
  BoxPreset boxes = BoxPreset::Make(scene, 5.0f);
  engine::Resources resources{"/nonexistent-content"};
  // The index 4 lies past the four quarter turns. GetDirection gives 0 for it, as for -1, so the
  // tile must stay in place then too.
  for (int k = 0; k < 5; ++k) {
    // A new copy for every index, because AdjustRotation changes the object it is given.
    Object* floor = resources.Clone(scene, *boxes._preset._floorTiles[0]._template);
    // The tile is already turned by 90 degrees, as one placed in a turned slot would be, so the
    // correction has to hold for more than an unturned tile.
    floor->SetRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    const Vec3 before = Tools::RenderedBoundsCentre(*floor);
    Tools::AdjustRotation(*floor, Vec3(0), true, k);
    const Vec3 after = Tools::RenderedBoundsCentre(*floor);
    EXPECT_NEAR(glm::length(after - before), 0.0f, 1e-4f) << "index " << k;
    // Half of the tile size of 5: the tile starts in the middle of its cell, so an unmoved centre
    // means that it still covers the cell.
    EXPECT_NEAR(before.x, 2.5f, 1e-4f);
    EXPECT_NEAR(before.z, 2.5f, 1e-4f);
  }
  EXPECT_EQ(Tools::GetDirection(4), 0.0f);
  EXPECT_EQ(Tools::GetDirection(-1), 0.0f);
}

// -- Doors and windows ---------------------------------------------------------------------

struct OpeningCase {
  // Rows are counted from 1, so a windowRow of 3 means a height of 5 * (3 - 1) = 10 above the
  // storey's bottom.
  int height, doors, windows, windowRow;
  int expectDoors, expectWindows;
};

class Openings : public RoomFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Openings, SitOnlyInWallSlotsOfTheirRowAndReplaceTheWall) {
  const OpeningCase c = GetParam();
  Level& level = AddLevel(c.height, 5);
  level._numDoors = c.doors;
  level._numWindows = c.windows;
  level._windowHeight = c.windowRow;
  ASSERT_TRUE(gen.GenerateLevels());
  const auto tiles = CountTiles();
  EXPECT_EQ(tiles.count("Door") ? tiles.at("Door") : 0, c.expectDoors);
  EXPECT_EQ(tiles.count("Window") ? tiles.at("Window") : 0, c.expectWindows);
  // An opening takes the slot of a wall instead of being added to it. If the wall were placed as
  // well, there would be more tiles than slots.
  EXPECT_EQ(gen.Tiles().size(), gen.Nodes().size()) << "one tile per slot, none doubled";

  const float bottom = gen.LevelBounds()[0]._min.y;
  for (Object* tile : gen.Tiles()) {
    if (tile->Name() != "Door" && tile->Name() != "Window") continue;
    const float row = tile->Name() == "Door" ? bottom : bottom + 5.0f * (c.windowRow - 1);
    EXPECT_EQ(tile->Position().y, row) << tile->Name();
    // A corner can share a wall slot's spot, but never its facing.
    const auto slot = std::find_if(gen.Nodes().begin(), gen.Nodes().end(), [&](const Node& n) {
      // The sign of the dot product is dropped because a quaternion and its negative describe the
      // same turn.
      return n._position == tile->Position() && glm::abs(glm::dot(n._rotation, tile->Rotation())) > 0.9999f;
    });
    ASSERT_NE(slot, gen.Nodes().end()) << tile->Name();
    EXPECT_EQ(slot->_tileType, TileType::Wall) << tile->Name();
    // A slot is marked as taken once an opening stands in it, which keeps a second opening or a
    // wall out.
    EXPECT_FALSE(slot->_isAvailable) << tile->Name();
  }
}

// A grid of 2 by 2 has 2 * (2 + 2) = 8 wall slots in each row. Doors are served first, so 6 doors
// in the bottom row leave 2 slots for the 6 windows wanted there, and 20 doors end at 8.
INSTANTIATE_TEST_SUITE_P(Counts, Openings,
                         ::testing::Values(OpeningCase{1, 2, 0, 1, 2, 0},    // doors only
                                           OpeningCase{1, 20, 0, 1, 8, 0},   // more doors than slots
                                           OpeningCase{1, 3, 3, 1, 3, 3},    // share the bottom row
                                           OpeningCase{1, 6, 6, 1, 6, 2},    // the row runs out
                                           OpeningCase{3, 2, 4, 3, 2, 4},    // windows up high
                                           OpeningCase{2, 1, 2, 5, 1, 0},    // window row above the storey
                                           OpeningCase{0, 4, 4, 1, 0, 0}));  // a storey of height 0

// -- Degenerate inputs ---------------------------------------------------------------------

TEST_F(RoomFixture, EmptyPresetListsPlaceNothing) {
  // The level keeps only a pointer to the preset, so this object has to live for as long as rooms
  // are generated from it.
  RoomPreset empty;
  AddLevel(1)._preset = &empty;
  gen._levels[0]._numDoors = 2;
  EXPECT_TRUE(gen.GenerateLevels());
  EXPECT_TRUE(gen.Tiles().empty());
  // Slots follow from the grid alone and are made even when the preset has no tile to put in them.
  EXPECT_EQ(gen.Nodes().size(), 20u);  // 4 corners, 8 walls, 4 floors, 4 roofs
  EXPECT_FALSE(gen.Warnings().empty()) << "the missing doors are reported";
}

TEST_F(RoomFixture, RoomsThatCannotExistAreRefusedWithAWarning) {
  AddLevel(1);
  // Set directly on the field, because SetGridSize would refuse 0 and the check inside
  // GenerateLevels would never be reached.
  gen._gridX = 0;
  EXPECT_FALSE(gen.GenerateLevels());
  gen._gridX = 2;
  gen._tileSize = 0.0f;
  EXPECT_FALSE(gen.GenerateLevels());
  EXPECT_FALSE(gen.Warnings().empty());
  EXPECT_TRUE(gen.Nodes().empty());
  EXPECT_TRUE(gen.Tiles().empty());
}

TEST_F(RoomFixture, StoreysWithoutPresetOrWithNegativeHeightAreSkipped) {
  AddLevel(1)._preset = nullptr;
  // A negative height is skipped with a warning, unlike height 0, which is accepted and still gets
  // its roof.
  AddLevel(-2);
  AddLevel(1);
  ASSERT_TRUE(gen.GenerateLevels());
  ASSERT_EQ(gen.LevelBounds().size(), 1u);
  // Skipped storeys add no height, so the third level stands on the ground. Its slots still carry
  // 2, its index in _levels, and not its place among the storeys built.
  EXPECT_EQ(gen.LevelBounds()[0]._min.y, 0.0f);
  for (const Node& n : gen.Nodes()) EXPECT_EQ(n._levelNumber, 2);
  EXPECT_EQ(gen.Warnings().size(), 2u);
}

TEST_F(RoomFixture, GridSizeBelowOneIsRefused) {
  // The size is taken or refused as a whole: {0, 3} leaves both sides at their default of 2
  // although 3 alone would be allowed.
  for (auto [x, z] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{-1, -1}}) {
    gen.SetGridSize(x, z);
    EXPECT_EQ(gen._gridX, 2);
    EXPECT_EQ(gen._gridZ, 2);
  }
  // One is the smallest side accepted.
  gen.SetGridSize(1, 4);
  EXPECT_EQ(gen._gridX, 1);
  EXPECT_EQ(gen._gridZ, 4);
}

TEST_F(RoomFixture, StoreySettersRefuseNumbersOutsideTheList) {
  AddLevel(1);
  AddLevel(1);
  AddLevel(1);
  // A copy, not a reference, so that it keeps the values from before the calls.
  const std::vector<Level> before = gen._levels;
  // One number below the list, the first one past its end (size 3) and one further out.
  for (int bad : {-1, 3, 5}) {
    gen.SetRoomSeed(bad, 9);
    gen.SetDecorSeed(bad, 9);
    gen.SetCharacterSeed(bad, 9);
    gen.SetDoorCount(bad, 2);
    gen.SetWindowCount(bad, 2);
    gen.SetLevelHeight(bad, 4);
    gen.SetLevelOffset(bad, Vec3(1));
  }
  ASSERT_EQ(gen._levels.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gen._levels[i]._roomSeed, before[i]._roomSeed);
    EXPECT_EQ(gen._levels[i]._numDoors, 0);
    EXPECT_EQ(gen._levels[i]._levelHeight, 1);
    EXPECT_EQ(gen._levels[i]._levelOffset, Vec3(0));
  }
  // 3 bad numbers times 7 setters, with one warning for each call.
  EXPECT_EQ(gen.Warnings().size(), 21u);
  // Warnings are kept in the order of the calls, so index 3 is the fourth setter of the first
  // round, SetDoorCount(-1, 2).
  EXPECT_EQ(gen.Warnings()[3],
            "Attempted to adjust door count for level -1 but couldn't find a matching level at that index. Levels "
            "start at index 0.");
  gen.SetDoorCount(2, 4);
  EXPECT_EQ(gen._levels[2]._numDoors, 4);
}

TEST_F(RoomFixture, DestroyAndSaveRemoveEverythingPlaced) {
  AddLevel(1);
  gen.GenerateRoom();
  const int withRoom = scene.ObjectCount();
  gen.DestroyRoom();
  // Destroyed objects are counted in the scene until removals are flushed, so the checks on
  // children and object count come after this.
  scene.FlushRemovals();
  EXPECT_TRUE(gen.Tiles().empty());
  EXPECT_TRUE(gen.Nodes().empty());
  EXPECT_TRUE(owner->Children().empty());
  EXPECT_LT(scene.ObjectCount(), withRoom);
  gen.GenerateRoom();
  gen.Save();
  scene.FlushRemovals();
  EXPECT_EQ(gen.Parent(), nullptr);
  EXPECT_EQ(scene.Find("RoomPreview"), nullptr);
}

// -- Editing hub ---------------------------------------------------------------------------

TEST_F(RoomFixture, HubCommandsReachTheSubscribedGeneratorUntilItIsGone) {
  // The hub is local and is destroyed before the fixture's generator, so a generator must also
  // cope with a hub that has gone first.
  EventSystem hub;
  hub.Generate();  // nobody listening yet: nothing happens
  AddLevel(1);
  gen.Subscribe(hub);
  hub.SetGridSize(3, 4);
  hub.SetRoomSeed(0, 21);
  hub.SetDecorSeed(0, 22);
  hub.SetCharacterSeed(0, 23);
  hub.SetDoorCount(0, 2);
  hub.SetWindowCount(0, 1);
  hub.SetLevelHeight(0, 2);
  hub.SetLevelOffset(0, Vec3(0, 1, 0));
  // The hub passes the number on unchecked. The generator refuses it and adds the single warning
  // expected below.
  hub.SetDoorCount(4, 9);  // refused by the generator
  const Level& l = gen._levels[0];
  EXPECT_EQ(std::tuple(gen._gridX, gen._gridZ, l._roomSeed, l._decorSeed, l._characterSeed),
            std::tuple(3, 4, 21, 22, 23));
  EXPECT_EQ(std::tuple(l._numDoors, l._numWindows, l._levelHeight), std::tuple(2, 1, 2));
  EXPECT_EQ(l._levelOffset, Vec3(0, 1, 0));
  EXPECT_EQ(gen.Warnings().size(), 1u);
  hub.Generate();
  EXPECT_EQ(CountTiles()["Door"], 2);

  {
    // A second listener in its own block: both generators receive the size (5, 5), and at the
    // closing brace this one has to leave the hub, or the next command would call a destroyed
    // object.
    RoomGenerator other{*scene.CreateObject("Other"), resources, runtime.GetRandom()};
    other.Subscribe(hub);
    hub.SetGridSize(5, 5);
    EXPECT_EQ(other._gridX, 5);
  }
  hub.SetGridSize(6, 6);  // the destroyed generator is no longer called
  EXPECT_EQ(gen._gridX, 6);
}

}  // namespace
