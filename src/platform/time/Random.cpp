#include "platform/time/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(_engine);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a closed grid so that both bounds can come out.
  constexpr std::uint64_t kSteps = 1u << 24;
  std::uniform_int_distribution<std::uint64_t> d(0, kSteps);
  const double t = static_cast<double>(d(_engine)) / static_cast<double>(kSteps);
  return static_cast<float>(min + (max - min) * t);
}

}  // namespace engine
