// Synth: the building blocks every sound is made of (pitched drops, filtered noise, struck
// partials, envelopes, mixing), rendering mono float buffers at the content sample rate.
#pragma once

#include "Rng.h"

#include <vector>

namespace soundsynth {

inline constexpr int kRate = 48000;  // every sound is written at the mixer's rate
using Mono = std::vector<float>;

int Frames(double seconds);
double Seconds(std::size_t frames);

// Sine whose pitch falls from `startHz` to `endHz` with time constant `pitchTau`, amplitude
// decaying with `ampTau` after a `attack` ramp: the body of punches, kicks and falls.
Mono PitchDrop(double seconds, double startHz, double endHz, double pitchTau, double ampTau, double attack = 0.001);

enum class FilterKind { Low, Band, High };

// Noise through a filter whose cutoff glides exponentially from `startHz` to `endHz`, with an
// exponential amplitude decay (`ampTau`) after an `attack` ramp.
Mono NoiseBurst(Rng& rng, double seconds, FilterKind kind, double startHz, double endHz, double q, double ampTau,
                double attack = 0.0005);

// Noise through a band-pass that follows a rise-and-fall sweep over the whole length, shaped
// by a swell (rises to its peak at `peakAt` of the length, then falls): whooshes and swings.
Mono Sweep(Rng& rng, double seconds, double lowHz, double highHz, double q, double peakAt);

struct Partial {
  double hz, amp, tau;  // frequency, level, decay time constant
};
// Struck object: decaying sine partials (metal, glass, chimes, wooden knocks).
Mono Struck(Rng& rng, double seconds, const std::vector<Partial>& partials, double attack = 0.0003);

// `src` × `gain` added into `dst` starting at `offsetSeconds`; `dst` grows as needed.
void MixInto(Mono& dst, const Mono& src, double offsetSeconds, double gain = 1.0);
// Smooth saturation with `drive` (1 = gentle).
void Saturate(Mono& buffer, double drive);
// Low-pass / high-pass the whole buffer with a fixed cutoff.
void LowPass(Mono& buffer, double hz, double q = 0.707);
void HighPass(Mono& buffer, double hz, double q = 0.707);
// Short raised-cosine fade at the end so no sound stops on a step.
void FadeOut(Mono& buffer, double seconds);
// Drops the trailing part that stays below `threshold`, keeping a short fade.
void TrimTail(Mono& buffer, float threshold = 0.0005f);
// Removes any constant offset (high-pass at 20 Hz).
void RemoveDc(Mono& buffer);

}  // namespace soundsynth
