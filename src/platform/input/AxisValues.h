// The two named axes as one source reports them, and how sources are combined.
#pragma once

#include "platform/input/Key.h"

#include <array>
#include <cmath>

namespace engine {

struct AxisValues {
  std::array<float, AxisCount> _values{};  // indexed by AxisIndex

  float Get(Axis axis) const { return _values[AxisIndex(axis)]; }
  void Set(Axis axis, float value) { _values[AxisIndex(axis)] = value; }

  // Keeps, per axis, the value with the largest magnitude (the earlier one on a tie), clamped
  // to -1..1: two sources pushing the same way do not add up, and a source at rest never
  // cancels another.
  void Combine(const AxisValues& other) {
    for (int i = 0; i < AxisCount; ++i) _values[i] = Strongest(_values[i], other._values[i]);
  }

  static float Strongest(float a, float b) {
    if (std::isnan(a)) a = 0;  // a broken device reads as rest
    if (std::isnan(b)) b = 0;
    float chosen = std::fabs(b) > std::fabs(a) ? b : a;
    return chosen < -1 ? -1 : (chosen > 1 ? 1 : chosen);
  }
};

}  // namespace engine
