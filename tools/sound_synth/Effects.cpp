// Effects: procedural recipes for blows, guards, whooshes, falls, steps, pick-ups, breaking
// wood, glass and metal, weapons, interface sounds and the fighters' voices.
#include "Effects.h"

#include "Svf.h"
#include "Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundsynth {

namespace {

// --- Blows -----------------------------------------------------------------------------------

// A punch or kick landing: a short crack, a band of noise for the slap of the contact and a
// falling sine for the body. Odd variants are punches (tighter), even ones kicks (lower, longer).
Mono NormalHit(Rng& rng, int variant) {
  const bool kick = variant % 2 == 0;
  const double body = kick ? rng.Range(95, 115) : rng.Range(130, 160);
  Mono out = PitchDrop(0.35, body * 2.2, body * 0.55, kick ? 0.045 : 0.03, kick ? 0.09 : 0.065, 0.0008);
  MixInto(out, NoiseBurst(rng, 0.2, FilterKind::Low, kick ? 2600 : 3800, 500, 0.9, kick ? 0.035 : 0.025), 0, 0.9);
  MixInto(out, NoiseBurst(rng, 0.03, FilterKind::High, 3000, 2000, 0.7, 0.004), 0, 0.5);
  MixInto(out, PitchDrop(0.08, 480, 260, 0.02, 0.012), 0, 0.3);
  Saturate(out, 1.6);
  TrimTail(out);
  return out;
}

// A heavy blow or knock-down: a bigger, lower body, a crunch and a little sub tail.
Mono HeavyHit(Rng& rng, int variant) {
  const double body = rng.Range(70, 90) - variant * 4;
  Mono out = PitchDrop(0.6, body * 2.6, body * 0.45, 0.06, 0.16, 0.001);
  MixInto(out, NoiseBurst(rng, 0.35, FilterKind::Low, 4500, 350, 1.1, 0.06), 0, 1.0);
  MixInto(out, NoiseBurst(rng, 0.05, FilterKind::Band, 1800, 900, 1.5, 0.01), 0.002, 0.7);
  MixInto(out, PitchDrop(0.5, 55, 38, 0.1, 0.18, 0.01), 0.01, 0.5);
  Saturate(out, 2.4);
  TrimTail(out);
  return out;
}

// A blow caught on the guard: a dull, damped slap on forearms with a short leathery ring.
Mono DefendHit(Rng& rng, int variant) {
  Mono out = NoiseBurst(rng, 0.18, FilterKind::Band, 1400 + variant * 150, 700, 1.4, 0.03);
  MixInto(out, PitchDrop(0.2, 260, 170, 0.03, 0.045), 0, 0.8);
  MixInto(out, Struck(rng, 0.2, {{rng.Range(680, 760), 0.25, 0.03}, {rng.Range(1150, 1250), 0.12, 0.02}}), 0.001);
  Saturate(out, 1.3);
  TrimTail(out);
  return out;
}

// --- Movement --------------------------------------------------------------------------------

Mono Whoosh(Rng& rng, int variant) {
  const double length = rng.Range(0.38, 0.48);
  Mono out = Sweep(rng, length, 300 + variant * 40, 2600, 1.6, 0.3);
  LowPass(out, 6000);
  return out;
}

// A quick swing of a fist or a leg: shorter and brighter than "Whoosh".
Mono Swing(Rng& rng, int variant) {
  Mono out = Sweep(rng, rng.Range(0.16, 0.22), 600 + variant * 80, 3800, 1.4, 0.3);
  LowPass(out, 8000);
  return out;
}

// A body hitting the street after a knock-down: a low thump and a smaller bounce.
Mono Drop(Rng& rng, int variant) {
  Mono out = PitchDrop(0.45, 140, 45, 0.05, 0.12, 0.002);
  MixInto(out, NoiseBurst(rng, 0.25, FilterKind::Low, 900, 200, 0.8, 0.05, 0.002), 0, 0.9);
  const double bounce = rng.Range(0.09, 0.14) + variant * 0.02;
  MixInto(out, PitchDrop(0.25, 120, 50, 0.04, 0.06, 0.002), bounce, 0.45);
  MixInto(out, NoiseBurst(rng, 0.12, FilterKind::Low, 700, 250, 0.8, 0.03, 0.002), bounce, 0.35);
  MixInto(out, NoiseBurst(rng, 0.3, FilterKind::Band, 1200, 800, 0.9, 0.08, 0.01), bounce * 0.5, 0.15);
  Saturate(out, 1.3);
  TrimTail(out);
  return out;
}

// A shoe on asphalt: a soft heel tap and a gritty scuff.
Mono Footstep(Rng& rng, int variant) {
  Mono out = PitchDrop(0.12, 190 + variant * 12, 90, 0.02, 0.025, 0.001);
  MixInto(out, NoiseBurst(rng, 0.1, FilterKind::Band, rng.Range(900, 1400), 500, 0.9, 0.02, 0.001), 0, 0.7);
  MixInto(out, NoiseBurst(rng, 0.08, FilterKind::High, 2500, 1800, 0.7, 0.015, 0.004), rng.Range(0.015, 0.03), 0.25);
  TrimTail(out);
  return out;
}

// Both feet landing after a jump: two quick taps and a heavier thud.
Mono FootLand(Rng& rng, int variant) {
  Mono out = PitchDrop(0.25, 170, 60, 0.03, 0.06, 0.001);
  MixInto(out, NoiseBurst(rng, 0.15, FilterKind::Band, 1100, 400, 0.9, 0.03, 0.001), 0, 0.8);
  const double second = rng.Range(0.02, 0.04) + variant * 0.008;
  MixInto(out, PitchDrop(0.2, 160, 60, 0.03, 0.05, 0.001), second, 0.7);
  MixInto(out, NoiseBurst(rng, 0.12, FilterKind::High, 2200, 1500, 0.7, 0.02, 0.002), second, 0.25);
  TrimTail(out);
  return out;
}

// --- Pick-ups --------------------------------------------------------------------------------

// A bright bell partial set at `hz`.
Mono Bell(Rng& rng, double hz, double seconds, double tau) {
  return Struck(
      rng, seconds,
      {{hz, 1.0, tau}, {hz * 2.0, 0.35, tau * 0.6}, {hz * 3.01, 0.18, tau * 0.4}, {hz * 4.2, 0.08, tau * 0.25}}, 0.002);
}

// Taking something: two rising bell notes (E6, B6).
Mono Pick(Rng& rng, int) {
  Mono out = Bell(rng, 1318.5, 0.5, 0.12);
  MixInto(out, Bell(rng, 1975.5, 0.45, 0.14), 0.06, 0.9);
  TrimTail(out);
  return out;
}

// An orange: a quick sparkling arpeggio (C6 E6 G6 C7).
Mono OrangePick(Rng& rng, int) {
  Mono out;
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
  for (int i = 0; i < 4; ++i) MixInto(out, Bell(rng, notes[i], 0.4, 0.09 + 0.02 * i), 0.045 * i, 1.0 - 0.1 * i);
  TrimTail(out);
  return out;
}

// A banana: a wet squelch, resonant noise whose filter plunges, with a rubbery wobble.
Mono BananaPick(Rng& rng, int) {
  Mono out(static_cast<std::size_t>(Frames(0.3)), 0.0f);
  Svf f;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = Seconds(i);
    const double hz = 300 + 1900 * std::exp(-t / 0.05) + 120 * std::sin(2 * std::numbers::pi * 22 * t);
    f.Set(hz, 7.0, kRate);
    const double env = std::min(1.0, t / 0.004) * std::exp(-t / 0.07);
    out[i] = static_cast<float>(f.Band(rng.Noise()) * env);
  }
  MixInto(out, PitchDrop(0.2, 420, 160, 0.04, 0.05, 0.004), 0.01, 0.35);
  Saturate(out, 1.5);
  TrimTail(out);
  return out;
}

