// Seeded random numbers. One generator serves the whole game, so a seed makes a run repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
  static constexpr std::uint64_t kDefaultSeed = 12345;  // the seed of a run that names none
  explicit Random(std::uint64_t seed = kDefaultSeed) : _engine(seed) {}
  void Seed(std::uint64_t seed) { _engine.seed(seed); }

  // A whole number from [min, max); min when the range is empty.
  int Range(int min, int max);
  // A real number from [min, max], both bounds included.
  float Range(float min, float max);
  // A real number from [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // The generator's next raw output, without drawing it: where in its sequence the game is.
  std::uint64_t Peek() const {
    std::mt19937_64 copy = _engine;
    return copy();
  }

private:
  std::mt19937_64 _engine;
};

}  // namespace engine
