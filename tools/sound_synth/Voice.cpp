// Voice: formant synthesis of the fighters' vocal effects.
#include "Voice.h"

#include "Svf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundsynth {

namespace {

using Formants = std::array<double, 4>;

// Gives the centre frequencies in Hz of four resonances. An unknown letter throws, so a mistyped
// vowel stops the render.
Formants VowelFormants(char vowel) {
  switch (vowel) {
    case 'a':
      return {730, 1090, 2440, 3400};  // "ah"
    case 'u':
      return {640, 1190, 2390, 3300};  // "uh"
    case 'o':
      return {570, 840, 2410, 3300};  // "aw"
    case 'w':
      return {320, 870, 2240, 3200};  // "oo"
    case 'e':
      return {530, 1840, 2480, 3400};  // "eh"
    case 'i':
      return {280, 2250, 3010, 3700};  // "ee"
    case 'x':
      return {660, 1720, 2410, 3400};  // "a" as in "hat"
    case 'h':
      return {500, 1400, 2450, 3300};  // neutral, for grunts
    default:
      throw std::runtime_error(std::string("unknown vowel '") + vowel + "'");
  }
}

// Finds the first point at or after x and hands it, its left neighbour and the fraction between
// them to `mix`. Points must be sorted by position; outside their range the end values hold. With
// points at 0 and 0.5, x = 0.25 gives u = 0.5.
template <typename T, typename Mix>
T Interpolate(const std::vector<std::pair<double, T>>& points, double x, Mix mix) {
  if (points.empty()) throw std::runtime_error("voice contour without points");
  if (x <= points.front().first) return points.front().second;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (x <= points[i].first) {
      const double span = points[i].first - points[i - 1].first;
      const double u = span <= 0 ? 1.0 : (x - points[i - 1].first) / span;
      return mix(points[i - 1].second, points[i].second, u);
    }
  }
  return points.back().second;
}

// The slope is zero at both ends, so a contour passes through its points without a kink.
double Smooth(double u) { return u * u * (3 - 2 * u); }

// Rosenberg glottal pulse over one period (phase 0..1).
double Glottal(double phase, double open) {
  // With open = 0.6 the pulse rises until phase 0.408, falls back to zero at 0.6 and stays closed
  // for the rest of the period.
  const double rise = open * 0.68;
  const double fall = open - rise;
  if (phase < rise) return 0.5 * (1 - std::cos(std::numbers::pi * phase / rise));
  if (phase < open) return std::cos(0.5 * std::numbers::pi * (phase - rise) / fall);
  return 0.0;
}

}  // namespace