// --- Weapons ---------------------------------------------------------------------------------

// A wooden bat connecting: a hollow "tock" over a body thud.
Mono BatHit(Rng& rng, int variant) {
  Mono out = NormalHit(rng, 2 + variant);
  MixInto(
      out,
      Struck(
          rng, 0.25,
          {{rng.Range(560, 620), 0.9, 0.035}, {rng.Range(1480, 1600), 0.4, 0.02}, {rng.Range(2600, 2800), 0.15, 0.01}}),
      0, 0.9);
  MixInto(out, NoiseBurst(rng, 0.06, FilterKind::Band, 900, 700, 2.0, 0.01), 0, 0.5);
  TrimTail(out);
  return out;
}

// Metal striking a body: a clang of inharmonic partials whose ring length and brightness
// vary by tool, over the thud of the blow.
Mono MetalStrike(Rng& rng, double base, double ring, double bright, double thud) {
  Mono out = NormalHit(rng, 1);
  for (float& v : out) v *= static_cast<float>(thud);
  const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  std::vector<Partial> partials;
  for (int i = 0; i < 4; ++i)
    partials.push_back({base * ratios[i] * rng.Range(0.98, 1.02), std::pow(bright, i), ring / (1 + 0.7 * i)});
  MixInto(out, Struck(rng, ring * 5, partials), 0, 0.7);
  MixInto(out, NoiseBurst(rng, 0.04, FilterKind::High, 4000, 3000, 0.7, 0.006), 0, 0.4);
  TrimTail(out);
  return out;
}

