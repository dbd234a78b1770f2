// Application: what game code may ask of the app itself — quit, open a link in the system
// browser, change the target frame rate. A service (Runtime::Service<Application>()).
#pragma once

#include <string>

namespace engine {

class Application {
public:
  // Ends the main loop after the current frame.
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // Frames per second the loop aims at when vsync is off (or in a window without vsync).
  void SetTargetFrameRate(int framesPerSecond);
  int TargetFrameRate() const { return _targetFrameRate; }

  // Opens an http(s) address in the player's browser. Anything else (a file, a command, a
  // custom scheme, control characters) is refused and logged: the address may come from content.
  bool OpenUrl(const std::string& url);
  static bool IsSafeUrl(const std::string& url);

  bool IsHeadless() const { return _headless; }
  void SetHeadless(bool headless) { _headless = headless; }

  // --until-end: the game ends the run (Quit) when its level is over, instead of the player.
  bool RunsUntilEnd() const { return _runUntilEnd; }
  void SetRunUntilEnd(bool untilEnd) { _runUntilEnd = untilEnd; }

private:
  bool _quitRequested = false;
  int _targetFrameRate = 60;
  bool _headless = false;
  bool _runUntilEnd = false;
};

}  // namespace engine
