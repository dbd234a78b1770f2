// Loudness: targets, measurement and normalization.
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace soundsynth {

// Brings interleaved float samples to the peak and loudness levels of their category. The caller
// picks a target from the table, and the normalizer then repeats measure, scale and limit on the
// buffer in place. Repeating is needed because limiting peaks also lowers the loudness just set.
// Levels are compared in decibels, while gains are applied as linear factors.
const std::vector<LoudnessTarget>& LoudnessTargets() {
  static const std::vector<LoudnessTarget> targets = {
      {"hit", -1.0, -10.0, 0.05, 3.0},     // blows, weapon strikes, breaks, the gun
      {"voice", -3.0, -14.0, 0.1, 2.5},    // grunts, shouts, cries
      {"pickup", -3.0, -15.0, 0.05, 1.5},  // chimes and squelches
      {"motion", -4.0, -16.0, 0.03, 1.5},  // whooshes, steps, landings, body falls
      {"ui", -8.0, -20.0, 0.02, 1.0},      // interface clicks and blips
      {"music", -1.5, -20.0, 30.0, 60.0},  // loops sit under the effects
  };
  return targets;
}

// The name must match exactly. The returned reference points into the static table, so it stays
// valid after the call.
const LoudnessTarget& TargetFor(const std::string& category) {
  for (const LoudnessTarget& t : LoudnessTargets())
    if (t.category == category) return t;
  throw std::runtime_error("unknown loudness category '" + category + "'");
}

// The floor of 1e-9 makes silence read as -180 dB instead of minus infinity.
double ToDb(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// Peak is taken per channel but loudness from the channel average, so opposite signals in two
// channels show a high peak and almost no loudness. Empty input gives -180 dB for all three
// levels.
Levels Measure(const std::vector<float>& samples, int channels) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  std::vector<double> mono(frames);
  double peak = 0;
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) {
      const double v = samples[f * channels + c];
      peak = std::max(peak, std::fabs(v));
      sum += v;
    }
    mono[f] = sum / channels;
  }
  double total = 0;
  for (double v : mono) total += v * v;
  const std::size_t window = static_cast<std::size_t>(Frames(0.05));
  const std::size_t hop = static_cast<std::size_t>(Frames(0.005));
  double best = 0;
  // The start == 0 case lets a clip shorter than one window be measured once.
  for (std::size_t start = 0; start == 0 || start + window <= frames; start += hop) {
    const std::size_t end = std::min(frames, start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) sum += mono[i] * mono[i];
    // Dividing by the full window, even for a short clip, makes brief sounds read quieter: a
    // steady clip filling a fifth of it loses about 7 dB.
    best = std::max(best, sum / static_cast<double>(window));
    if (end == frames) break;
  }
  return {ToDb(peak), ToDb(std::sqrt(total / std::max<std::size_t>(frames, 1))), ToDb(std::sqrt(best))};
}

namespace {

// Gain that keeps every sample under `ceiling`: the needed gain is held over ±`look` frames
// (a running minimum) and then averaged over `look` frames, so the smoothed gain never lets a
// peak through and never steps.
void Limit(std::vector<float>& samples, int channels, double ceiling, std::size_t look, bool circular) {
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  if (frames == 0) return;
  std::vector<double> need(frames, 1.0);
  for (std::size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c) {
      const double a = std::fabs(samples[f * channels + c]);
      // The channels of a frame share the smallest gain, which preserves their balance. With a
      // ceiling of 0.5, a sample of 0.8 needs 0.625.
      if (a > ceiling) need[f] = std::min(need[f], ceiling / a);
    }
  auto at = [&](const std::vector<double>& v, long i) {
    const long n = static_cast<long>(frames);
    // The remainder of a negative index is negative in C++, so n is added before the second one:
    // -1 of 10 frames becomes 9.
    if (circular) return v[static_cast<std::size_t>(((i % n) + n) % n)];
    return v[static_cast<std::size_t>(std::clamp(i, 0L, n - 1))];
  };
  const long l = static_cast<long>(look);
  std::vector<double> held(frames, 1.0);
  for (std::size_t f = 0; f < frames; ++f) {
    if (need[f] >= 1.0) continue;
    // Spreading reaches l frames but the average only l / 2, so every value averaged at a peak is
    // already low enough for it.
    for (long d = -l; d <= l; ++d) {
      long i = static_cast<long>(f) + d;
      if (!circular && (i < 0 || i >= static_cast<long>(frames))) continue;
      const long n = static_cast<long>(frames);
      i = ((i % n) + n) % n;
      held[static_cast<std::size_t>(i)] = std::min(held[static_cast<std::size_t>(i)], need[f]);
    }
  }
  const long half = l / 2;
  double sum = 0;
  for (long d = -half; d <= half; ++d) sum += at(held, d);
  const double count = static_cast<double>(2 * half + 1);
  for (std::size_t f = 0; f < frames; ++f) {
    const double gain = sum / count;
    for (int c = 0; c < channels; ++c) samples[f * channels + c] = static_cast<float>(samples[f * channels + c] * gain);
    // Slides the window one frame by adding the entering value and dropping the leaving one,
    // avoiding a full sum per frame.
    sum += at(held, static_cast<long>(f) + half + 1) - at(held, static_cast<long>(f) - half);
  }
}

}  // namespace

void Normalize(std::vector<float>& samples, int channels, const LoudnessTarget& target, bool wholeFile, bool circular) {
  const double ceiling = FromDb(target.peakDb);
  const std::size_t look = static_cast<std::size_t>(Frames(wholeFile ? 0.004 : 0.0015));
  // The cap ends the work for sounds that cannot meet both goals, such as silence.
  for (int pass = 0; pass < 8; ++pass) {
    const Levels levels = Measure(samples, channels);
    const double current = wholeFile ? levels.rmsDb : levels.rmsPeakDb;
    // A target of -10 dB and a reading of -16 dB give a factor of about 2.
    const double gain = FromDb(target.rmsDb - current);
    if (std::fabs(target.rmsDb - current) < 0.1 && levels.peakDb <= target.peakDb + 0.01) break;
    for (float& v : samples) v = static_cast<float>(v * gain);
    // The slightly lowered ceiling leaves room for rounding, so peaks pass the check above.
    Limit(samples, channels, ceiling * 0.999, look, circular);
  }
}

}  // namespace soundsynth
