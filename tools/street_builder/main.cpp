// street_builder: writes the streets of the city's levels, content/streets/Street<N>.json, each
// fitted to its level design's extent (the camera's start and the last wave's end) and to the
// camera's lens. Run it again whenever a level design or the lens changes.
#include "ContentWriter.h"
#include "StreetBuilder.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives nullopt both for a file that can't be opened and for one that doesn't parse, but only the
// parse failure is reported, so callers can try for a file that may not exist.
std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "street_builder: " << file.string() << ": " << e.what() << "\n";
    return std::nullopt;
  }
}

// The design component of a level file: the root's LevelDesignScript.
const nlohmann::json* Design(const nlohmann::json& level) {
  if (!level.contains("components")) return nullptr;
  // The pointer returned points into the caller's document, so it is good only while that document
  // lives. The first match wins.
  for (const auto& c : level["components"])
    if (c.value("type", "") == "LevelDesignScript") return &c;
  return nullptr;
}

// The level's extent, or level 1's when the level has no design yet.
std::optional<game::StreetExtent> ExtentOf(const fs::path& content, int level, float viewWidth) {
  // The level's own file is tried first, then level 1's. A file that is absent, unparsable or
  // without a design moves on to the next source.
  for (int source : {level, 1}) {
    const auto file = ReadJson(content / "Levels" / ("Level" + std::to_string(source) + ".json"));
    const nlohmann::json* design = file ? Design(*file) : nullptr;
    if (!design) continue;
    game::StreetExtent e;
    e._level = level;
    e._viewWidth = viewWidth;
    e._startPoint = design->value("_startPoint", e._startPoint);
    // The yard flag counts only from the level's own design: a level that borrows level 1's extent
    // gets an ordinary street even if level 1 is a boss level.
    e._specialBossScene = source == level && design->value("_specialBossScene", false);
    const auto& waves = design->value("_waves", nlohmann::json::array());
    // The last wave in array order sets the end, not the greatest value: ends of 10, 24 and 18
    // give 18. With no waves, or no end in the last one, the struct's 24 stays.
    if (!waves.empty()) e._endPoint = waves.back().value("_endPoint", e._endPoint);
    if (source != level)
      std::cerr << "street_builder: level " << level << " has no design yet; its street takes level 1's extent\n";
    return e;
  }
  return std::nullopt;
}

// The lens' least width of street across (the camera's FightFraming), 21.5 when unset.
float ViewWidth(const fs::path& content) {
  const auto camera = ReadJson(content / "camera" / "GameCamera.json");
  if (!camera) return 21.5f;
  // Only the root's direct children are searched, not the root itself or deeper objects.
  for (const auto& child : camera->value("children", nlohmann::json::array()))
    for (const auto& c : child.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "FightFraming") return c.value("_minViewWidth", 21.5f);
  return 21.5f;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds the streets of the city's levels and writes them as object files"};
  std::vector<int> levels;
  std::string contentDir = CITRUS_CONTENT_DIR;
  std::string outDir;
  // The delimiter lets "--level 3,7" name two levels; a number outside 1 to 24 fails the parse.
  app.add_option("--level", levels, "levels to build (all 24 when missing)")->delimiter(',')->check(CLI::Range(1, 24));
  app.add_option("--content", contentDir, "content folder with Levels/ and camera/");
  app.add_option("--out", outDir, "folder to write Street<N>.json into (default: <content>/streets)");
  CLI11_PARSE(app, argc, argv);
  engine::Log::SetLevel("error");
  if (levels.empty())
    for (int n = 1; n <= 24; ++n) levels.push_back(n);
  const fs::path content = contentDir;
  const fs::path out = outDir.empty() ? content / "streets" : fs::path(outDir);
  fs::create_directories(out);
  const float viewWidth = ViewWidth(content);

  for (int level : levels) {
    const auto extent = ExtentOf(content, level, viewWidth);
    // Stops the whole run; streets written earlier in the loop stay on disk.
    if (!extent) {
      std::cerr << "street_builder: no level design to fit street " << level << " to (not even Levels/Level1.json)\n";
      return 1;
    }
    // Each level gets its own runtime, scene and resources, so no objects carry over from one
    // street to the next. The street pointer must not be kept past this pass of the loop.
    engine::Runtime runtime;
    engine::Scene scene{runtime, "StreetBuilder"};
    engine::Resources resources{content};
    game::StreetBuilder builder{runtime, scene, resources};
    engine::Object* street = builder.Build(*extent);
    const fs::path file = out / ("Street" + std::to_string(level) + ".json");
    std::ofstream stream(file);
    stream << game::ContentWriter::Write(resources.Dump(*street));
    // Tested after the write, this also catches a file that failed to open, since the stream is
    // then already in a failed state.
    if (!stream) {
      std::cerr << "street_builder: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cerr << "street_builder: " << file.string() << ": z " << game::StreetBuilder::LeftEnd(*extent) << " to "
              << game::StreetBuilder::RightEnd(*extent) << (extent->_specialBossScene ? " (yard)" : "") << "\n";
  }
  return 0;
}
