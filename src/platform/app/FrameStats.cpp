// FrameStats: percentiles, shares of slow time, and the JSON and overlay forms.
#include "platform/app/FrameStats.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Taken while the program's static objects are built, before main.
const FrameStats::Clock::time_point gProcessStart = FrameStats::Clock::now();

// Nearest rank: the smallest value with at least p of the values at or below it.
double Rank(const std::vector<double>& sorted, double p) {
  // The values must be sorted ascending. For 120 values and p = 0.99, 118.8 rounds up to rank 119,
  // which is index 118, the second largest. The clamp keeps a rank of 0 from reaching below the
  // first element.
  if (sorted.empty()) return 0;
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

template <class Get> std::vector<double> SortedValues(const std::vector<FrameSample>& samples, Get get) {
  // Works on a copy, so the samples keep their frame order, and integer fields become doubles that
  // Rank and Mean can share.
  std::vector<double> values;
  values.reserve(samples.size());
  for (const FrameSample& s : samples) values.push_back(static_cast<double>(get(s)));
  std::sort(values.begin(), values.end());
  return values;
}

double Mean(const std::vector<double>& values) {
  // Without this an empty list would divide zero by zero and give NaN.
  if (values.empty()) return 0;
  double sum = 0;
  for (double v : values) sum += v;
  return sum / static_cast<double>(values.size());
}

// To `digits` decimals; divided last, so the JSON shows the short decimal form.
double Rounded(double value, int digits = 3) {
  // For example 16.66667 with 3 digits becomes 16667, then 16.667.
  const double scale = std::pow(10.0, digits);
  return std::round(value * scale) / scale;
}

}  // namespace

FrameSummary FrameSummary::Of(const std::vector<FrameSample>& samples) {
  FrameSummary s;
  s.frames = static_cast<std::int64_t>(samples.size());
  // An empty run keeps its zeros; going on would call back() on an empty vector.
  if (samples.empty()) return s;
  const auto frame = SortedValues(samples, [](const FrameSample& f) { return f.frameMs; });
  s.frameMs = {Rank(frame, 0.50), Rank(frame, 0.95), Rank(frame, 0.99), frame.back()};
  // The shares weigh time, not frames. Nine frames of 10 ms and one of 40 ms total 130 ms, so both
  // shares are 40 / 130 = 0.308, although only one frame in ten was slow. A very slow frame counts
  // in both sums.
  double total = 0, over16 = 0, over33 = 0;
  for (double ms : frame) {
    total += ms;
    if (ms > FrameStats::kSlowFrameMs) over16 += ms;
    if (ms > FrameStats::kVerySlowFrameMs) over33 += ms;
  }
  // Samples whose times are all zero give a share of 0 instead of NaN.
  s.slowShare16 = total > 0 ? over16 / total : 0;
  s.slowShare33 = total > 0 ? over33 / total : 0;
  const auto sim = SortedValues(samples, [](const FrameSample& f) { return f.simMs; });
  s.simMs = {Mean(sim), Rank(sim, 0.99)};
  const auto draw = SortedValues(samples, [](const FrameSample& f) { return f.drawMs; });
  s.drawMs = {Mean(draw), Rank(draw, 0.99)};
  const auto calls = SortedValues(samples, [](const FrameSample& f) { return f.drawCalls; });
  // The values are sorted, so the last one is the maximum.
  s.drawCalls = {Mean(calls), calls.back()};
  const auto triangles = SortedValues(samples, [](const FrameSample& f) { return f.triangles; });
  s.triangles = {Mean(triangles), triangles.back()};
  return s;
}

FrameStats::FrameStats(Clock::time_point processStart) : _processStart(processStart) {}

FrameStats::Clock::time_point FrameStats::ProcessStart() { return gProcessStart; }

void FrameStats::Add(const FrameSample& sample) {
  // The full list grows for the whole run and feeds Summary; the deque keeps only the newest
  // kLiveFrames for LiveSummary.
  _samples.push_back(sample);
  _live.push_back(sample);
  // One sample goes in per call, so dropping one is enough to hold the limit.
  if (_live.size() > kLiveFrames) _live.pop_front();
}

