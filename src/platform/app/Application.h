// Application: what game code may ask of the app itself — quit, open a link in the system
// browser, change the target frame rate. A service (Runtime::Service<Application>()).
#pragma once

#include <string>

namespace engine {

class Application {
public:
  // Ends the main loop after the current frame.
  void Quit() { _quitRequested = true; }
  // Ends the main loop after the current frame; the process exits with `exitCode` (a run the
  // game cannot go on with, such as broken level content, exits with a non-zero code).
  void Quit(int exitCode) {
    _quitRequested = true;
    _exitCode = exitCode;
  }
  bool QuitRequested() const { return _quitRequested; }
  int ExitCode() const { return _exitCode; }

  // Frames per second the loop aims at when vsync is off (or in a window without vsync).
  void SetTargetFrameRate(int framesPerSecond);
  int TargetFrameRate() const { return _targetFrameRate; }

  // Opens an http(s) address in the player's browser. Anything else (a file, a command, a
  // custom scheme, control characters) is refused and logged: the address may come from content.
  bool OpenUrl(const std::string& url);
  static bool IsSafeUrl(const std::string& url);

  // The moment the player can act, for the frame statistics' playable_ms. A game whose start
  // scene is a splash says it waits (at start-up) and marks the moment itself; a run that starts
  // elsewhere (--scene, --level), or a game that does not wait, counts the first frame with no
  // scene load pending.
  void SetWaitsToBePlayable(bool waits) { _waitsToBePlayable = waits; }
  bool WaitsToBePlayable() const { return _waitsToBePlayable; }
  void MarkPlayable() { _playableMarked = true; }
  bool PlayableMarked() const { return _playableMarked; }

  bool IsHeadless() const { return _headless; }

  // A player's own run: a window, no frame count, nothing recorded, replayed or measured. Only
  // such a run hears of the window's focus and gets sponsor breaks, so counted, recorded and
  // headless runs play the same on any machine.
  bool IsPlayersOwnRun() const { return _playersOwnRun; }
  void SetPlayersOwnRun(bool own) { _playersOwnRun = own; }
  // --sponsor-breaks: sponsor breaks in any run (trying the ad cycle, screenshots).
  bool ForcesSponsorBreaks() const { return _forceSponsorBreaks; }
  void SetForcesSponsorBreaks(bool force) { _forceSponsorBreaks = force; }

  // Whether the window has the keyboard focus (always true without a window).
  bool HasFocus() const { return _focused; }
  void SetFocused(bool focused) { _focused = focused; }

  // The settings page the command line asked to open at start ("general", "controls"), or "".
  const std::string& StartSettingsPage() const { return _startSettingsPage; }
  void SetStartSettingsPage(std::string page) { _startSettingsPage = std::move(page); }
  void SetHeadless(bool headless) { _headless = headless; }

  // --until-end: the game ends the run (Quit) when its level is over, instead of the player.
  bool RunsUntilEnd() const { return _runUntilEnd; }
  void SetRunUntilEnd(bool untilEnd) { _runUntilEnd = untilEnd; }

private:
  bool _quitRequested = false;
  int _targetFrameRate = 60;
  bool _headless = false;
  bool _focused = true;
  std::string _startSettingsPage;
  bool _runUntilEnd = false;
  bool _playersOwnRun = false;
  bool _forceSponsorBreaks = false;
  bool _waitsToBePlayable = false;
  bool _playableMarked = false;
  int _exitCode = 0;
};

}  // namespace engine
