// Time: the game clock. Game time is scaled by the time scale (0 pauses it); real time is not.
// Headless runs feed a fixed frame time, so both are repeatable.
#pragma once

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
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

  // Engine side: starts a frame of `realDelta` seconds and returns how many fixed steps to run.
  int BeginFrame(double realDelta);

private:
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  double _gameTime = 0;
  double _realTime = 0;
  double _fixedAccumulator = 0;  // game time not yet covered by fixed steps
  long long _frameCount = 0;
  float _timeScale = 1;
};

}  // namespace engine
