// Music: song descriptions and the sequencer that renders them.
#include "Music.h"

#include "Svf.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundsynth {

namespace {

// Turns song descriptions into interleaved stereo loops by synthesising each drum hit and note as
// a mono part and placing it on a timeline. The sequencer walks the bars, using each bar's section
// flags to choose which parts play, then adds the lead phrase by phrase. Parts go through one
// mixer, which pans them and collects a reverb send. The order at the end matters: place all
// parts, add the room, remove DC, then fold the ring-out onto the loop start. One seeded generator
// is shared by the drums and chords, while each lead phrase seeds its own.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Extra time added to the mix buffers after the loop end. Mixer::Add drops whatever falls beyond
// it, so a longer release or echo needs a larger value here.
constexpr double kTailSeconds = 4.0;  // longest ring-out (crash, pads, echoes) wrapped to the start

// Equal temperament with MIDI note 69 at 440 Hz. Note 45 is 24 semitones lower, so it gives 440 /
// 4 = 110 Hz.
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Naive oscillators are fine here: notes stay low enough that aliasing is far below the mix.
double Saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }
double Pulse(double phase, double width) { return (phase - std::floor(phase)) < width ? 1.0 : -1.0; }

// Both sides must have the same length, because the wrap and the interleaving in RenderSong index
// the right side by the left side's size.
struct Stereo {
  Mono left, right;
};

// Places mono parts into the stereo render with a constant-power pan (-1 left .. 1 right), and
// sends a share of each to a room reverb that is added once everything is placed.
class Mixer {
public:
  explicit Mixer(std::size_t frames) : _out{Mono(frames, 0.0f), Mono(frames, 0.0f)}, _send(frames, 0.0f) {}

  void Add(const Mono& part, double seconds, double gain, double pan, double send = 0.0) {
    // Maps pan -1, 0, 1 to angles 0, pi/4, pi/2, so the squares of the two gains have a constant
    // sum. The sqrt2 factor makes a centred part play at exactly `gain` on both sides, and a
    // hard-panned one at about 1.41 times `gain` on one side.
    const double angle = (pan + 1.0) * 0.25 * std::numbers::pi;
    const double gl = gain * std::cos(angle) * std::numbers::sqrt2;
    const double gr = gain * std::sin(angle) * std::numbers::sqrt2;
    const long start = std::lround(seconds * kRate);
    for (std::size_t i = 0; i < part.size(); ++i) {
      // Signed arithmetic lets a part start before frame 0 or run past the end. Only the frames
      // outside the buffer are skipped and the rest of the part still sounds.
      const long at = start + static_cast<long>(i);
      if (at < 0 || at >= static_cast<long>(_out.left.size())) continue;
      const auto u = static_cast<std::size_t>(at);
      _out.left[u] += static_cast<float>(part[i] * gl);
      _out.right[u] += static_cast<float>(part[i] * gr);
      // The send takes the gain but not the pan, so the room level of a part does not depend on
      // where it sits between the sides.
      _send[u] += static_cast<float>(part[i] * gain * send);
    }
  }

  // A small Schroeder room (parallel damped combs, then all-passes), slightly different per
  // side for width. Its tail dies within the wrapped ring-out.
  void AddReverb(double level) {
    // Delays in samples. They differ so that the repeats of the four combs do not fall on the same
    // frames and ring as a single pitch.
    const int combs[4] = {1214, 1293, 1390, 1476};
    const int allpasses[2] = {605, 480};
    for (int side = 0; side < 2; ++side) {
      Mono& out = side == 0 ? _out.left : _out.right;
      // The right side's delays are all 25 samples longer, so the two sides get different echoes
      // from the same mono send.
      const int spread = side * 25;
      Mono wet(_send.size(), 0.0f);
      for (int c : combs) {
        const std::size_t delay = static_cast<std::size_t>(c + spread);
        // A ring buffer exactly `delay` samples long. Reading a slot before overwriting it yields
        // the value written `delay` frames earlier.
        Mono line(delay, 0.0f);
        float damp = 0;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < _send.size(); ++i) {
          const float y = line[pos];
          // A one-pole low-pass inside the feedback path, so high frequencies die faster than low
          // ones. Its gain at DC is 0.7 / (1 - 0.3) = 1, which leaves 0.82 on the next line as the
          // largest loop gain. That must stay below 1 or the comb would never decay.
          damp = y * 0.7f + damp * 0.3f;
          line[pos] = _send[i] * 0.2f + damp * 0.82f;
          pos = (pos + 1) % delay;
          wet[i] += y;
        }
      }
      for (int a : allpasses) {
        const std::size_t delay = static_cast<std::size_t>(a + spread);
        Mono line(delay, 0.0f);
        std::size_t pos = 0;
        for (float& v : wet) {
          // Each all-pass spreads the comb echoes into a denser pattern. It works in place, so the
          // second one processes the output of the first.
          const float buffered = line[pos];
          line[pos] = v + buffered * 0.5f;
          v = buffered - v;
          pos = (pos + 1) % delay;
        }
      }
      // The room is added on top of the dry signal and the send is not cleared, so a second call
      // would add the same reverb again.
      for (std::size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet[i] * level);
    }
  }

  // Hands out the mixer's own buffers for editing in place, so the reference is valid only while
  // the mixer lives.
  Stereo& Out() { return _out; }