// Sends a glottal pulse train and breath noise through parallel band-passes at the vowel's
// formants and sums them. The contours span the voiced part; during the onset x stays 0, so the
// first vowel already colours the breath.
Mono RenderVoice(Rng& rng, const VoiceShape& shape) {
  const double onset = shape.onsetNoise;
  const double total = onset + shape.seconds;
  Mono out(static_cast<std::size_t>(Frames(total)), 0.0f);
  std::array<Svf, 4> voiced;
  // Breath needs filters of its own, because they hold signal state and run at half the q.
  std::array<Svf, 4> breathy;
  const std::array<double, 4> formantGain = {1.0, 0.55, 0.28, 0.12};
  const std::array<double, 4> bandwidth = {90, 110, 170, 250};
  double phase = 0;
  double previous = 0;
  double jitter = 0;     // slow random walk of pitch, in semitones
  double shimmer = 1.0;  // per-period amplitude wobble
  int period = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double vt = t - onset;  // time into the voiced part
    const double x = std::clamp(vt / shape.seconds, 0.0, 1.0);
    // Formants are refreshed each 16 frames, a third of a millisecond, to save work. Frame 0
    // qualifies, so the filters are tuned before their first sample.
    if (i % 16 == 0) {
      const double fx = std::clamp(x, 0.0, 1.0);
      // This vowel counts before the first point and after the last, where the loop below finds no
      // neighbours. An empty vowel list throws here.
      const char fromVowel = Interpolate<char>(shape.vowels, fx, [](char a, char, double) { return a; });
      // Vowel glides: find the neighbours and blend their formants.
      Formants f = VowelFormants(fromVowel);
      for (std::size_t k = 1; k < shape.vowels.size(); ++k) {
        if (fx >= shape.vowels[k - 1].first && fx <= shape.vowels[k].first) {
          const double span = shape.vowels[k].first - shape.vowels[k - 1].first;
          // Two points at the same position give u = 1, so the later vowel wins.
          const double u = Smooth(span <= 0 ? 1.0 : (fx - shape.vowels[k - 1].first) / span);
          const Formants a = VowelFormants(shape.vowels[k - 1].second);
          const Formants b = VowelFormants(shape.vowels[k].second);
          for (int n = 0; n < 4; ++n) f[n] = a[n] + (b[n] - a[n]) * u;
        }
      }
      for (int n = 0; n < 4; ++n) {
        const double hz = f[n] * shape.formantScale;
        // Centre over bandwidth gives q: 730 Hz at scale 1 is 730 / (90 * 1.2), about 6.8.
        const double q = hz / (bandwidth[n] * (0.8 + 0.4 * shape.formantScale));
        voiced[n].Set(hz, q, kRate);
        breathy[n].Set(hz, q * 0.5, kRate);
      }
    }
    const double baseHz = Interpolate<double>(
        shape.pitch, x, [](double a, double b, double u) { return a * std::pow(b / a, Smooth(u)); });
    // Even a smooth voice wanders a little in pitch; a steady one sounds like a machine.
    jitter += (rng.Noise() * 0.02 - jitter * 0.0005) * (0.25 + shape.rough);
    const double vibrato = shape.vibratoDepth * std::sin(2 * std::numbers::pi * shape.vibratoHz * t);
    // Jitter and vibrato are in semitones, so a sum of 12 doubles the frequency.
    const double hz = baseHz * std::pow(2.0, (jitter + vibrato) / 12.0);
    phase += hz / kRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      ++period;
      shimmer = 1.0 + shape.rough * 0.25 * rng.Noise();
      // Growl: every other period weaker, a subharmonic that makes a cry raspy.
      if (shape.rough > 0.3 && (period % 2) == 1) shimmer *= 1.0 - 0.5 * (shape.rough - 0.3);
    }
    const double open = 0.55 + 0.1 * (1.0 - shape.rough);
    const double pulse = Glottal(phase, open);
    // The difference between samples approximates the slope of the pulse. That slope grows with hz
    // / kRate, so the inverse factor keeps loudness from depending on pitch.
    const double source = (pulse - previous) * kRate / (hz * 3.0) * shimmer;
    previous = pulse;
    const double level =
        vt < 0 ? 0.0
               : Interpolate<double>(shape.level, x, [](double a, double b, double u) { return a + (b - a) * u; });
    // Breath rides on the glottal opening, and carries the onset alone.
    const double onsetLevel = vt < 0 ? std::sin(0.5 * std::numbers::pi * t / std::max(onset, 1e-4)) * 0.6 : 0.0;
    const double breath = rng.Noise() * (shape.breath * level * (0.4 + pulse) + onsetLevel);
    double sample = 0;
    for (int n = 0; n < 4; ++n)
      sample += formantGain[n] * (voiced[n].Band(static_cast<float>(source * level)) +
                                  0.8 * breathy[n].Band(static_cast<float>(breath)));
    out[i] = static_cast<float>(sample);
  }
  // Scaling to a peak of 1 first makes the saturation bite equally at any level; roughness 0.5
  // gives a drive of 2. The 1e-6 floor avoids dividing by zero on silence.
  if (shape.rough > 0.2) {
    float peak = 1e-6f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    for (float& v : out) v /= peak;
    Saturate(out, 1.0 + 2.0 * shape.rough);
  }
  // The fade must come after the high-pass, whose output would otherwise not end at zero.
  RemoveDc(out);
  FadeOut(out, 0.015);
  return out;
}

}  // namespace soundsynth
