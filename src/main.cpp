// citrus-brawl: the game. The app layer runs everything; the game binds its saved progress to
// the store the app opened, opens on the splash (which leads to the main menu) or, when the
// command line names a level, straight in the street; it applies its own command-line options
// and writes the run report.
#include "config/DataFunctions.h"
#include "config/SaveDefaults.h"
#include "frontend/CommandLine.h"
#include "frontend/SettingsEffects.h"
#include "level/RunReport.h"
#include "platform/app/App.h"
#include "platform/app/Application.h"
#include "platform/app/GameOptions.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"
#include "services/GameServices.h"

#include <memory>

int main(int argc, char** argv) {
  std::unique_ptr<game::GameServices> services;  // the local ads, review, analytics and attribution
  engine::GameHooks hooks;
  hooks.startScene = "Splash";  // the splash writes the first-start settings and brings in the menu
  hooks.levelScene = "Level";   // --level N plays the level at once
  hooks.onServicesReady = [&hooks, &services](engine::Runtime& runtime, const std::string& firstScene) -> std::string {
    game::DataFunctions::Bind(runtime);
    // The splash writes the first-start settings; a run that opens elsewhere (--level, --scene)
    // writes them here, so that a fresh install started straight in a street is not silent.
    if (firstScene != hooks.startScene) game::SaveDefaults::WriteWhereAbsent();
    services = std::make_unique<game::GameServices>(runtime);
    // From the splash, the game is playable once the menu takes input (the menu says when).
    if (auto* application = runtime.Service<engine::Application>()) application->SetWaitsToBePlayable(true);
    // The player's settings: volumes, window, sizes.
    game::SettingsEffects::ApplyAtStart(runtime);
    const auto* options = runtime.Service<engine::GameOptions>();
    return options ? game::CommandLine::Apply(*options, runtime.Service<engine::Resources>()) : std::string();
  };
  hooks.onRunEnd = [](engine::Runtime& runtime, const engine::RunSummary& summary) {
    return game::RunReport::WriteIfAsked(runtime, summary);
  };
  hooks.onShutdown = [&services](engine::Runtime&) {
    services.reset();
    game::DataFunctions::Bind(nullptr);
  };
  return engine::RunApp(argc, argv, hooks);
}
