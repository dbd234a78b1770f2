// citrus-brawl: the game. The app layer runs everything; the game binds its saved progress to
// the store the app opened.
#include "config/DataFunctions.h"
#include "config/SaveDefaults.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  engine::GameHooks hooks;
  hooks.startScene = "Level";  // the street to fight in, until the menus open the game
  hooks.onServicesReady = [](engine::Runtime& runtime) {
    game::DataFunctions::Bind(runtime);
    // First start: sound, music and haptics on (the splash scene takes this over when it exists).
    game::SaveDefaults::WriteWhereAbsent();
  };
  hooks.onShutdown = [](engine::Runtime&) { game::DataFunctions::Bind(nullptr); };
  return engine::RunApp(argc, argv, hooks);
}
