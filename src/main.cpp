// citrus-brawl: the game. The app layer runs everything; the game binds its saved progress to
// the store the app opened and opens on the splash, which leads to the main menu.
#include "config/DataFunctions.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
  engine::GameHooks hooks;
  hooks.startScene = "Splash";  // the splash writes the first-start settings and brings in the menu
  hooks.onServicesReady = [](engine::Runtime& runtime) { game::DataFunctions::Bind(runtime); };
  hooks.onShutdown = [](engine::Runtime&) { game::DataFunctions::Bind(nullptr); };
  return engine::RunApp(argc, argv, hooks);
}