Mono WrenchHit(Rng& rng, int variant) { return MetalStrike(rng, 620 + variant * 40, 0.09, 0.55, 1.0); }
Mono PipeHit(Rng& rng, int variant) { return MetalStrike(rng, 410 + variant * 30, 0.35, 0.7, 0.8); }
Mono CrowbarHit(Rng& rng, int variant) { return MetalStrike(rng, 520 + variant * 30, 0.2, 0.6, 0.9); }
Mono HammerHit(Rng& rng, int variant) { return MetalStrike(rng, 300 + variant * 25, 0.05, 0.4, 1.2); }

// A mallet: a deep wooden knock, heavier than a bat.
Mono MalletHit(Rng& rng, int variant) {
  Mono out = HeavyHit(rng, variant);
  MixInto(out, Struck(rng, 0.3, {{rng.Range(300, 340), 1.0, 0.05}, {rng.Range(820, 900), 0.4, 0.025}}), 0, 0.7);
  TrimTail(out);
  return out;
}

// A knife's slash through the air: a fast, high, thin swish.
Mono KnifeSwish(Rng& rng, int variant) {
  Mono out = Sweep(rng, rng.Range(0.14, 0.2), 1800 + variant * 200, 9000, 2.2, 0.3);
  MixInto(out, Struck(rng, 0.15, {{rng.Range(5200, 5600), 0.08, 0.04}}), 0.02);
  return out;
}

// A knife cutting a fighter: the swish with a sharp slice and a small thud.
Mono KnifeHit(Rng& rng, int variant) {
  Mono out = KnifeSwish(rng, variant);
  MixInto(out, NoiseBurst(rng, 0.12, FilterKind::High, 6000, 3000, 1.2, 0.02), 0.03, 1.0);
  MixInto(out, PitchDrop(0.15, 260, 120, 0.02, 0.03), 0.03, 0.6);
  TrimTail(out);
  return out;
}

// A pistol shot: a hard crack, a low boom and a street echo that dies away.
Mono GunShot(Rng& rng, int) {
  Mono out = NoiseBurst(rng, 0.05, FilterKind::High, 2000, 1500, 0.7, 0.006, 0.0002);
  MixInto(out, PitchDrop(0.5, 180, 45, 0.02, 0.09, 0.0005), 0, 1.0);
  MixInto(out, NoiseBurst(rng, 0.4, FilterKind::Low, 5000, 600, 0.7, 0.05), 0, 0.9);
  for (int echo = 1; echo <= 4; ++echo)
    MixInto(out, NoiseBurst(rng, 0.3, FilterKind::Low, 2000 / echo, 400, 0.7, 0.06), 0.07 * echo + 0.02 * echo * echo,
            0.3 / echo);
  Saturate(out, 3.0);
  TrimTail(out);
  return out;
}

