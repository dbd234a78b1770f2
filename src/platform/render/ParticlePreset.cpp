// ParticlePreset: the table of effects.
#include "platform/render/ParticlePreset.h"

namespace engine {
namespace {

// Holds the fixed table of named effects and the lookups into it. BuildPresets fills the table in
// code, Presets keeps the one copy, and Find and Names read from it. Each block sets just the
// fields that differ from the emitter defaults, so a value not mentioned here comes from
// ParticleEmitterPreset. Every end colour has alpha 0, so effects fade out rather than vanish.
std::vector<ParticlePreset> BuildPresets() {
  std::vector<ParticlePreset> presets;
  {
    ParticlePreset p{"HitFlash", 0.15f, {}};
    ParticleEmitterPreset core;  // a bright pop where the blow lands
    // Minimum speed is already 0 by default, so a maximum of 0 keeps the flash where it spawned.
    core.burst = 1, core.lifeMin = core.lifeMax = 0.12f, core.speedMax = 0;
    core.sizeStart = 0.6f, core.sizeEnd = 1.5f;
    core.colorStart = {1, 0.95f, 0.7f, 1}, core.colorEnd = {1, 0.5f, 0.1f, 0};
    core.additive = true;
    ParticleEmitterPreset sparks;
    sparks.burst = 12, sparks.lifeMin = 0.15f, sparks.lifeMax = 0.3f, sparks.speedMin = 3, sparks.speedMax = 7;
    sparks.drag = 4, sparks.gravity = 6, sparks.sizeStart = 0.18f, sparks.sizeEnd = 0.04f;
    sparks.colorStart = {1, 0.9f, 0.4f, 1}, sparks.colorEnd = {1, 0.35f, 0.05f, 0};
    sparks.additive = true;
    p.emitters = {core, sparks};
    presets.push_back(p);
  }
  {
    ParticlePreset p{"GuardFlash", 0.15f, {}};
    ParticleEmitterPreset core;  // a cool flash: the blow was blocked
    core.burst = 1, core.lifeMin = core.lifeMax = 0.15f, core.speedMax = 0;
    core.sizeStart = 0.8f, core.sizeEnd = 1.3f;
    core.colorStart = {0.7f, 0.9f, 1, 1}, core.colorEnd = {0.2f, 0.5f, 1, 0};
    core.additive = true;
    ParticleEmitterPreset sparks;
    sparks.burst = 8, sparks.lifeMin = 0.12f, sparks.lifeMax = 0.22f, sparks.speedMin = 2, sparks.speedMax = 4;
    // Gravity stays at its default of 0, so these sparks slow down without falling, unlike those
    // of HitFlash.
    sparks.drag = 5, sparks.sizeStart = 0.14f, sparks.sizeEnd = 0.03f;
    sparks.colorStart = {0.85f, 0.95f, 1, 1}, sparks.colorEnd = {0.3f, 0.6f, 1, 0};
    sparks.additive = true;
    p.emitters = {core, sparks};
    presets.push_back(p);
  }
  // A shared starting point for both dust effects, which copy it and then change the copy, so an
  // edit here reaches both.
  ParticleEmitterPreset dust;  // brownish puffs that swell and fade
  dust.lifeMin = 0.4f, dust.lifeMax = 0.7f, dust.speedMin = 0.8f, dust.speedMax = 2.0f;
  // Negative gravity adds upward speed, so the puffs start out level and then drift up.
  dust.horizontal = true, dust.drag = 3, dust.gravity = -0.6f;
  dust.spawnOffset = {0, 0.1f, 0}, dust.spawnExtent = {0.2f, 0.05f, 0.2f};
  dust.sizeStart = 0.35f, dust.sizeEnd = 1.0f;
  dust.colorStart = {0.78f, 0.72f, 0.62f, 0.75f}, dust.colorEnd = {0.78f, 0.72f, 0.62f, 0};
  {
    ParticlePreset p{"DustTakeOff", 0.1f, {}};
    ParticleEmitterPreset e = dust;
    e.burst = 6, e.speedMax = 1.4f;
    p.emitters = {e};
    presets.push_back(p);
  }
  {
    ParticlePreset p{"DustLand", 0.1f, {}};
    ParticleEmitterPreset e = dust;
    e.burst = 12, e.speedMin = 1.5f, e.speedMax = 2.8f, e.sizeEnd = 1.2f;
    p.emitters = {e};
    presets.push_back(p);
  }
  {
    ParticlePreset p{"PickupSparkle", 1.0f, {}};
    ParticleEmitterPreset e;  // little stars rising around a pick-up
    // The burst gives 3 at once and the rate adds about 10 over the one-second run, so roughly 13
    // are born per run.
    e.burst = 3, e.rate = 10, e.lifeMin = 0.6f, e.lifeMax = 1.0f, e.speedMin = 0.3f, e.speedMax = 0.7f, e.spread = 20;
    e.spawnOffset = {0, 0.3f, 0}, e.spawnExtent = {0.35f, 0.25f, 0.35f};
    e.sizeStart = 0.16f, e.sizeEnd = 0.02f;
    e.colorStart = {1, 1, 0.75f, 1}, e.colorEnd = {1, 0.8f, 0.3f, 0};
    e.additive = true;
    p.emitters = {e};
    presets.push_back(p);
  }
  {
    ParticlePreset p{"PowerUpAura", 1.0f, {}};
    ParticleEmitterPreset e;  // flames licking up around a powered fighter
    // There is no burst, so the flames build up gradually. At 40 per second and lives averaging
    // 0.475 s, about 19 are alive once the flow is steady.
    e.rate = 40, e.lifeMin = 0.35f, e.lifeMax = 0.6f, e.speedMin = 1.0f, e.speedMax = 2.2f, e.spread = 15;
    // An offset of 0.8 with a half extent of 0.8 spawns flames from the object's origin up to 1.6
    // above it.
    e.spawnOffset = {0, 0.8f, 0}, e.spawnExtent = {0.35f, 0.8f, 0.35f};
    e.sizeStart = 0.4f, e.sizeEnd = 0.1f;
    e.colorStart = {1, 0.85f, 0.3f, 1}, e.colorEnd = {1, 0.25f, 0.05f, 0};
    e.additive = true;
    p.emitters = {e};
    presets.push_back(p);
  }
  return presets;
}

const std::vector<ParticlePreset>& Presets() {
  // Built on first use and never changed afterwards, which keeps the pointers handed out by Find
  // valid.
  static const std::vector<ParticlePreset> presets = BuildPresets();
  return presets;
}

}  // namespace

// An exact, case-sensitive match by linear search. The table keeps ownership of the result.
const ParticlePreset* ParticlePreset::Find(const std::string& name) {
  for (const ParticlePreset& p : Presets())
    if (p.name == name) return &p;
  return nullptr;
}

std::vector<std::string> ParticlePreset::Names() {
  std::vector<std::string> names;
  for (const ParticlePreset& p : Presets()) names.push_back(p.name);
  return names;
}

}  // namespace engine
