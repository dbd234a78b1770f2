// AppOptions: the game's command line, parsed and checked before anything starts.
#pragma once

#include "platform/app/GameOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;          // no window, no audio device
  std::string scene;              // first scene; empty: the game's own start scene
  long long frames = 0;           // stop after this many frames; 0 runs until quit
  bool untilEnd = false;          // stop when the game says the run is over (a level ends); --frames still bounds it
  std::optional<std::uint64_t> seed;  // seeds the shared random generator
  double frameTime = 0;           // fixed frame time in seconds; 0: measured (windowed) or 1/60 (headless)
  std::string dataDir;            // saves and preferences; empty: the default place
  bool printSave = false;         // print the saved progress and preferences as JSON, then exit
  std::string contentDir;         // game content; empty: the built-in default
  std::string screenshotPath;     // PNG written after the last frame
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int targetFrameRate = 60;       // honoured when vsync is off
  std::string logLevel = "info";
  bool showOnScreenControls = false;
  std::string statsPath;          // frame statistics (JSON) written at the end of the run
  std::string recordPath;         // the run recorded as a replay, written at the end
  std::string replayPath;         // a replay to play back instead of the devices
  bool sponsorBreaks = false;     // sponsor breaks even in a counted, recorded or headless run
  bool benchmark = false;         // play the shipped benchmark replay in a 1280x720 window, unpaced
  GameOptions game;               // the game's own options (GameOptions.h)
  std::string settingsPage;       // "general" or "controls": the settings screen opens at start
};

// The outcome of parsing: options, or an exit code with the text to print (help, errors).
struct ParsedOptions {
  AppOptions options;
  bool exit = false;     // print `message` and stop with `exitCode`
  int exitCode = 0;
  std::string message;
};

ParsedOptions ParseAppOptions(const std::vector<std::string>& args);

// "1/60", "0.02" -> seconds; nullopt when malformed or outside (0, 1].
std::optional<double> ParseFrameTime(const std::string& text);

}  // namespace engine
