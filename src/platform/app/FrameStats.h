// FrameStats: what each frame cost, gathered by the main loop, summed up for `--stats` and the
// developer overlay (F3). Times are wall-clock milliseconds; nothing here changes the game.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// One frame as the loop measured it.
struct FrameSample {
  double frameMs = 0;     // start of this frame to the start of the next (pacing included)
  double simMs = 0;       // Runtime::Frame: physics, scripts, timed calls, routines, animators
  double drawMs = 0;      // 3D scene, interface and overlay drawn and presented
  int drawCalls = 0;      // GL draw calls of the frame, interface included
  std::int64_t triangles = 0;  // triangles submitted, every pass
};

struct Percentiles {
  double p50 = 0, p95 = 0, p99 = 0, max = 0;
};

struct MeanAndP99 {
  double mean = 0, p99 = 0;
};

struct MeanAndMax {
  double mean = 0, max = 0;
};

// A summary over some frames. The slow shares are fractions (0..1) of the wall time of those
// frames spent in frames longer than 16.67 ms and 33.3 ms.
struct FrameSummary {
  std::int64_t frames = 0;
  Percentiles frameMs;
  double slowShare16 = 0;
  double slowShare33 = 0;
  MeanAndP99 simMs;
  MeanAndP99 drawMs;
  MeanAndMax drawCalls;
  MeanAndMax triangles;

  static FrameSummary Of(const std::vector<FrameSample>& samples);
};

class FrameStats {
public:
  using Clock = std::chrono::steady_clock;

  static constexpr double kSlowFrameMs = 1000.0 / 60;    // a frame longer than one 60 Hz refresh
  static constexpr double kVerySlowFrameMs = 1000.0 / 30;
  static constexpr std::size_t kLiveFrames = 120;         // the overlay's window: two seconds

  // `processStart`: the moment first_frame_ms and playable_ms count from.
  explicit FrameStats(Clock::time_point processStart = ProcessStart());

  void Add(const FrameSample& sample);
  // The first frame is on screen (or, headless, done). Only the first call counts.
  void MarkFirstFrame();
  // The player can act from now on. Only the first call counts.
  void MarkPlayable();
  bool Playable() const { return _playableMs >= 0; }

  FrameSummary Summary() const { return FrameSummary::Of(_samples); }
  FrameSummary LiveSummary() const;
  double FirstFrameMs() const { return _firstFrameMs; }  // -1 until marked
  double PlayableMs() const { return _playableMs; }      // -1 until marked

  // One JSON object with frames, frame_ms, slow_share_16ms, slow_share_33ms, sim_ms, draw_ms,
  // draw_calls, triangles, peak_rss_mb, first_frame_ms and playable_ms.
  std::string ToJson() const;
  // The overlay's lines: the last two seconds, with the same names.
  std::string OverlayText() const;

  // Peak resident memory of this process, in MB (0 where the system does not say).
  static double PeakRssMb();
  // The earliest moment this program's own code saw (static initialisation).
  static Clock::time_point ProcessStart();

private:
  double SinceStartMs() const;

  Clock::time_point _processStart;
  std::vector<FrameSample> _samples;
  std::deque<FrameSample> _live;
  double _firstFrameMs = -1;
  double _playableMs = -1;
};

}  // namespace engine
