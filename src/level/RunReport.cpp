// RunReport: the run's summary, key by key.
#include "level/RunReport.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "fighter/PowerUpScript.h"
#include "frontend/CommandLine.h"
#include "frontend/GlobalVariables.h"
#include "level/GamePlayManager.h"
#include "level/PlayerBot.h"
#include "platform/app/GameOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace game {

namespace {

// "completed" or "gameover" once the level has ended (its result screen is up), "running" while
// it goes on when the run ends (the frame limit); "error" when the level could not be built;
// "timeout" when the self-playing player stopped a level that would not end.
std::string Outcome(const GamePlayManager* level, const PlayerBot* bot) {
  if (!level || level->_setUpFailed) return "error";
  const std::string outcome = level->Outcome();
  if (outcome == "running" && bot && bot->TimedOut()) return "timeout";
  return outcome;
}

// Four decimals: sums of single-precision values read 2.0, not 1.9999998807907104.
double Rounded(double value) { return std::round(value * 1e4) / 1e4; }

// The bar once a second of game time, two decimals each: "0.00 0.10 0.19 ...".
std::string FillText(const std::vector<float>& samples) {
  std::string text;
  for (const float value : samples) {
    if (!text.empty()) text += ' ';
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    text += buffer;
  }
  return text;
}

}  // namespace

engine::JsonReport RunReport::Build(const engine::Scene& scene, const engine::RunSummary& summary) {
  const GamePlayManager* level = scene.FindComponent<GamePlayManager>(true);
  const bool playing = level && !level->_setUpFailed;
  const CharacterControl* player = playing ? level->PlayerFighter() : nullptr;
  const PlayerControl* control = playing ? level->_playerControl.Get() : nullptr;
  const int difficulty =
      playing ? level->DifficultyIndex() : std::clamp(DataFunctions::GetIntData(Config::PP_Diffuculty), 0, 3);

  engine::JsonReport report;
  report.Set("level", playing ? level->_currentLevel : (GlobalVariables::_level == 0 ? 1 : GlobalVariables::_level));
  report.Set("difficulty", std::string(CommandLine::kDifficultyNames[static_cast<std::size_t>(difficulty)]));
  report.Set("fighter", control ? control->_id : -1);
  report.Set("seed", static_cast<long long>(summary.seed));
  report.Set("frames", summary.frames);
  report.Set("game_seconds", summary.gameSeconds);
  report.Set("outcome", Outcome(level, scene.FindComponent<PlayerBot>(true)));
  report.Set("wave", playing ? level->_currentWaveInd + 1 : 0);
  report.Set("enemies_created", playing ? level->_allEnemieCount : 0);  // every wave's, made at set-up
  report.Set("enemies_defeated", playing ? level->_enemiesDefeated : 0);
  report.Set("player_health", player ? player->_currentHealth : 0.0f);
  report.Set("damage_taken", playing ? level->_damageTaken : 0.0f);
  report.Set("enemies_brought_in", playing ? level->_enemiesBroughtIn : 0);  // came into play so far
  report.Set("oranges_collected", playing ? level->_collectedOranges : 0);
  // The player's oranges as the store holds them after the level's last save.
  report.Set("oranges_saved", playing ? level->_orangesSaved : DataFunctions::GetIntData(Config::PP_Orange_Count));
  // The power-up bar and the powered mode, as the run played them.
  const PowerUpScript* bar = playing ? level->_powerUpScript.Get() : nullptr;
  const PowerUpRecord record = bar ? bar->Record() : PowerUpRecord{};
  report.Set("power_peak", Rounded(record.peak));
  report.Set("power_ups", record.powerUps);
  report.Set("powered_seconds", Rounded(record.poweredSeconds));
  report.Set("power_fill", FillText(record.fillPerSecond));
  report.Set("damage_factor_dealt", Rounded(record.dealtPowered.Factor()));
  report.Set("damage_factor_taken", Rounded(record.takenPowered.Factor()));
  report.Set("damage_factor_dealt_normal", Rounded(record.dealtNormal.Factor()));
  report.Set("damage_factor_taken_normal", Rounded(record.takenNormal.Factor()));
  report.Set("bot", scene.FindComponent<PlayerBot>(true) != nullptr);  // the self-playing player played
  return report;
}

int RunReport::WriteIfAsked(engine::Runtime& runtime, const engine::RunSummary& summary) {
  const auto* options = runtime.Service<engine::GameOptions>();
  const auto* scenes = runtime.Service<engine::SceneManager>();
  if (!options || options->reportPath.empty() || !scenes) return 0;
  std::string error;
  if (!Build(scenes->Active(), summary).WriteFile(options->reportPath, error)) {
    engine::Log::Error("run report: {}", error);
    return 1;
  }
  return 0;
}

}  // namespace game
