// Rng: the synthesizer's own random numbers (xorshift64*), so that every sound is the same on
// every machine and compiler for a given seed (standard distributions are not portable).
#pragma once

#include <cstdint>

namespace soundsynth {

class Rng {
public:
  explicit Rng(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    if (_state == 0) _state = 1;
    for (int i = 0; i < 4; ++i) Next();
  }

  std::uint64_t Next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
  }
  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double low, double high) { return low + (high - low) * Unit(); }
  int Int(int low, int highInclusive) { return low + static_cast<int>(Unit() * (highInclusive - low + 1)); }
  bool Chance(double p) { return Unit() < p; }
  // White noise in [-1, 1).
  float Noise() { return static_cast<float>(Unit() * 2.0 - 1.0); }

private:
  std::uint64_t _state;
};

}  // namespace soundsynth
