// room_generator: builds a block-out room of coloured boxes from a seed and writes it as an
// object file, ready to drop into the content folder and dress with real tiles.
#include "room_generator/BoxPreset.h"
#include "room_generator/RoomGenerator.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

// Turns command-line options into one room file. Options fill a list of storeys, the generator
// builds the room inside a scene created just for this run, and frames are then run until no
// decoration is pending, so the dump holds the finished room. Warnings and status go to standard
// error, which keeps standard output pure JSON. A bad grid size, a missing room or a failed write
// ends with exit code 1.
int main(int argc, char** argv) {
  CLI::App app{"Builds a box room from a seed and writes it as an object file"};
  int seed = 0;
  std::string out;
  int gridX = 2, gridZ = 2;
  float tileSize = 5.0f;
  std::vector<int> heights{1};
  int doors = 1, windows = 2, windowRow = 1;
  std::string name = "Room";
  app.add_option("--seed", seed, "room seed of the first storey (storey i uses seed + i)");
  app.add_option("--out", out, "file to write (standard output when missing)");
  app.add_option("--grid-x", gridX, "room size in tiles across the street (x)");
  app.add_option("--grid-z", gridZ, "room size in tiles along the street (z)");
  app.add_option("--tile-size", tileSize, "edge length of one tile");
  // A list such as 2,1,1 gives three storeys and replaces the default single storey of height 1.
  app.add_option("--levels", heights, "height in tiles of each storey, bottom first")->delimiter(',');
  app.add_option("--doors", doors, "doors in the bottom storey");
  app.add_option("--windows", windows, "windows in every storey");
  app.add_option("--window-row", windowRow, "1-based tile row the windows sit in");
  app.add_option("--name", name, "name of the room's root object");
  CLI11_PARSE(app, argc, argv);
  engine::Log::SetLevel("error");  // warnings go to stderr below; stdout may carry the room

  engine::Runtime runtime;
  engine::Scene scene{runtime, "RoomGenerator"};
  engine::Resources resources{CITRUS_CONTENT_DIR};
  engine::Object* owner = scene.CreateObject("RoomGenerator");
  // A zero or negative tile size still yields boxes with edge 1; the generator below receives the
  // value as typed.
  game::BoxPreset boxes = game::BoxPreset::Make(scene, tileSize > 0.0f ? tileSize : 1.0f);
  game::RoomGenerator generator{*owner, resources, runtime.GetRandom()};
  generator._tileSize = tileSize;
  generator.SetGridSize(gridX, gridZ);
  if (gridX < 1 || gridZ < 1) {
    std::cerr << "room_generator: --grid-x and --grid-z must be at least 1\n";
    return 1;
  }
  for (std::size_t i = 0; i < heights.size(); ++i) {
    game::Level level;
    // Each level keeps a pointer into boxes, so boxes must outlive the generator's work.
    level._preset = &boxes._preset;
    level._levelHeight = heights[i];
    // With seed 7 and three storeys the seeds are 7, 8 and 9, so one storey's seed depends only on
    // its index.
    level._roomSeed = seed + static_cast<int>(i);
    level._numDoors = i == 0 ? doors : 0;
    level._numWindows = windows;
    level._windowHeight = windowRow;
    generator._levels.push_back(level);
  }
  generator.GenerateRoom();
  while (generator.DecorationPending() > 0) runtime.Frame(scene, 1.0 / 60);  // the pause before decoration
  for (const std::string& warning : generator.Warnings()) std::cerr << "room_generator: " << warning << "\n";
  // Checked after the warnings are printed, so the reason for a missing room can still be seen.
  if (!generator.Parent()) return 1;
  generator.Parent()->SetName(name);

  const std::string json = resources.Dump(*generator.Parent());
  if (out.empty()) {
    std::cout << json << "\n";
    return 0;
  }
  std::ofstream file(out);
  file << json << "\n";
  // A failed open makes the write above do nothing and leaves the stream failed, so this one test
  // covers both.
  if (!file) {
    std::cerr << "room_generator: cannot write " << out << "\n";
    return 1;
  }
  std::cerr << "room_generator: wrote " << generator.Tiles().size() << " tiles to " << out << "\n";
  return 0;
}
