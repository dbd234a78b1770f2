/*
 * Eases between two values along a quarter of a cosine wave.
 */
#include "presentation/MathUtilities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game {

float MathUtilities::Coserp(float start, float end, float value) {
  // A value of 0.5 gives k = 1 - cos(pi / 4), about 0.29.
  const float k = std::clamp(1.0f - std::cos(value * std::numbers::pi_v<float> / 2), 0.0f, 1.0f);
  return start + (end - start) * k;
}

}  // namespace game
