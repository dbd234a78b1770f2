// MathUtilities: easing used by the timed effects.
#pragma once

namespace game {

class MathUtilities {
public:
  // start + (end - start) * k with k = 1 - cos(value * pi / 2), clamped to 0..1: slow at
  // first, then faster.
  static float Coserp(float start, float end, float value);
};

}  // namespace game
