// CommandLine: the game's options applied at start-up.
#include "frontend/CommandLine.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "frontend/GlobalVariables.h"
#include "platform/app/GameOptions.h"
#include "platform/resources/Resources.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <filesystem>

namespace game {

// The match is exact, including case: "hard" gives 2, "Hard" gives -1.
int CommandLine::DifficultyIndex(std::string_view name) {
  for (std::size_t i = 0; i < kDifficultyNames.size(); ++i)
    if (kDifficultyNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string CommandLine::Apply(const engine::GameOptions& options, const engine::Resources* resources) {
  // The options are handled in turn and the first refusal returns at once, so a bad fighter leaves
  // level and difficulty untouched.
  if (!options.fighter.empty()) {
    int id = -1;
    try {
      // std::stoi throws both for text without a leading number and for a number too large for
      // int; both become the same refusal.
      id = std::stoi(options.fighter);
    } catch (const std::exception&) {
      return "--fighter: no fighter has the id \"" + options.fighter + "\"";
    }
    const std::string path = GlobalVariables::FighterTemplate(id);
    // With the error code, a file system failure reads as "no such file" instead of throwing.
    // Missing resources refuse the fighter too.
    std::error_code ec;
    if (!resources || !std::filesystem::is_regular_file(resources->FilePath(path), ec))
      return "--fighter: no fighter has the id " + options.fighter + " (no " + engine::Resources::FileName(path) + ")";
    GlobalVariables::_player = path;
  }
  // Zero means the option was not given.
  if (options.level != 0) GlobalVariables::_level = options.level;
  if (!options.difficulty.empty()) {
    const int index = DifficultyIndex(options.difficulty);
    if (index < 0) return "--difficulty wants easy, normal, hard or insane, not \"" + options.difficulty + "\"";
    DataFunctions::SaveData(Config::PP_Diffuculty, index);
  }
  // --level stands in for the menu's Play, so the run reports the difficulty it starts on.
  if (options.level != 0)
    AnalyticsManager::SendEventInfo(std::string(
        Config::Diffuculties[std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty), 0, static_cast<int>(Config::Diffuculties.size()) - 1)]));
  return {};
}

}  // namespace game