double FrameStats::SinceStartMs() const {
  return std::chrono::duration<double, std::milli>(Clock::now() - _processStart).count();
}

void FrameStats::MarkFirstFrame() {
  // A negative value means not marked yet, so later calls leave the first time alone.
  if (_firstFrameMs < 0) _firstFrameMs = SinceStartMs();
}

void FrameStats::MarkPlayable() {
  if (_playableMs < 0) _playableMs = SinceStartMs();
}

// Of takes a vector, so the window is copied out of the deque for each summary.
FrameSummary FrameStats::LiveSummary() const { return FrameSummary::Of({_live.begin(), _live.end()}); }

double FrameStats::PeakRssMb() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
}

std::string FrameStats::ToJson() const {
  // Sorts every sample of the run several times over, so the cost grows with the run's length;
  // OverlayText stays bounded by its window.
  const FrameSummary s = Summary();
  using json = nlohmann::ordered_json;  // the keys in the order a reader expects them
  json out = json::object();
  out["frames"] = s.frames;
  out["frame_ms"] = {{"p50", Rounded(s.frameMs.p50)},
                     {"p95", Rounded(s.frameMs.p95)},
                     {"p99", Rounded(s.frameMs.p99)},
                     {"max", Rounded(s.frameMs.max)}};
  // Shares are small fractions, so they keep five decimals: 0.00123 would shrink to 0.001 with
  // three.
  out["slow_share_16ms"] = Rounded(s.slowShare16, 5);
  out["slow_share_33ms"] = Rounded(s.slowShare33, 5);
  out["sim_ms"] = {{"mean", Rounded(s.simMs.mean)}, {"p99", Rounded(s.simMs.p99)}};
  out["draw_ms"] = {{"mean", Rounded(s.drawMs.mean)}, {"p99", Rounded(s.drawMs.p99)}};
  // The maximum goes back to an integer so that the JSON shows a whole count, without a decimal
  // part.
  out["draw_calls"] = {{"mean", Rounded(s.drawCalls.mean, 2)}, {"max", static_cast<long long>(s.drawCalls.max)}};
  out["triangles"] = {{"mean", Rounded(s.triangles.mean, 2)}, {"max", static_cast<long long>(s.triangles.max)}};
  out["peak_rss_mb"] = Rounded(PeakRssMb(), 1);
  // A moment that was never marked is written as -1, as is playable_ms.
  out["first_frame_ms"] = Rounded(_firstFrameMs, 1);
  out["playable_ms"] = Rounded(_playableMs, 1);
  return out.dump(2) + "\n";
}

std::string FrameStats::OverlayText() const {
  // Only the per-frame figures cover the live window; peak memory and the two start times on the
  // last line belong to the whole run.
  const FrameSummary s = LiveSummary();
  // snprintf cuts the text to 511 characters and a terminator; longer lines added here need a
  // larger buffer.
  char text[512];
  std::snprintf(text, sizeof text,
                "frame_ms p50 %.2f  p95 %.2f  p99 %.2f  max %.2f\n"
                "slow_share_16ms %.3f  slow_share_33ms %.3f\n"
                "sim_ms mean %.3f  p99 %.3f\n"
                "draw_ms mean %.2f  p99 %.2f\n"
                "draw_calls mean %.0f  max %.0f   triangles mean %.0f  max %.0f\n"
                "peak_rss_mb %.1f  first_frame_ms %.0f  playable_ms %.0f",
                s.frameMs.p50, s.frameMs.p95, s.frameMs.p99, s.frameMs.max, s.slowShare16, s.slowShare33,
                s.simMs.mean, s.simMs.p99, s.drawMs.mean, s.drawMs.p99, s.drawCalls.mean, s.drawCalls.max,
                s.triangles.mean, s.triangles.max, PeakRssMb(), _firstFrameMs, _playableMs);
  return text;
}

}  // namespace engine
