/*
 * Advances real and game time once per frame and keeps the named holds that stop game time.
 * BeginFrame reads the scale once, so a pause or speed set later in a frame first shows in the
 * next frame's delta.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

void Time::HoldPause(std::string_view holder) {
  if (!IsPausedBy(holder)) _pauses.emplace_back(holder);
}

void Time::ReleasePause(std::string_view holder) { std::erase(_pauses, holder); }

bool Time::IsPausedBy(std::string_view holder) const {
  return std::find(_pauses.begin(), _pauses.end(), holder) != _pauses.end();
}

void Time::ResetTimeScale() {
  _pauses.clear();
  _timeScale = 1;
}

// The clamp matters because the tolerance in BeginFrame can leave the accumulator a hair below
// zero.
float Time::FixedStepFraction() const {
  return static_cast<float>(std::clamp(_fixedAccumulator / kFixedDeltaTime, 0.0, 1.0));
}

int Time::BeginFrame(double realDelta) {
  realDelta = std::clamp(realDelta, 0.0, static_cast<double>(kMaxDeltaTime));
  _unscaledDeltaTime = static_cast<float>(realDelta);
  _deltaTime = static_cast<float>(realDelta * TimeScale());
  _realTime += realDelta;
  _gameTime += _deltaTime;
  ++_frameCount;
  _fixedAccumulator += _deltaTime;
  int steps = 0;
  // A small tolerance keeps 60 Hz frames from drifting into an extra step through rounding.
  while (_fixedAccumulator + 1e-7 >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    _fixedAccumulator -= kFixedDeltaTime;
    ++steps;
  }
  // At the cap the backlog is dropped, so slow frames cannot pile up steps, though game time has
  // still advanced in full.
  if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = 0;
  return steps;
}

}  // namespace engine