// --- Breaking things -------------------------------------------------------------------------

// Wood giving way: a thump, then a burst of splintering cracks and a clatter of pieces.
Mono WoodBreak(Rng& rng, int variant) {
  Mono out = PitchDrop(0.4, 200, 70, 0.04, 0.08, 0.001);
  MixInto(out, NoiseBurst(rng, 0.3, FilterKind::Band, 1500, 500, 0.9, 0.06), 0, 1.0);
  const int cracks = 10 + variant * 3;
  for (int i = 0; i < cracks; ++i) {
    const double at = std::pow(rng.Unit(), 1.8) * 0.45;
    const double hz = rng.Range(500, 2200);
    Mono crack = Struck(rng, 0.06, {{hz, 1.0, 0.008}, {hz * 2.3, 0.5, 0.005}});
    MixInto(crack, NoiseBurst(rng, 0.03, FilterKind::Band, hz * 1.5, hz, 1.5, 0.005), 0, 0.8);
    MixInto(out, crack, at, rng.Range(0.3, 0.8) * (1.0 - at));
  }
  Saturate(out, 1.5);
  TrimTail(out);
  return out;
}

// Glass shattering: a bright crash, then tinkling shards at random moments.
Mono GlassBreak(Rng& rng, int variant) {
  Mono out = NoiseBurst(rng, 0.3, FilterKind::High, 3500, 2500, 0.8, 0.05, 0.0003);
  MixInto(out, PitchDrop(0.2, 300, 120, 0.02, 0.04), 0, 0.5);
  const int shards = 22 + variant * 4;
  for (int i = 0; i < shards; ++i) {
    const double at = std::pow(rng.Unit(), 1.5) * 0.9;
    const double hz = rng.Range(2500, 7500);
    MixInto(out, Struck(rng, 0.2, {{hz, 1.0, 0.04}, {hz * 1.47, 0.5, 0.03}, {hz * 2.09, 0.3, 0.02}}), at,
            rng.Range(0.1, 0.35) * (1.0 - 0.8 * at));
  }
  TrimTail(out);
  return out;
}

// Metal bursting: a deep clang that rings, and rattling fragments.
Mono MetalBreak(Rng& rng, int variant) {
  Mono out = HeavyHit(rng, variant);
  MixInto(
      out,
      Struck(rng, 1.2, {{230, 0.8, 0.3}, {230 * 2.32, 0.6, 0.22}, {230 * 4.25, 0.4, 0.15}, {230 * 6.63, 0.25, 0.1}}), 0,
      0.8);
  for (int i = 0; i < 8; ++i) {
    const double hz = rng.Range(900, 3000);
    MixInto(out, Struck(rng, 0.12, {{hz, 1.0, 0.02}, {hz * 2.7, 0.4, 0.012}}), 0.12 + rng.Unit() * 0.5,
            rng.Range(0.15, 0.35));
  }
  Saturate(out, 1.4);
  TrimTail(out);
  return out;
}

// A wooden weapon falling on the street: bounces that come quicker and softer.
Mono WoodDrop(Rng& rng, int variant) {
  Mono out;
  double at = 0, gap = rng.Range(0.11, 0.15);
  for (int bounce = 0; bounce < 4; ++bounce) {
    const double hz = rng.Range(650, 760) + variant * 20;
    Mono knock = Struck(rng, 0.12, {{hz, 1.0, 0.025}, {hz * 2.4, 0.4, 0.012}});
    MixInto(knock, PitchDrop(0.1, 220, 120, 0.02, 0.025), 0, 0.6);
    MixInto(out, knock, at, std::pow(0.55, bounce));
    at += gap;
    gap *= 0.62;
  }
  TrimTail(out);
  return out;
}

