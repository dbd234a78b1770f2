// The app: parses the command line and runs the game in a window or headless.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Runtime;

// What the game hooks into the app: called once every service is provided (before the first
// scene loads), and once before the services go away.
struct GameHooks {
  std::string startScene = "Example";  // opened when the command line names no scene
  std::function<void(Runtime&)> onServicesReady;
  std::function<void(Runtime&)> onShutdown;
};

int RunApp(int argc, char** argv, const GameHooks& hooks = {});

}  // namespace engine
