// FramePacer: keeps a frame rate without vsync by waiting for absolute deadlines, one period
// apart, so a late wake-up is taken out of the next wait instead of adding up.
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
  using Clock = std::chrono::steady_clock;

  // When a frame ends more than this many periods late, the schedule starts again from now
  // (a stall is not made up for by a burst of unpaced frames).
  static constexpr double kMaxLatePeriods = 2;

  // The deadline a frame that ended at `now` waits for, and the schedule moved on by one
  // period; `now` itself when the loop is too late to wait at all.
  Clock::time_point NextDeadline(Clock::time_point now, double framesPerSecond);
  // Waits until the next deadline.
  void Wait(double framesPerSecond);

private:
  Clock::time_point _deadline{};
  bool _started = false;
};

}  // namespace engine
