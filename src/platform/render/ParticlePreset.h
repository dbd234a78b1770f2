// ParticlePreset: the small effects the game plays by name ("HitFlash", "DustLand", ...),
// each one or more emitters of soft camera-facing quads.
#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace engine {

struct ParticleEmitterPreset {
  int burst = 0;                 // particles at the start of each run
  float rate = 0;                // particles per second while the run lasts
  float lifeMin = 0.3f, lifeMax = 0.5f;    // seconds
  float speedMin = 0, speedMax = 1;        // world units per second
  Vec3 direction{0, 1, 0};       // main direction, in the effect object's frame
  float spread = 180;            // cone half-angle around the direction, degrees
  bool horizontal = false;       // velocities flattened onto the ground plane
  Vec3 spawnOffset{0};           // centre of the spawn box, in the object's frame
  Vec3 spawnExtent{0};           // half extents of the spawn box
  float gravity = 0;             // downward acceleration
  float drag = 0;                // velocity lost per second, as a fraction
  float sizeStart = 0.2f, sizeEnd = 0.2f;  // quad side in world units over the life
  Color colorStart, colorEnd{1, 1, 1, 0};  // colour over the life
  bool additive = false;         // glows (adds light) instead of covering
};

struct ParticlePreset {
  std::string name;
  float duration = 0.2f;  // length of one run; a looping effect starts a new run after it
  std::vector<ParticleEmitterPreset> emitters;

  // The preset with the name, or null.
  static const ParticlePreset* Find(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace engine
