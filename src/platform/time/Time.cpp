#include "platform/time/Time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double realDelta) {
  realDelta = std::clamp(realDelta, 0.0, static_cast<double>(kMaxDeltaTime));
  _unscaledDeltaTime = static_cast<float>(realDelta);
  _deltaTime = static_cast<float>(realDelta * _timeScale);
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
  if (steps == kMaxFixedStepsPerFrame) _fixedAccumulator = 0;
  return steps;
}

}  // namespace engine