private:
  Stereo _out;
  Mono _send;  // mono reverb send
};

// --- Drums -----------------------------------------------------------------------------------

Mono Kick(Rng& rng, double punch) {
  Mono k = PitchDrop(0.45, 165, 47, 0.032, 0.2 * punch, 0.0015);
  // A quiet noise click is layered over the tonal drop before Saturate, so both go through it as
  // one signal. The fade comes last so that it shapes the finished sound.
  MixInto(k, NoiseBurst(rng, 0.02, FilterKind::Low, 6000, 2000, 0.7, 0.003, 0.0005), 0, 0.3);
  Saturate(k, 1.5);
  FadeOut(k, 0.02);
  return k;
}

Mono Snare(Rng& rng) {
  Mono s = PitchDrop(0.25, 260, 185, 0.03, 0.06, 0.001);
  for (float& v : s) v *= 0.6f;
  Mono n = NoiseBurst(rng, 0.3, FilterKind::Band, 5000, 2200, 0.6, 0.08, 0.001);
  MixInto(s, n, 0, 1.3);
  HighPass(s, 150);
  FadeOut(s, 0.02);
  return s;
}

Mono Clap(Rng& rng) {
  // Three short bursts at 0, 9 and 18 ms imitate several hands, and a longer burst at 27 ms forms
  // the tail.
  Mono c;
  for (int i = 0; i < 3; ++i)
    MixInto(c, NoiseBurst(rng, 0.03, FilterKind::Band, 1600, 1400, 1.2, 0.006, 0.0005), 0.009 * i, 0.7);
  MixInto(c, NoiseBurst(rng, 0.25, FilterKind::Band, 1500, 1200, 1.0, 0.06, 0.001), 0.027, 1.0);
  FadeOut(c, 0.02);
  return c;
}

// Open and closed hats share one recipe. The open one only gets longer durations and decay times.
Mono Hat(Rng& rng, bool open) {
  Mono h = NoiseBurst(rng, open ? 0.4 : 0.08, FilterKind::High, 8500, 7000, 0.9, open ? 0.11 : 0.018, 0.0005);
  MixInto(h, Struck(rng, open ? 0.4 : 0.08, {{6200, 0.08, open ? 0.1 : 0.02}, {8900, 0.06, open ? 0.08 : 0.015}}), 0);
  FadeOut(h, 0.01);
  return h;
}

Mono Tom(double hz) {
  // The pitch arguments are 1.6 times the given note and the note itself, so Tom(110) passes 176
  // and 110.
  Mono t = PitchDrop(0.5, hz * 1.6, hz, 0.04, 0.16, 0.001);
  FadeOut(t, 0.03);
  return t;
}

Mono Crash(Rng& rng) {
  Mono c = NoiseBurst(rng, 2.6, FilterKind::High, 6000, 3500, 0.7, 0.7, 0.001);
  MixInto(c, Struck(rng, 2.6, {{3400, 0.1, 0.6}, {4700, 0.08, 0.5}, {5900, 0.06, 0.4}}), 0);
  FadeOut(c, 0.3);
  return c;
}

// --- Pitched parts ---------------------------------------------------------------------------

Mono Bass(double midi, double seconds, double drive, double cutoff) {
  // Added to the note length so the buffer also holds the release, which overlaps whatever follows
  // in the mix.
  const double release = 0.04;
  Mono out(static_cast<std::size_t>(Frames(seconds + release)));
  Svf filter;
  double phase = 0;
  const double hz = Hz(midi);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    phase += hz / kRate;
    // The last term is a square one octave down at a level of 0.09. It needs `phase` to keep
    // growing: if it were wrapped to 0..1, half of it would never reach 0.5 and the square would
    // never switch.
    const double osc = 0.6 * Saw(phase) + 0.7 * std::sin(kTwoPi * phase) + 0.3 * Pulse(phase * 0.5, 0.5) * 0.3;
    // The cutoff starts at 3 times `cutoff` and falls towards half of it, giving each note a
    // plucked attack. With 1100 it sweeps from 3300 Hz to 550 Hz.
    filter.Set(cutoff * (0.5 + 2.5 * std::exp(-t / 0.07)), 1.2, kRate);
    // A 3 ms attack, a sag from 1.0 to 0.7 over the held time, then a linear release that also
    // starts at 0.7, so the two pieces meet without a click.
    const double env =
        std::min(1.0, t / 0.003) * (t < seconds ? 1.0 - 0.3 * t / seconds : 0.7 * (1.0 - (t - seconds) / release));
    // Dividing by tanh(drive) keeps a full-scale input at full scale, so more drive adds
    // distortion rather than peak level. The drive must not be zero, since that would divide by
    // zero.
    out[i] = static_cast<float>(std::tanh(filter.Low(static_cast<float>(osc)) * drive) / std::tanh(drive) * env);
  }
  FadeOut(out, 0.005);
  return out;
}