// A metal weapon hitting the street: a clatter of ringing bounces.
Mono MetalDrop(Rng& rng, int variant) {
  Mono out;
  double at = 0, gap = rng.Range(0.1, 0.14);
  const double base = rng.Range(880, 1000) + variant * 60;
  for (int bounce = 0; bounce < 5; ++bounce) {
    Mono clink = Struck(rng, 0.4, {{base, 1.0, 0.12}, {base * 2.76, 0.5, 0.07}, {base * 5.4, 0.25, 0.04}});
    MixInto(clink, NoiseBurst(rng, 0.02, FilterKind::High, 4000, 3000, 0.7, 0.003), 0, 0.5);
    MixInto(out, clink, at, std::pow(0.6, bounce));
    at += gap;
    gap *= 0.65;
  }
  TrimTail(out);
  return out;
}

// A boss going down: a huge impact, a falling rumble and a last slam.
Mono BossDeath(Rng& rng, int) {
  Mono out = HeavyHit(rng, 0);
  MixInto(out, PitchDrop(2.0, 90, 28, 0.5, 0.6, 0.02), 0, 0.8);
  MixInto(out, NoiseBurst(rng, 1.8, FilterKind::Low, 1200, 120, 0.9, 0.5, 0.05), 0.02, 0.6);
  MixInto(out, HeavyHit(rng, 2), 0.55, 0.7);
  Saturate(out, 1.8);
  TrimTail(out);
  return out;
}

// --- Interface -------------------------------------------------------------------------------

// The hand pointer's blink: a soft, round blip.
Mono HandPointer(Rng& rng, int) {
  Mono out = Struck(rng, 0.08, {{1760, 1.0, 0.015}, {3520, 0.2, 0.008}}, 0.002);
  TrimTail(out);
  return out;
}

// A selection: a crisp click with a short tone.
Mono CharSelect(Rng& rng, int) {
  Mono out = NoiseBurst(rng, 0.015, FilterKind::Band, 3000, 2500, 1.2, 0.002, 0.0002);
  MixInto(out, Struck(rng, 0.12, {{1175, 1.0, 0.03}, {2350, 0.3, 0.015}}, 0.001), 0.003, 0.8);
  TrimTail(out);
  return out;
}

// Starting a level: a confident rising two-note chime with a square-ish body.
Mono ButtonStart(Rng& rng, int) {
  Mono out;
  const double notes[] = {784.0, 1174.7};
  for (int n = 0; n < 2; ++n) {
    const double hz = notes[n];
    Mono tone =
        Struck(rng, 0.45, {{hz, 1.0, 0.15}, {hz * 3, 0.3, 0.08}, {hz * 5, 0.12, 0.05}, {hz * 2, 0.2, 0.1}}, 0.003);
    MixInto(out, tone, 0.08 * n, 1.0);
  }
  TrimTail(out);
  return out;
}

// --- Voices ----------------------------------------------------------------------------------

struct VoiceKind {
  double pitchScale;    // applied to the male pitch contour
  double formantScale;  // vocal tract size
  double breathAdd;
  double roughScale;
};

const VoiceKind kMale{1.0, 1.0, 0.0, 1.0};
const VoiceKind kFemale{1.85, 1.17, 0.08, 0.6};

VoiceShape Apply(VoiceShape shape, const VoiceKind& kind, Rng& rng) {
  const double pitchJitter = rng.Range(0.93, 1.07);
  for (auto& p : shape.pitch) p.second *= kind.pitchScale * pitchJitter;
  shape.seconds *= rng.Range(0.9, 1.1);
  shape.formantScale = kind.formantScale * rng.Range(0.97, 1.03);
  shape.breath += kind.breathAdd;
  shape.rough *= kind.roughScale;
  return shape;
}

// Effort of a jump or a lift: a short "hup" / "hah".
VoiceShape JumpShape(int variant) {
  VoiceShape s;
  s.seconds = 0.2;
  s.pitch = {{0, 140}, {0.3, 175}, {1, 150}};
  s.vowels = {{0, variant == 2 ? 'a' : 'u'}, {1, variant == 3 ? 'h' : 'u'}};
  s.level = {{0, 0.3}, {0.15, 1}, {0.7, 0.9}, {1, 0}};
  s.breath = 0.3;
  s.onsetNoise = 0.025;
  return s;
}

