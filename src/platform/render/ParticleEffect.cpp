// ParticleEffect: emission and simulation.
#include "platform/render/ParticleEffect.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/ParticlePreset.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

// Runs one particle effect from birth to death on the frame's delta time. Play seeds the random
// state and opens a run, and each Simulate then ages and moves the live particles, removes the
// expired ones and emits new ones through Emit. Stopping ends emission alone, so the effect counts
// as playing until its last particle dies. Particles remember their emitter by index and read its
// drag and gravity from the preset every frame.
REGISTER_COMPONENT(ParticleEffect);

const ParticlePreset* ParticleEffect::Preset() const {
  const ParticlePreset* preset = ParticlePreset::Find(_preset);
  if (!preset) Log::WarnOnce("ParticleEffect._preset:" + _preset, "ParticleEffect: unknown _preset '" + _preset + "'");
  return preset;
}

void ParticleEffect::OnEnable() {
  if (_playOnEnable) Play();
}

// Clearing as well as stopping means no old particles reappear when the component is enabled
// again.
void ParticleEffect::OnDisable() {
  Stop();
  Clear();
}

void ParticleEffect::OnUpdate() { Simulate(GetTime().DeltaTime()); }

void ParticleEffect::Play() {
  // An unknown preset returns before any state changes, so a run already under way is not
  // restarted.
  const ParticlePreset* preset = Preset();
  if (!preset) return;
  // Seeded from the object's name and the play count: the same run looks the same every time.
  ++_plays;
  _randomState = static_cast<std::uint32_t>(std::hash<std::string>{}(GetObject().Name())) ^ (_plays * 0x85ebca6bu);
  // The xor and shift steps in NextRandom turn zero into zero forever, so the state must never
  // start there.
  if (_randomState == 0) _randomState = 1;
  _runTime = 0;
  _emitting = true;
  _burstDone = false;
  _rateCarry.assign(preset->emitters.size(), 0.0f);
}

void ParticleEffect::Stop() { _emitting = false; }

void ParticleEffect::Clear() { _particles.clear(); }

bool ParticleEffect::IsPlaying() const { return _emitting || !_particles.empty(); }

// A 32-bit xorshift step. The low 24 bits fit a float exactly, and both 0 and 1 can come out.
float ParticleEffect::NextRandom() {
  _randomState ^= _randomState << 13;
  _randomState ^= _randomState >> 17;
  _randomState ^= _randomState << 5;
  return float(_randomState & 0xffffff) / float(0xffffff);
}

void ParticleEffect::Emit(const ParticlePreset& preset, int emitter, int count) {
  if (count <= 0) return;  // most frames of a steady rate emit nothing: no world pose needed
  const ParticleEmitterPreset& e = preset.emitters[emitter];
  const Object& object = GetObject();
  Quat rotation = object.Rotation();
  Vec3 origin = object.Position();
  for (int i = 0; i < count; ++i) {
    Vec3 local = e.spawnOffset + e.spawnExtent * Vec3(NextRandom() * 2 - 1, NextRandom() * 2 - 1, NextRandom() * 2 - 1);
    // A direction inside the cone: tilt the main direction by up to `spread`, around a random axis.
    Vec3 dir = glm::normalize(e.direction);
    // For a direction straight up the cross product would have zero length and could not be
    // normalised, so the x axis serves as the tilt axis.
    Vec3 side = std::abs(dir.y) < 0.9f ? glm::normalize(glm::cross(dir, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    // The square root keeps directions from crowding around the middle of the cone: with a spread
    // of 20, a random value of 0.25 tilts by 10 degrees, not 5.
    float tilt = glm::radians(e.spread) * std::sqrt(NextRandom());
    float turn = 6.2831853f * NextRandom();
    dir = glm::angleAxis(turn, glm::normalize(e.direction)) * (glm::angleAxis(tilt, side) * dir);
    // This replaces the cone direction with a random heading in world x/z, which is why the
    // object's rotation is not applied to the velocity below.
    if (e.horizontal) {
      float angle = 6.2831853f * NextRandom();
      dir = Vec3(std::cos(angle), 0, std::sin(angle));
    }
    Particle p;
    p.position = origin + rotation * local;
    p.velocity = (e.horizontal ? dir : rotation * dir) * Lerp(e.speedMin, e.speedMax, NextRandom());
    p.life = std::max(Lerp(e.lifeMin, e.lifeMax, NextRandom()), 1e-3f);
    p.emitter = emitter;
    _particles.push_back(p);
  }
}

void ParticleEffect::Simulate(float dt) {
  if (!_emitting && _particles.empty()) return;  // an idle effect (most of them, most frames)
  const ParticlePreset* preset = ParticlePreset::Find(_preset);
  if (!preset) {
    _emitting = false;
    _particles.clear();
    return;
  }
  if (dt < 0) dt = 0;
  // Age and move what is alive first, so particles born this frame start where they were born.
  for (Particle& p : _particles) {
    // `_preset` can change while particles are alive, so an old index may lie past the new
    // emitters and is held to the last one. This relies on every preset having at least one
    // emitter.
    const ParticleEmitterPreset& e = preset->emitters[std::min<std::size_t>(p.emitter, preset->emitters.size() - 1)];
    p.age += dt;
    // With drag 4 and a 0.05 s step the particle keeps 0.8 of its velocity. The floor at zero
    // stops a long step from reversing it.
    p.velocity *= std::max(0.0f, 1 - e.drag * dt);
    p.velocity.y -= e.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });

  if (!_emitting) return;
  if (_rateCarry.size() != preset->emitters.size()) _rateCarry.assign(preset->emitters.size(), 0.0f);
  if (!_burstDone) {
    for (int i = 0; i < int(preset->emitters.size()); ++i) Emit(*preset, i, preset->emitters[i].burst);
    _burstDone = true;
  }
  // Only the part of the frame inside the run emits: at 0.14 s of a 0.15 s run, a 0.016 s frame
  // counts as 0.01 s.
  float emitTime = std::min(dt, std::max(preset->duration - _runTime, 0.0f));
  for (int i = 0; i < int(preset->emitters.size()); ++i) {
    // Rates below one particle per frame add up here: rate 10 at 0.016 s owes 0.16 each frame, so
    // the seventh frame reaches 1.12, emits one and keeps 0.12.
    _rateCarry[i] += preset->emitters[i].rate * emitTime;
    auto whole = static_cast<int>(_rateCarry[i]);
    _rateCarry[i] -= float(whole);
    Emit(*preset, i, whole);
  }
  _runTime += dt;
  if (_runTime >= preset->duration) {
    if (_loop) {
      // The next Simulate fires the bursts again. The random state is not reseeded, so successive
      // loops differ.
      _runTime = 0;
      _burstDone = false;
    } else {
      _emitting = false;
    }
  }
}

}  // namespace engine
