// Svf: a state-variable filter (trapezoidal, stays stable while its cutoff moves every sample)
// giving low-, band- and high-pass outputs at once.
#pragma once

namespace soundsynth {

class Svf {
public:
  struct Out {
    float low, band, high;
  };

  // `q` is the resonance; band output is scaled to unity gain at the cutoff.
  void Set(double cutoffHz, double q, double sampleRate);
  Out Process(float input);
  float Low(float input) { return Process(input).low; }
  float Band(float input) { return Process(input).band; }
  float High(float input) { return Process(input).high; }
  void Reset() { _ic1 = _ic2 = 0; }

private:
  float _a1 = 1, _a2 = 0, _a3 = 0;  // coefficients for the current cutoff
  float _k = 1;                     // damping, 1 / q
  float _ic1 = 0, _ic2 = 0;         // integrator states
};

}  // namespace soundsynth