// Landing: a low, breathy "uhf".
VoiceShape LandShape(int variant) {
  VoiceShape s;
  s.seconds = 0.17;
  s.pitch = {{0, 125}, {1, 95}};
  s.vowels = {{0, 'h'}, {1, variant == 2 ? 'w' : 'u'}};
  s.level = {{0, 0.5}, {0.1, 1}, {0.5, 0.7}, {1, 0}};
  s.breath = 0.5;
  s.rough = 0.15;
  return s;
}

// A hurt reaction: a sharp "agh".
VoiceShape HurtShape(int variant) {
  VoiceShape s;
  s.seconds = 0.33;
  s.pitch = {{0, 210}, {0.2, 250}, {1, 150}};
  s.vowels = {{0, variant == 2 ? 'e' : 'x'}, {0.4, 'a'}, {1, 'u'}};
  s.level = {{0, 0.4}, {0.08, 1}, {0.6, 0.8}, {1, 0}};
  s.breath = 0.25;
  s.rough = 0.35;
  return s;
}

// Knocked down: a long "aaargh".
VoiceShape KoShape(bool player, int variant) {
  VoiceShape s;
  s.seconds = player ? 0.75 : 0.6;
  s.pitch = player ? std::vector<std::pair<double, double>>{{0, 230}, {0.25, 265}, {1, 120}}
                   : std::vector<std::pair<double, double>>{{0, 180}, {0.2, 225}, {1, 105}};
  s.vowels = player ? std::vector<std::pair<double, char>>{{0, 'a'}, {0.6, 'a'}, {1, 'o'}}
                    : std::vector<std::pair<double, char>>{{0, 'w'}, {0.2, 'a'}, {1, variant == 2 ? 'u' : 'o'}};
  s.level = {{0, 0.5}, {0.08, 1}, {0.6, 0.85}, {1, 0}};
  s.breath = 0.2;
  s.rough = player ? 0.5 : 0.6;
  s.vibratoDepth = 0.3;
  return s;
}

// Powering up: a rising battle cry "haaAAA!".
VoiceShape PowerUpShape(int variant) {
  VoiceShape s;
  s.seconds = 1.1;
  s.pitch = {{0, 130}, {0.5, 165}, {0.85, 200 + variant * 10.0}, {1, 190}};
  s.vowels = {{0, 'h'}, {0.15, 'a'}, {1, 'a'}};
  s.level = {{0, 0.3}, {0.2, 0.7}, {0.85, 1}, {1, 0}};
  s.breath = 0.18;
  s.rough = 0.45;
  s.onsetNoise = 0.03;
  s.vibratoDepth = 0.35;
  return s;
}

// Dying: a long falling cry that runs out of breath.
VoiceShape DeathShape(bool player, int) {
  VoiceShape s;
  s.seconds = player ? 1.3 : 1.0;
  s.pitch = player ? std::vector<std::pair<double, double>>{{0, 250}, {0.15, 270}, {1, 85}}
                   : std::vector<std::pair<double, double>>{{0, 190}, {0.15, 205}, {1, 75}};
  s.vowels = player ? std::vector<std::pair<double, char>>{{0, 'a'}, {0.5, 'o'}, {1, 'u'}}
                    : std::vector<std::pair<double, char>>{{0, 'o'}, {0.6, 'u'}, {1, 'w'}};
  s.level = {{0, 0.5}, {0.06, 1}, {0.5, 0.7}, {1, 0}};
  s.breath = 0.3;
  s.rough = player ? 0.45 : 0.6;
  s.vibratoDepth = 0.4;
  return s;
}

void AddVoice(std::vector<EffectRecipe>& list, const std::string& name, int variants, const std::string& use,
              std::function<VoiceShape(int)> shape) {
  for (const bool female : {false, true}) {
    const VoiceKind kind = female ? kFemale : kMale;
    list.push_back(
        {(female ? "F" : "") + name, "voice", variants, use + (female ? " (female fighters)" : " (male fighters)"),
         [shape, kind](Rng& rng, int variant) { return RenderVoice(rng, Apply(shape(variant), kind, rng)); }});
  }
}

}  // namespace

