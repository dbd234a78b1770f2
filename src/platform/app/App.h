// The app: parses the command line and runs the game in a window or headless.
#pragma once

#include "platform/app/GameOptions.h"

#include <functional>
#include <string>

namespace engine {

class Runtime;
class Scene;

// What the game hooks into the app: called once every service is provided (before the first
// scene loads; the game's options are the service GameOptions then), and once before the
// services go away. onServicesReady may refuse to start by returning a message (the game's own
// checks of its options); the app prints it and exits with code 2.
struct GameHooks {
  std::string startScene = "Example";  // opened when the command line names no scene
  std::string levelScene;              // opened instead when it names a level (--level); empty: startScene
  // Once the services exist and before the first scene (named) loads; a non-empty answer
  // refuses the run with that message (exit code 2).
  std::function<std::string(Runtime&, const std::string& firstScene)> onServicesReady;
  std::function<void(Runtime&)> onShutdown;
  // Once when the main loop has ended (frame limit or quit), before onShutdown, with the
  // scene still loaded; returns the process's exit code (0 on success).
  std::function<int(Runtime&, const RunSummary&)> onRunEnd;
};

// What every game scene gets before its objects: its physics world and then its animator
// system, so physics steps before animation as the frame order wants. The app's scenes use it;
// tests and benchmarks that load scenes themselves give it to their SceneManager too.
void PrepareGameScene(Scene& scene);

int RunApp(int argc, char** argv, const GameHooks& hooks = {});

}  // namespace engine
