// The app: parses the command line and runs the game in a window or headless.
#pragma once

namespace engine {

int RunApp(int argc, char** argv);

}  // namespace engine
