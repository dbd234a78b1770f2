// Music: the six loopable tracks, each described as a song (tempo, key, chords, drum and bass
// patterns, sections) and rendered by one sequencer with drums, bass, chords, a lead and an
// arpeggio. The tail that rings past the loop end is wrapped onto the start, so the loop joins
// without a seam.
#pragma once

#include "Synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundsynth {

enum class ChordStyle { Stab, Pad, EPiano };
enum class LeadStyle { Square, Saw, Bell };

struct ChordStep {
  int root;                    // semitones above the key
  std::vector<int> intervals;  // chord tones above the root
};

struct Song {
  std::string name;
  std::string mood;
  double bpm = 120;
  int bars = 16;
  std::uint64_t seed = 1;
  int key = 40;                        // MIDI note of the tonic in the bass octave
  std::vector<int> scale;              // lead scale, semitones above the key
  std::vector<ChordStep> progression;  // one chord per bar, repeated
  // 16 steps per bar: 'x' accent, 'o' soft, '.' rest.
  std::string kick, snare, hat, openHat, clap;
  // 16 steps: 'R' root, 'O' octave, '5' fifth, '3' third, '7' seventh, '-' hold, '.' rest.
  std::string bass;
  double bassDrive = 1.0;
  double bassCutoff = 900;
  ChordStyle chordStyle = ChordStyle::Stab;
  std::string chordRhythm;  // 16 steps for stabs ('x' hit, '-' hold); pads and pianos hold the bar
  LeadStyle leadStyle = LeadStyle::Square;
  double leadDensity = 0.5;  // chance of a note on a weak step
  int leadOctave = 2;        // octaves above the key
  double swing = 0;          // delay of off 16ths, as a fraction of a 16th
  double drumLevel = 1.0;    // kit level against the pitched parts
  double reverb = 0.8;       // room level
  // One string per bar: 'd' drums, 'k' kick only, 'h' hats only, 'b' bass, 'c' chords,
  // 'l' lead, 'a' arpeggio, 'f' drum fill in the last beat, 'C' crash on the downbeat.
  std::vector<std::string> sections;
  std::string leadPhrases;  // one letter per 4 bars: the melody phrase (same letter, same melody)
};

// The game's tracks: "Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver".
std::vector<Song> Songs();

// Interleaved stereo, exactly one loop long, not yet normalized.
std::vector<float> RenderSong(const Song& song);
double LoopSeconds(const Song& song);

}  // namespace soundsynth
