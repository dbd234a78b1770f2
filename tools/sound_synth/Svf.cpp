// Svf: trapezoidal state-variable filter.
#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

// Set derives the coefficients while Process advances two integrator states that outlive each
// call, so samples must arrive in order and the cutoff can change mid-sound without a reset.
void Svf::Set(double cutoffHz, double q, double sampleRate) {
  // The upper limit, 21600 Hz at 48 kHz, keeps the tangent's argument below pi/2, where it would
  // blow up.
  const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.45);
  const double g = std::tan(std::numbers::pi * fc / sampleRate);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  _a1 = static_cast<float>(a1);
  _a2 = static_cast<float>(g * a1);
  _a3 = static_cast<float>(g * g * a1);
  _k = static_cast<float>(k);
}

Svf::Out Svf::Process(float input) {
  const float v3 = input - _ic2;
  const float v1 = _a1 * _ic1 + _a2 * v3;
  const float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
  _ic1 = 2 * v1 - _ic1;
  _ic2 = 2 * v2 - _ic2;
  return {v2, v1 * _k, input - _k * v1 - v2};
}

}  // namespace soundsynth
