// Voice: vocal effects from a glottal pulse train shaped by formant filters, so grunts, shouts
// and cries read as voices. A shape gives pitch and vowel contours over the sound's length.
#pragma once

#include "Synth.h"

#include <utility>
#include <vector>

namespace soundsynth {

struct VoiceShape {
  double seconds = 0.3;
  std::vector<std::pair<double, double>> pitch;  // (fraction of the length, Hz), log-interpolated
  std::vector<std::pair<double, char>> vowels;   // (fraction, vowel: a u o w e i x h)
  std::vector<std::pair<double, double>> level;  // (fraction, amplitude 0..1)
  double breath = 0.2;                           // aspiration noise against the voiced part
  double rough = 0.0;                            // jitter, shimmer and growl (0 smooth .. 1 raspy)
  double onsetNoise = 0.0;                       // seconds of breath ("h") before the voice starts
  double formantScale = 1.0;                     // 1 for male vocal tracts, about 1.17 for female
  double vibratoHz = 5.5;
  double vibratoDepth = 0.0;  // semitones
};

Mono RenderVoice(Rng& rng, const VoiceShape& shape);

}  // namespace soundsynth