std::vector<EffectRecipe> EffectRecipes() {
  std::vector<EffectRecipe> list = {
      {"NormalHit", "hit", 4, "a normal hit reaction (punch and kick variants)", NormalHit},
      {"HeavyHit", "hit", 3, "heavy and knock-down reactions, grab hits, deaths", HeavyHit},
      {"DefendHit", "hit", 3, "a blow caught on the guard", DefendHit},
      {"Whoosh", "motion", 2, "a lifted object thrown, a grab escaped", Whoosh},
      {"Swing", "motion", 3, "animation event: a punch or kick swinging through the air", Swing},
      {"Drop", "motion", 2, "a body hits the ground after a knock-down", Drop},
      {"Footstep", "motion", 4, "animation event: a footstep", Footstep},
      {"FootLand", "motion", 2, "animation event: feet meet the ground after a jump", FootLand},
      {"GunShot", "hit", 1, "the gun fires", GunShot},
      {"BossDeath", "hit", 1, "a boss dies", BossDeath},
      {"Pick", "pickup", 1, "a weapon, orange or banana taken; menus opening and loading", Pick},
      {"OrangePick", "pickup", 1, "an orange taken (pickup content may name it)", OrangePick},
      {"BananaPick", "pickup", 1, "a banana taken (pickup content may name it)", BananaPick},
      {"HandPointer", "ui", 1, "each blink of the hand pointer", HandPointer},
      {"CharSelect", "ui", 1, "a settings toggle or a main-menu selection", CharSelect},
      {"ButtonStart", "ui", 1, "the main menu starts a level or adds oranges", ButtonStart},
      {"BatHit", "hit", 2, "weapon hit sound: baseball bat", BatHit},
      {"WrenchHit", "hit", 2, "weapon hit sound: wrench", WrenchHit},
      {"CrowbarHit", "hit", 2, "weapon hit sound: crowbar", CrowbarHit},
      {"PipeHit", "hit", 2, "weapon hit sound: metal pipe", PipeHit},
      {"HammerHit", "hit", 2, "weapon hit sound: hammer", HammerHit},
      {"MalletHit", "hit", 2, "weapon hit sound: mallet", MalletHit},
      {"KnifeHit", "hit", 2, "weapon hit sound: knife", KnifeHit},
      {"KnifeSwish", "motion", 2, "animation event: a knife slashing the air", KnifeSwish},
      {"WoodBreak", "hit", 2, "break sound: wooden boxes, crates, a broken bat", WoodBreak},
      {"GlassBreak", "hit", 2, "break sound: glass and bottles", GlassBreak},
      {"MetalBreak", "hit", 2, "break sound: barrels, bins, metal props and tools", MetalBreak},
      {"WoodDrop", "motion", 2, "drop sound: a wooden weapon striking the street", WoodDrop},
      {"MetalDrop", "motion", 2, "drop sound: a metal weapon striking the street", MetalDrop},
  };
  AddVoice(list, "Jump", 3, "a jump, dodge, lift, throw or grab escape", JumpShape);
  AddVoice(list, "Land", 3, "a landing, a lifted object settling, a body dropping", LandShape);
  AddVoice(list, "Hurt", 3, "a hurt reaction, a grab hit", HurtShape);
  AddVoice(list, "PlayerKO", 2, "the player knocked down", [](int v) { return KoShape(true, v); });
  AddVoice(list, "EnemyKO", 2, "an enemy knocked down", [](int v) { return KoShape(false, v); });
  AddVoice(list, "PowerUp", 2, "the fighter starts powering up", PowerUpShape);
  AddVoice(list, "PlayerDeath", 2, "the player dies", [](int v) { return DeathShape(true, v); });
  AddVoice(list, "EnemyDeath", 2, "a non-boss enemy dies", [](int v) { return DeathShape(false, v); });
  return list;
}

}  // namespace soundsynth
