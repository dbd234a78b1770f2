// FramePacer: the deadline schedule and the wait.
#include "platform/app/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now, double framesPerSecond) {
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  // At 60 frames per second the period is 16.67 ms. Ending 10 ms after the old deadline leaves a
  // wait of 6.67 ms; 25 ms late means no wait; 40 ms late restarts the schedule. The rate must be
  // above zero.
  if (!_started || now - _deadline > period * kMaxLatePeriods) {
    _started = true;
    _deadline = now;
  }
  _deadline += period;
  return _deadline > now ? _deadline : now;
}

void FramePacer::Wait(double framesPerSecond) {
  const auto deadline = NextDeadline(Clock::now(), framesPerSecond);
  std::this_thread::sleep_until(deadline);
}

}  // namespace engine