Mono ChordVoice(ChordStyle style, double midi, double seconds, Rng& rng) {
  const double hz = Hz(midi);
  const double release = style == ChordStyle::Stab ? 0.05 : style == ChordStyle::Pad ? 0.6 : 0.8;
  Mono out(static_cast<std::size_t>(Frames(seconds + release)));
  Svf filter;
  // The second and third oscillators sit about 0.3 to 0.5 percent sharp and 0.35 to 0.65 percent
  // flat. Every voice draws five random numbers here and on the next line, even in styles that use
  // fewer, so these draws do not vary with the style.
  const double detune[3] = {1.0, 1.0 + 0.004 * rng.Range(0.7, 1.3), 1.0 - 0.005 * rng.Range(0.7, 1.3)};
  double phases[3] = {rng.Unit(), rng.Unit(), rng.Unit()};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    double v = 0;
    double env = 0;
    switch (style) {
      case ChordStyle::Stab: {
        for (int k = 0; k < 2; ++k) {
          phases[k] += hz * detune[k] / kRate;
          v += 0.5 * (Pulse(phases[k], 0.3) + 0.4) + 0.3 * Saw(phases[k]);  // pulse without its offset
        }
        // The cutoff drops from 3800 Hz towards 600 Hz with a 60 ms time constant, which gives the
        // stab its bite.
        filter.Set(600 + 3200 * std::exp(-t / 0.06), 1.4, kRate);
        v = filter.Low(static_cast<float>(v));
        env = std::min(1.0, t / 0.002) * std::exp(-t / 0.25);
        break;
      }
      case ChordStyle::Pad: {
        for (int k = 0; k < 3; ++k) {
          phases[k] += hz * detune[k] / kRate;
          v += Saw(phases[k]) * 0.4;
        }
        // The cutoff drifts between 400 and 1400 Hz over four seconds. It follows the time since
        // the note began, so the voices of one chord sweep together.
        filter.Set(900 + 500 * std::sin(kTwoPi * 0.25 * t), 0.8, kRate);
        v = filter.Low(static_cast<float>(v));
        env = std::min(1.0, t / 0.25);
        break;
      }
      case ChordStyle::EPiano: {
        // Two-operator FM: a bell-like tine fading into a soft body.
        const double index = 1.2 * std::exp(-t / 0.4) + 0.2;
        // The modulator runs at the carrier's own frequency, so the overtones stay harmonic. The
        // index falls from 1.4 towards 0.2 and the tone mellows as it rings. Phase comes straight
        // from `t`, so the random phases and detuning are not used.
        const double mod = std::sin(kTwoPi * hz * t) * index;
        v = std::sin(kTwoPi * hz * t + mod) + 0.15 * std::sin(kTwoPi * hz * 14 * t) * std::exp(-t / 0.05);
        env = std::min(1.0, t / 0.003) * std::exp(-t / 1.2);
        break;
      }
    }
    // The release scales whatever level the style's envelope has reached, so it starts without a
    // jump. It reaches zero at the end of the buffer, and max() stops rounding from turning it
    // negative.
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
    out[i] = static_cast<float>(v * env);
  }
  FadeOut(out, 0.01);
  return out;
}

Mono LeadNote(LeadStyle style, double midi, double seconds) {
  const double hz = Hz(midi);
  const double release = style == LeadStyle::Bell ? 0.6 : 0.06;
  Mono out(static_cast<std::size_t>(Frames(seconds + release)));
  Svf filter;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    // Vibrato waits 150 ms and then takes 250 ms to reach its full 0.4 percent, so short notes
    // stay steady and long ones do not jump in pitch.
    const double vib = t > 0.15 ? 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, (t - 0.15) * 4) : 0.0;
    // The phase is accumulated because the frequency changes from sample to sample. Multiplying
    // the current frequency by `t` would make the pitch swing grow with the length of the note.
    phase += hz * (1.0 + vib) / kRate;
    double v = 0;
    double env = std::min(1.0, t / 0.006);
    switch (style) {
      case LeadStyle::Square:
        // The saw runs 0.3 percent sharp of the pulse, so the two beat slowly. Scaling the phase
        // this way works because it is never wrapped.
        v = 0.7 * Pulse(phase, 0.5) + 0.3 * Saw(phase * 1.003);
        filter.Set(1800 + 2500 * std::exp(-t / 0.1), 1.0, kRate);
        v = filter.Low(static_cast<float>(v));
        break;
      case LeadStyle::Saw:
        v = 0.6 * Saw(phase) + 0.4 * Saw(phase * 1.006 + 0.3);
        filter.Set(2200 + 3000 * std::exp(-t / 0.15), 1.5, kRate);
        v = filter.Low(static_cast<float>(v));
        break;
      case LeadStyle::Bell:
        v = std::sin(kTwoPi * phase) + 0.3 * std::sin(kTwoPi * phase * 2) + 0.1 * std::sin(kTwoPi * phase * 3);
        env *= std::exp(-t / 0.7);
        break;
    }
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
    out[i] = static_cast<float>(v * env);
  }
  FadeOut(out, 0.01);
  return out;
}

