// ParticleEffect: a small effect from a named preset (hit flashes, dust, sparkles, auras),
// simulated on game time in world space and drawn by the renderer in one batch.
#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ParticlePreset;

struct Particle {
  Vec3 position{0};  // world space
  Vec3 velocity{0};
  float age = 0;     // seconds lived
  float life = 1;    // seconds it lives
  int emitter = 0;   // index into the preset's emitters
};

class ParticleEffect : public Component {
public:
  COMPONENT_TYPE(ParticleEffect)

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_preset);
    FIELD(_playOnEnable);
    FIELD(_loop);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

  // Starts a run from the beginning (particles still alive keep flying).
  void Play();
  // Stops emitting; live particles fade out over their remaining life.
  void Stop();
  // Emitting, or particles still alive.
  bool IsPlaying() const;
  void Clear();
  // Advances the effect by `dt` game seconds (OnUpdate does this with the frame time).
  void Simulate(float dt);

  const std::vector<Particle>& Particles() const { return _particles; }
  const ParticlePreset* Preset() const;  // null for an unknown _preset (warned once)

  std::string _preset = "HitFlash";  // "HitFlash", "GuardFlash", "DustTakeOff", "DustLand", "PickupSparkle", "PowerUpAura"
  bool _playOnEnable = true;         // Play() whenever the component is switched on
  bool _loop = false;                // start a new run each time one ends

private:
  void Emit(const ParticlePreset& preset, int emitter, int count);
  float NextRandom();  // 0..1

  std::vector<Particle> _particles;
  std::vector<float> _rateCarry;  // fractional particles owed per emitter
  float _runTime = 0;             // seconds into the current run
  bool _emitting = false;
  bool _burstDone = false;        // this run's bursts are out
  std::uint32_t _randomState = 0x9e3779b9u;  // own generator, so effects never shift the game's random numbers
  unsigned _plays = 0;
};

}  // namespace engine
