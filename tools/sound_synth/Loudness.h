// Loudness: the level targets of each kind of sound, how levels are measured (sample peak,
// and RMS over 50 ms windows), and the gain plus peak limiter that bring a sound to target.
#pragma once

#include "Synth.h"

#include <string>
#include <vector>

namespace soundsynth {

// Levels in dBFS. Effects are judged by `rmsPeakDb`, the loudest 50 ms window (what the ear
// takes from a short sound); music by `rmsDb`, the RMS of the whole loop.
struct LoudnessTarget {
  std::string category;
  double peakDb;      // ceiling for the sample peak
  double rmsDb;       // target RMS (window peak for effects, whole file for music)
  double minSeconds;  // sane length range
  double maxSeconds;
};

// The table, loudest first: hits and breaks, voices, pick-ups, body movement, interface, music.
const std::vector<LoudnessTarget>& LoudnessTargets();
const LoudnessTarget& TargetFor(const std::string& category);

struct Levels {
  double peakDb;     // sample peak
  double rmsDb;      // whole-buffer RMS
  double rmsPeakDb;  // loudest 50 ms window (5 ms hop)
};
// `channels` is 1 or 2 (interleaved); stereo is measured on the mean of both sides.
Levels Measure(const std::vector<float>& samples, int channels);

double ToDb(double linear);
double FromDb(double db);

// Scales `samples` so the measured RMS (window peak, or whole file when `wholeFile`) meets the
// target and limits peaks to the ceiling with a look-ahead limiter. `circular` treats the
// buffer as a loop so the limiter's gain is continuous across the join.
void Normalize(std::vector<float>& samples, int channels, const LoudnessTarget& target, bool wholeFile, bool circular);

}  // namespace soundsynth