Mono Pluck(double midi, double seconds) {
  const double hz = Hz(midi);
  Mono out(static_cast<std::size_t>(Frames(seconds + 0.05)));
  Svf filter;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    phase += hz / kRate;
    // The filter closes from 5500 Hz towards 500 Hz faster than the level decays (40 ms against
    // 120 ms), so the note begins bright and ends dull.
    filter.Set(500 + 5000 * std::exp(-t / 0.04), 1.8, kRate);
    const double env =
        std::min(1.0, t / 0.002) * std::exp(-t / 0.12) * (t > seconds ? std::max(0.0, 1 - (t - seconds) / 0.05) : 1.0);
    out[i] = static_cast<float>(filter.Low(static_cast<float>(Saw(phase))) * env);
  }
  FadeOut(out, 0.005);
  return out;
}

// --- Sequencer -------------------------------------------------------------------------------

bool Has(const std::string& flags, char c) { return flags.find(c) != std::string::npos; }

// Any character other than 'x' and 'o' is silent, which is why callers test for a gain above zero
// before they render a hit.
double StepGain(char c) { return c == 'x' ? 1.0 : c == 'o' ? 0.55 : 0.0; }

// Returns semitones above the key. Indexes past the end of the chord continue an octave higher:
// for {0, 3, 7}, index 3 gives root + 12 and index 4 gives root + 15. The chord must have at least
// one interval.
int ChordTone(const ChordStep& chord, std::size_t index) {
  return chord.root + chord.intervals[index % chord.intervals.size()] +
         12 * static_cast<int>(index / chord.intervals.size());
}

// Returns semitones above the key. '5' is a fixed 7 semitones, while '3' and '7' come from the
// chord, with 4 and 10 as fallbacks when it is too short. Rests and holds must be filtered out
// first, because any other character throws.
int BassNote(const ChordStep& chord, char c) {
  switch (c) {
    case 'R':
      return chord.root;
    case 'O':
      return chord.root + 12;
    case '5':
      return chord.root + 7;
    case '3':
      return chord.root + (chord.intervals.size() > 1 ? chord.intervals[1] : 4);
    case '7':
      return chord.root + (chord.intervals.size() > 3 ? chord.intervals[3] : 10);
    default:
      throw std::runtime_error(std::string("bad bass step '") + c + "'");
  }
}

// How many steps a note starting at `step` lasts: itself and the '-' that follow.
int HeldSteps(const std::string& pattern, int step) {
  // The count stops at the end of the bar, so a hold never crosses into the next one. In
  // "R-------5---R---" step 0 lasts 8 steps and step 8 lasts 4.
  int n = 1;
  while (step + n < 16 && pattern[static_cast<std::size_t>(step + n)] == '-') ++n;
  return n;
}

// The lead for one 4-bar phrase: chord tones on strong steps, scale steps in between, moving
// mostly by step. The same phrase letter and chords give the same melody.
struct Note {
  // Kept as a double so it can go straight into the timing arithmetic, and it runs across all four
  // bars, from 0 to 63.
  double step;  // 16ths from the phrase start
  double length;
  int midi;
};

// The generator is seeded from the song and the letter alone, so a letter always repeats its
// rhythm and contour and leaves the sequencer's own draws untouched. `firstBar` only selects the
// chords. Where they differ, as for the two 'A' phrases in "Game", only notes on strong steps can
// change.
std::vector<Note> Phrase(const Song& song, char letter, int firstBar) {
  Rng rng(song.seed * 131 + static_cast<std::uint64_t>(letter));
  std::vector<Note> notes;
  const int top = song.key + 12 * song.leadOctave;
  // Scale degrees across two octaves.
  std::vector<int> ladder;
  for (int octave = 0; octave < 2; ++octave)
    for (int s : song.scale) ladder.push_back(top + s + 12 * octave);
  // Starts a third of the way up. A seven-note scale gives 14 rungs, so the walk begins on rung 4.
  // The scale must not be empty, or the clamp below would have no valid range.
  int position = static_cast<int>(ladder.size() / 3);
  for (int bar = 0; bar < 4; ++bar) {
    const ChordStep& chord = song.progression[static_cast<std::size_t>(firstBar + bar) % song.progression.size()];
    // Odd bars answer the even ones and stop after step 11.
    const bool answer = bar % 2 == 1;
    for (int step = 0; step < 16; ++step) {
      const bool strong = step % 4 == 0;
      const double chance = strong ? 0.75 : (step % 2 == 0 ? song.leadDensity : song.leadDensity * 0.5);
      if (answer && step >= 12) break;  // breathing space at the end of each two bars
      if (!rng.Chance(chance)) continue;
      // The walk moves by at most two rungs and is held inside the ladder. Snapping below changes
      // only the sounding note, not `position`, so the contour is independent of the chords.
      position = std::clamp(position + rng.Int(-2, 2), 0, static_cast<int>(ladder.size()) - 1);
      int midi = ladder[static_cast<std::size_t>(position)];
      if (strong) {
        // Snap to the nearest chord tone so strong beats agree with the harmony.
        int best = midi, distance = 99;
        // Eight chord tones, each tried an octave down, in place and an octave up. The comparison
        // is strict, so on a tie the first candidate found wins.
        for (std::size_t k = 0; k < 8; ++k) {
          const int tone = top + ChordTone(chord, k);
          for (int o = -12; o <= 12; o += 12)
            if (std::abs(tone + o - midi) < distance) distance = std::abs(tone + o - midi), best = tone + o;
        }
        midi = best;
      }
      const double length = strong ? rng.Int(2, 4) : rng.Int(1, 2);
      notes.push_back({bar * 16.0 + step, length, midi});
    }
  }
  // Each note stops where the next starts.
  for (std::size_t i = 0; i + 1 < notes.size(); ++i)
    notes[i].length = std::min(notes[i].length, notes[i + 1].step - notes[i].step);
  // The last note keeps its drawn length and still ends inside the phrase, since the final bar
  // starts nothing after step 11.
  return notes;
}

}  // namespace

