// Synth: building blocks of the procedural sounds.
#include "Synth.h"

#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

namespace {
// Renders procedural sounds sample by sample into float buffers and offers passes that reshape a
// buffer in place. The generators size their output with Frames, take the time of a sample from
// Seconds and multiply a raw tone or noise by an envelope. Noise and random phases come from the
// caller's Rng, so the order of calls decides what a sound draws. The filter passes start from a
// new Svf with zero state, and TrimTail ends in FadeOut.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A zero or negative attack means full level at once, which also avoids a division by zero.
double Attack(double t, double attack) { return attack <= 0 ? 1.0 : std::min(1.0, t / attack); }
}  // namespace

// Rounds to the nearest frame with a minimum of 1, so a buffer sized with it is not empty: 0.01 s
// gives 480 frames, 0 s gives 1.
int Frames(double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * kRate))); }
double Seconds(std::size_t frames) { return static_cast<double>(frames) / kRate; }

Mono PitchDrop(double seconds, double startHz, double endHz, double pitchTau, double ampTau, double attack) {
  Mono out(static_cast<std::size_t>(Frames(seconds)));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double hz = endHz + (startHz - endHz) * std::exp(-t / pitchTau);
    // The phase is summed step by step because the pitch moves; multiplying the current hz by t
    // would bend the pitch wrongly.
    phase += kTwoPi * hz / kRate;
    out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / ampTau) * Attack(t, attack));
  }
  return out;
}

Mono NoiseBurst(Rng& rng, double seconds, FilterKind kind, double startHz, double endHz, double q, double ampTau,
                double attack) {
  Mono out(static_cast<std::size_t>(Frames(seconds)));
  Svf filter;
  // Gliding in the logarithm gives equal musical steps in equal times: 400 to 100 Hz passes 200 Hz
  // halfway. Both frequencies must be positive.
  const double glide = std::log(endHz / startHz);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double frac = t / seconds;
    filter.Set(startHz * std::exp(glide * frac), q, kRate);
    const Svf::Out o = filter.Process(rng.Noise());
    const float v = kind == FilterKind::Low ? o.low : kind == FilterKind::Band ? o.band : o.high;
    out[i] = static_cast<float>(v * std::exp(-t / ampTau) * Attack(t, attack));
  }
  return out;
}

Mono Sweep(Rng& rng, double seconds, double lowHz, double highHz, double q, double peakAt) {
  Mono out(static_cast<std::size_t>(Frames(seconds)));
  Svf filter;
  Svf second;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double x = Seconds(i) / seconds;
    // Swell: a quick rise to the peak (heard at once when played) and a longer, smooth fall.
    const double env = x < peakAt ? std::sin(0.5 * std::numbers::pi * x / peakAt)
                                  : std::pow(std::cos(0.5 * std::numbers::pi * (x - peakAt) / (1.0 - peakAt)), 2);
    // The envelope doubles as the exponent, so 0 gives lowHz, 1 gives highHz, and pitch and
    // loudness peak together.
    const double hz = lowHz * std::pow(highHz / lowHz, env);
    filter.Set(hz, q, kRate);
    second.Set(hz * 1.6, q * 0.8, kRate);
    const float n = rng.Noise();
    out[i] = static_cast<float>((filter.Band(n) + 0.5f * second.Band(n)) * env);
  }
  return out;
}

Mono Struck(Rng& rng, double seconds, const std::vector<Partial>& partials, double attack) {
  Mono out(static_cast<std::size_t>(Frames(seconds)), 0.0f);
  for (const Partial& p : partials) {
    const double phase0 = rng.Range(0, kTwoPi);
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = Seconds(i);
      out[i] +=
          static_cast<float>(p.amp * std::sin(phase0 + kTwoPi * p.hz * t) * std::exp(-t / p.tau) * Attack(t, attack));
    }
  }
  return out;
}

void MixInto(Mono& dst, const Mono& src, double offsetSeconds, double gain) {
  // A negative offset is treated as 0, so the source then starts at the first frame.
  const std::size_t offset = static_cast<std::size_t>(std::max(0L, std::lround(offsetSeconds * kRate)));
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += static_cast<float>(src[i] * gain);
}

void Saturate(Mono& buffer, double drive) {
  // Dividing by this maps an input of 1 back to 1 whatever the drive; a drive of 0 would give 0/0.
  const double norm = std::tanh(drive);
  for (float& v : buffer) v = static_cast<float>(std::tanh(v * drive) / norm);
}

void LowPass(Mono& buffer, double hz, double q) {
  Svf f;
  f.Set(hz, q, kRate);
  for (float& v : buffer) v = f.Low(v);
}

void HighPass(Mono& buffer, double hz, double q) {
  Svf f;
  f.Set(hz, q, kRate);
  for (float& v : buffer) v = f.High(v);
}

void FadeOut(Mono& buffer, double seconds) {
  const std::size_t n = std::min(buffer.size(), static_cast<std::size_t>(Frames(seconds)));
  for (std::size_t i = 0; i < n; ++i) {
    const double x = static_cast<double>(i + 1) / n;  // reaches exactly 0 on the last frame
    buffer[buffer.size() - n + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
  }
}

void TrimTail(Mono& buffer, float threshold) {
  float peak = 0;
  for (float v : buffer) peak = std::max(peak, std::fabs(v));
  // The threshold is relative to the peak: with a peak of 0.5 and 0.0005 the limit is 0.00025. In
  // a silent buffer the limit is 0 and nothing is trimmed.
  const float limit = peak * threshold;
  std::size_t last = buffer.size();
  while (last > 0 && std::fabs(buffer[last - 1]) < limit) --last;
  // Keeps up to 480 frames after the last loud one for the fade to fall on, without growing the
  // buffer.
  buffer.resize(std::min(buffer.size(), last + static_cast<std::size_t>(Frames(0.01))));
  FadeOut(buffer, 0.01);
}

void RemoveDc(Mono& buffer) { HighPass(buffer, 20.0, 0.6); }

}  // namespace soundsynth
