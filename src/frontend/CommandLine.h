// CommandLine: what the game's command-line options do before the first scene opens — the
// level and fighter handed to the gameplay scene, the difficulty stored for the run. The app
// parses and range-checks them (engine::GameOptions); the checks that need the game's content
// are here.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Resources;
struct GameOptions;
}  // namespace engine

namespace game {

class CommandLine {
public:
  // The difficulty names of the command line and the run report, by difficulty index.
  static constexpr std::array<std::string_view, 4> kDifficultyNames = {"easy", "normal", "hard", "insane"};
  // The index of a difficulty name; -1 when it is none of them.
  static int DifficultyIndex(std::string_view name);

  // Applies `options`: --level to GlobalVariables::_level, --fighter to GlobalVariables::_player
  // (refused when no such fighter exists), --difficulty to the stored difficulty. Returns the
  // reason to refuse the run, or an empty text.
  static std::string Apply(const engine::GameOptions& options, const engine::Resources* resources);
};

}  // namespace game