// Four beats per bar: 20 bars at 108 bpm last 20 * 4 * 60 / 108, about 44.4 seconds.
double LoopSeconds(const Song& song) { return song.bars * 4 * 60.0 / song.bpm; }

std::vector<float> RenderSong(const Song& song) {
  // Guarantees that the bar index into `sections` is valid. Step patterns are not checked: each
  // one that is read needs 16 characters, and only `clap` and `openHat` are tested for being
  // empty.
  if (song.sections.size() != static_cast<std::size_t>(song.bars))
    throw std::runtime_error(song.name + ": one section string per bar needed");
  // Drums and chords draw from this one generator in the order they are rendered, so adding or
  // moving a part changes the random details of what comes after it.
  Rng rng(song.seed);
  const double beat = 60.0 / song.bpm;
  const double sixteenth = beat / 4;
  const std::size_t loopFrames = static_cast<std::size_t>(std::lround(LoopSeconds(song) * kRate));
  Mixer mix(loopFrames + static_cast<std::size_t>(Frames(kTailSeconds)));
  auto when = [&](int bar, double step) {
    // Only odd 16ths are delayed. With a swing of 0.18 at 108 bpm a 16th lasts 139 ms, so they
    // come 25 ms late. Lead steps above 15 work too, because a bar has an even number of steps.
    const double swung = (static_cast<int>(step) % 2 == 1) ? step + song.swing : step;
    return bar * 16 * sixteenth + swung * sixteenth;
  };

  for (int bar = 0; bar < song.bars; ++bar) {
    const std::string& flags = song.sections[static_cast<std::size_t>(bar)];
    const ChordStep& chord = song.progression[static_cast<std::size_t>(bar) % song.progression.size()];
    const bool drums = Has(flags, 'd');
    const bool fill = Has(flags, 'f');
    if (Has(flags, 'C')) mix.Add(Crash(rng), when(bar, 0), 0.35, 0.3, 0.2);
    for (int step = 0; step < 16; ++step) {
      const auto s = static_cast<std::size_t>(step);
      // During the last four steps of a fill bar the regular kick and snare give way to the fill,
      // while hats and claps carry on.
      const bool inFill = fill && step >= 12;
      if ((drums || Has(flags, 'k')) && !inFill && StepGain(song.kick[s]) > 0)
        mix.Add(Kick(rng, 1.0), when(bar, step), song.drumLevel * 0.9 * StepGain(song.kick[s]), 0);
      if (drums && !inFill && StepGain(song.snare[s]) > 0)
        mix.Add(Snare(rng), when(bar, step), song.drumLevel * 0.5 * StepGain(song.snare[s]), 0.05, 0.3);
      // The empty check has to come before the index, because most songs leave this pattern unset.
      if (drums && !song.clap.empty() && StepGain(song.clap[s]) > 0)
        mix.Add(Clap(rng), when(bar, step), song.drumLevel * 0.35 * StepGain(song.clap[s]), -0.1, 0.35);
      if ((drums || Has(flags, 'h')) && StepGain(song.hat[s]) > 0)
        mix.Add(Hat(rng, false), when(bar, step), song.drumLevel * 0.22 * StepGain(song.hat[s]) * rng.Range(0.85, 1.0),
                0.35);
      if ((drums || Has(flags, 'h')) && !song.openHat.empty() && StepGain(song.openHat[s]) > 0)
        mix.Add(Hat(rng, true), when(bar, step), song.drumLevel * 0.18 * StepGain(song.openHat[s]), -0.35);
      if (inFill) {
        // A fill that climbs into the next bar: snares and toms on every 16th.
        mix.Add(Snare(rng), when(bar, step), 0.25 + 0.08 * (step - 12), 0.05, 0.3);
        // Two higher toms on the right, then two lower ones on the left, while the snare gain
        // above climbs from 0.25 to 0.49.
        mix.Add(Tom(step < 14 ? 110 : 80), when(bar, step), 0.45, step < 14 ? 0.4 : -0.4, 0.2);
      }
      if (Has(flags, 'b')) {
        const char c = song.bass[s];
        // Rests make no sound, and holds were already counted in the length of the note they
        // extend. Passing either to BassNote would throw.
        if (c != '.' && c != '-') {
          const int held = HeldSteps(song.bass, step);
          mix.Add(Bass(song.key + BassNote(chord, c), held * sixteenth * 0.92, song.bassDrive, song.bassCutoff),
                  when(bar, step), 0.55, 0);
        }
      }
      if (Has(flags, 'a')) {
        // Runs up and back down twice per bar: steps 0 to 7 give tones 0, 1, 2, 3, 3, 2, 1, 0. For
        // a triad, tone 3 is the root an octave up.
        const std::size_t tone = static_cast<std::size_t>((step % 8 < 4 ? step % 4 : 7 - step % 8));
        mix.Add(Pluck(song.key + 24 + ChordTone(chord, tone), sixteenth * 0.8), when(bar, step), 0.16,
                step % 2 == 0 ? -0.5 : 0.5, 0.3);
      }
    }
    if (Has(flags, 'c')) {
      const double gain = song.chordStyle == ChordStyle::Pad ? 0.13 : song.chordStyle == ChordStyle::Stab ? 0.12 : 0.16;
      // Spreads the voices evenly from -0.4 to 0.4, so a triad sits at -0.4, 0 and 0.4. The max()
      // avoids dividing by zero for a single-note chord.
      auto chordAt = [&](double step, double seconds) {
        for (std::size_t k = 0; k < chord.intervals.size(); ++k)
          mix.Add(ChordVoice(song.chordStyle, song.key + 12 + chord.root + chord.intervals[k], seconds, rng),
                  when(bar, step), gain,
                  -0.4 + 0.8 * static_cast<double>(k) / std::max<std::size_t>(1, chord.intervals.size() - 1), 0.4);
      };
      if (song.chordStyle == ChordStyle::Stab) {
        for (int step = 0; step < 16; ++step)
          if (song.chordRhythm[static_cast<std::size_t>(step)] == 'x')
            chordAt(step, HeldSteps(song.chordRhythm, step) * sixteenth * 0.8);
      } else {
        // Pads and pianos ignore `chordRhythm` and play once per bar. The key is let go just
        // before the bar ends, and the release then overlaps the next chord.
        chordAt(0, 16 * sixteenth * 0.95);
      }
    }
  }

  // The lead, phrase by phrase, with a dotted-eighth echo that bounces across the sides.
  for (int group = 0; group * 4 < song.bars; ++group) {
    // Groups beyond the end of the string count as silent, so it may be shorter than the song.
    const char letter =
        group < static_cast<int>(song.leadPhrases.size()) ? song.leadPhrases[static_cast<std::size_t>(group)] : '.';
    if (letter == '.') continue;
    for (const Note& note : Phrase(song, letter, group * 4)) {
      const int bar = group * 4 + static_cast<int>(note.step / 16);
      // Notes in bars without the 'l' flag are discarded only after the whole phrase is generated,
      // so muting a bar does not alter the melody around it.
      if (bar >= song.bars || !Has(song.sections[static_cast<std::size_t>(bar)], 'l')) continue;
      const Mono tone = LeadNote(song.leadStyle, note.midi, note.length * sixteenth * 0.9);
      const double at = when(group * 4, note.step);
      mix.Add(tone, at, 0.2, 0.1, 0.4);
      // Echoes follow 3, 6 and 9 sixteenths later at gains of about 0.07, 0.025 and 0.009,
      // alternating left and right. They add nothing to the reverb send.
      for (int echo = 1; echo <= 3; ++echo)
        mix.Add(tone, at + echo * 3 * sixteenth, 0.2 * std::pow(0.35, echo), echo % 2 ? -0.6 : 0.6);
    }
  }

  // Must follow the last Add, since it reads the completed send, and precede the wrap so that the
  // room's decay is folded in too.
  mix.AddReverb(song.reverb);
  // Filters applied before the wrap stay seamless: their response is inside the ring-out.
  Stereo& out = mix.Out();
  RemoveDc(out.left);
  RemoveDc(out.right);
  // Wrap the ring-out past the loop end onto its start.
  for (std::size_t i = loopFrames; i < out.left.size(); ++i) {
    // Frame loopFrames lands on frame 0, the next on frame 1, and so on. One pass is enough only
    // while the loop is longer than the tail; the shortest song here lasts 30 seconds against a
    // tail of 4.
    out.left[i - loopFrames] += out.left[i];
    out.right[i - loopFrames] += out.right[i];
  }
  // Copies only the loop itself, because the tail is already folded into its start.
  std::vector<float> interleaved(loopFrames * 2);
  for (std::size_t i = 0; i < loopFrames; ++i) {
    interleaved[i * 2] = out.left[i];
    interleaved[i * 2 + 1] = out.right[i];
  }
  return interleaved;
}

