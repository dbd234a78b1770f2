// Time: the game clock. Game time is scaled by the time scale (0 pauses it); real time is not.
// Headless runs feed a fixed frame time, so both are repeatable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time {
public:
  static constexpr float kFixedDeltaTime = 0.02f;  // one physics step
  static constexpr float kMaxDeltaTime = 1.0f / 3; // longer frames are cut, so a stall is not a jump
  static constexpr int kMaxFixedStepsPerFrame = 8;

  float DeltaTime() const { return _deltaTime; }                 // game seconds of this frame
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; } // real seconds of this frame
  float FixedDeltaTime() const { return kFixedDeltaTime; }
  double GameTime() const { return _gameTime; }                  // game seconds since start
  double RealTime() const { return _realTime; }                  // real seconds since start
  long long FrameCount() const { return _frameCount; }
  // How far game time has run past the last fixed step, in steps (0 up to 1): where between
  // the last two physics steps the frame's moment lies. Drawing uses it; the rules never do.
  float FixedStepFraction() const;

  // The clock is the one owner of the time scale. Two things set it and neither undoes the
  // other: the running speed (1, or a slow motion's 0.2) and pauses. A pause is held by name
  // ("pause menu", "quit panel"); while any is held game time stands still whatever the running
  // speed does, and releasing the last one gives back the running speed of that moment.
  float TimeScale() const { return _pauses.empty() ? _timeScale : 0; }  // what game time runs at
  float RunningScale() const { return _timeScale; }                     // the speed when not paused
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }  // sets the running speed
  void HoldPause(std::string_view holder);     // holding twice under one name is one hold
  void ReleasePause(std::string_view holder);  // a name that holds nothing is ignored
  bool IsPaused() const { return !_pauses.empty(); }
  bool IsPausedBy(std::string_view holder) const;
  // A scene change: every pause released, full speed.
  void ResetTimeScale();

  // Engine side: starts a frame of `realDelta` seconds and returns how many fixed steps to run.
  int BeginFrame(double realDelta);

private:
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  double _gameTime = 0;
  double _realTime = 0;
  double _fixedAccumulator = 0;  // game time not yet covered by fixed steps
  long long _frameCount = 0;
  float _timeScale = 1;              // the running speed
  std::vector<std::string> _pauses;  // names of the pauses held
};

}  // namespace engine