// Builds the songs as plain data. In each one `sections` must hold exactly `bars` strings, or
// RenderSong throws, and each letter of `leadPhrases` covers four of those bars.
std::vector<Song> Songs() {
  // Minor keys with a dorian or phrygian colour suit the street; the power-up is major.
  const std::vector<int> dorian = {0, 2, 3, 5, 7, 9, 10};
  const std::vector<int> minorPentatonic = {0, 3, 5, 7, 10};
  const std::vector<int> phrygian = {0, 1, 3, 5, 7, 8, 10};
  const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11};
  const std::vector<int> minor = {0, 2, 3, 5, 7, 8, 10};
  const std::vector<int> m7 = {0, 3, 7, 10}, dom7 = {0, 4, 7, 10}, maj7 = {0, 4, 7, 11}, minorTriad = {0, 3, 7},
                         majorTriad = {0, 4, 7}, dim = {0, 3, 6};

  auto repeat = [](std::vector<std::string> block, int times) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
    return out;
  };
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };

  std::vector<Song> songs;

  Song menu;
  menu.name = "Menu";
  menu.mood = "upbeat funk: swung sixteenths, slap-style bass, clavinet stabs on the offbeats";
  menu.bpm = 108;
  menu.bars = 20;
  menu.seed = 11;
  menu.key = 45;  // A
  menu.scale = dorian;
  menu.progression = {{0, m7}, {5, dom7}, {0, m7}, {5, dom7}, {8, maj7}, {7, dom7}, {0, m7}, {5, dom7}};
  menu.kick = "x.....o...x..o..";
  menu.snare = "....x.......x...";
  menu.hat = "xoxoxoxoxoxoxoxo";
  menu.openHat = "..............x.";
  menu.bass = "R-.O..R.5.7.R.O.";
  menu.bassDrive = 1.4;
  menu.bassCutoff = 1100;
  menu.chordStyle = ChordStyle::Stab;
  menu.chordRhythm = "..x-..x...x-..x.";
  menu.leadStyle = LeadStyle::Square;
  menu.leadDensity = 0.45;
  menu.swing = 0.18;
  // 3 + 1 + 4 + 8 + 4 = 20 strings, matching `bars`.
  menu.sections = join({repeat({"db"}, 3),
                        {"dbf"},
                        repeat({"dbcC", "dbc", "dbc", "dbcf"}, 1),
                        repeat({"dbclC", "dbcl", "dbcl", "dbclf"}, 2),
                        {"hbcl", "hbcl", "dbcl", "dbclf"}});
  // The lead enters at the ninth bar. Both 'A' phrases start on the first chord of the eight-bar
  // progression, so they are identical.
  menu.leadPhrases = "..ABA";
  songs.push_back(menu);

  Song game;
  game.name = "Game";
  game.mood = "driving street groove: straight eighths in the bass, four-to-the-floor pushes, claps";
  game.bpm = 116;
  game.bars = 24;
  game.seed = 23;
  game.key = 40;  // E
  game.scale = minorPentatonic;
  game.progression = {{0, minorTriad}, {0, minorTriad}, {8, majorTriad}, {10, majorTriad},
                      {0, minorTriad}, {0, minorTriad}, {3, majorTriad}, {10, majorTriad}};
  game.kick = "x...x...x...x.o.";
  game.snare = "....x.......x...";
  game.clap = "....x.......x...";
  game.hat = "o.x.o.x.o.x.o.xo";
  game.openHat = "......x.......x.";
  game.bass = "R.RO.RR.R.RO.R5.";
  game.bassDrive = 2.0;
  game.bassCutoff = 800;
  game.chordStyle = ChordStyle::Stab;
  game.chordRhythm = "x-....x-..x-....";
  game.leadStyle = LeadStyle::Saw;
  game.leadDensity = 0.5;
  game.sections = join({{"kbC", "kb", "db", "dbf"},
                        repeat({"dbcC", "dbc", "dbc", "dbcf"}, 1),
                        repeat({"dbclC", "dbcl", "dbcl", "dbclf"}, 2),
                        {"hbcC", "hbc", "hbca", "dbcaf"},
                        {"dbclaC", "dbcla", "dbcla", "dbclaf"}});
  game.leadPhrases = "..AB.A";
  songs.push_back(game);

  Song boss;
  boss.name = "Boss";
  boss.mood = "tense and heavy: half-time drums, distorted bass, dark pads, phrygian lead";
  boss.bpm = 100;
  boss.bars = 16;
  boss.seed = 37;
  boss.key = 38;  // D
  boss.scale = phrygian;
  boss.progression = {{0, minorTriad}, {1, majorTriad}, {0, minorTriad}, {10, majorTriad},
                      {0, minorTriad}, {1, majorTriad}, {8, majorTriad}, {7, dim}};
  boss.kick = "x.x.......x..x..";
  boss.snare = "........x.......";
  boss.hat = "x.x.x.x.x.x.x.x.";
  boss.openHat = "";
  boss.bass = "R-R-.RR-R-.RO...";
  boss.bassDrive = 3.5;
  boss.bassCutoff = 700;
  // Pads never read `chordRhythm`, so it stays empty for this song.
  boss.chordStyle = ChordStyle::Pad;
  boss.leadStyle = LeadStyle::Saw;
  boss.leadDensity = 0.35;
  boss.leadOctave = 2;
  boss.sections = join({{"kbcC", "kbc", "dbc", "dbcf"},
                        repeat({"dbclC", "dbcl", "dbcl", "dbclf"}, 2),
                        {"dbcaC", "dbca", "dbcla", "dbclaf"}});
  // The last 'A' is heard only in its second half, because the first two bars of the closing
  // section lack the 'l' flag.
  boss.leadPhrases = ".ABA";
  songs.push_back(boss);

  Song special;
  special.name = "SPBoss";
  special.mood = "more intense: fast, sixteenth-note bass, double-time hats, stabs and arpeggio";
  special.bpm = 132;
  special.bars = 24;
  special.seed = 41;
  special.key = 41;  // F
  special.scale = minor;
  special.progression = {{0, minorTriad}, {8, majorTriad}, {3, majorTriad}, {10, majorTriad},
                         {0, minorTriad}, {8, majorTriad}, {1, majorTriad}, {7, majorTriad}};
  special.kick = "x..x..x.x..x..x.";
  special.snare = "....x.......x..o";
  special.hat = "xoxoxoxoxoxoxoxo";
  special.openHat = "..x...x...x...x.";
  // The '7' falls on triads, which have no fourth tone, so BassNote uses its fallback of 10
  // semitones above the chord root.
  special.bass = "RRORRROR5RORRR7R";
  special.bassDrive = 3.0;
  special.bassCutoff = 900;
  special.chordStyle = ChordStyle::Stab;
  special.chordRhythm = "x-.x-.x-..x-.x-.";
  special.leadStyle = LeadStyle::Saw;
  special.leadDensity = 0.6;
  special.sections = join({{"dbaC", "dba", "dba", "dbaf"},
                           repeat({"dbcC", "dbc", "dbc", "dbcf"}, 1),
                           repeat({"dbclC", "dbcl", "dbcla", "dbclaf"}, 2),
                           {"hbcaC", "hbca", "dbca", "dbcaf"},
                           {"dbclaC", "dbcla", "dbcla", "dbclaf"}});
  special.leadPhrases = "..AB.A";
  songs.push_back(special);

  Song power;
  power.name = "PowerUp";
  power.mood = "short and energetic: fast major arpeggios, driving kick, bright lead";
  power.bpm = 150;
  power.bars = 20;
  power.seed = 53;
  power.key = 43;  // G
  power.scale = major;
  // Four chords repeat five times over the 20 bars, so each four-bar phrase meets the same harmony
  // and both 'A' phrases match exactly.
  power.progression = {{0, majorTriad}, {7, majorTriad}, {9, minorTriad}, {5, majorTriad}};
  power.kick = "x...x...x...x...";
  power.snare = "....x.......x...";
  power.clap = "....x.......x..o";
  power.hat = "..x...x...x...x.";
  power.openHat = "..x...x...x...x.";
  power.bass = "R.ORR.ORR.ORR.O5";
  power.bassDrive = 1.8;
  power.bassCutoff = 1200;
  power.chordStyle = ChordStyle::Stab;
  power.chordRhythm = "x-..x-..x-..x-..";
  power.leadStyle = LeadStyle::Square;
  power.leadDensity = 0.6;
  power.leadOctave = 3;
  power.sections = join({{"dbaC", "dba", "dba", "dbaf"},
                         repeat({"dbclaC", "dbcla", "dbcla", "dbclaf"}, 3),
                         {"dbcaC", "dbca", "dbca", "dbcaf"}});
  power.leadPhrases = ".ABA.";
  songs.push_back(power);

  Song over;
  over.name = "GameOver";
  over.mood = "sad and slow: electric piano chords, soft bass, a bell melody, brushed hats";
  over.bpm = 64;
  over.bars = 8;
  over.seed = 67;
  over.key = 45;  // A
  over.scale = minor;
  over.progression = {{0, m7}, {8, maj7}, {5, m7}, {7, dom7}};
  over.kick = "x.........o.....";
  over.snare = "........o.......";
  over.hat = "o.o.o.o.o.o.o.o.";
  over.openHat = "";
  // Long holds give three notes per bar, of 8, 4 and 4 steps.
  over.bass = "R-------5---R---";
  over.bassDrive = 1.0;
  over.bassCutoff = 500;
  over.chordStyle = ChordStyle::EPiano;
  over.leadStyle = LeadStyle::Bell;
  over.leadDensity = 0.25;
  over.leadOctave = 2;
  over.sections = {"bcl", "bcl", "dbcl", "dbcl", "dbcl", "dbcl", "bcl", "bcl"};
  over.leadPhrases = "AB";
  // Scales the regular kit hits only. Crashes and fills have fixed gains, but this song's sections
  // use neither.
  over.drumLevel = 0.4;
  over.reverb = 1.4;
  songs.push_back(over);

  return songs;
}

}  // namespace soundsynth
