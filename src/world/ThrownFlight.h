// ThrownFlight: what a thrown weapon and a thrown prop share in flight — the push that sends
// them, the box that finds what they meet, one hit per shape a flight, and the level's sound
// player. What a hit does differs between the two and stays with each.
#pragma once

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsHits.h"

#include <vector>

namespace engine {
class Collider;
class Component;
class Rigidbody;
}  // namespace engine

namespace game {

class GamePlayManager;
class MakeNoise;

struct ThrownFlight {
  // One push of (0, y, x × direction) × fixed step × FORCE_MULTIPLYER after zeroing both
  // velocities, with a spin of −direction × spin about y; nothing for a missing or kinematic body.
  static void Push(const engine::Component& owner, engine::Rigidbody* body, const engine::Vec2& force,
                   float direction, float spin);
  // What lies in the box of half extents (1.5, size.y, size.x / 2) around the owner.
  static std::vector<engine::ColliderHit> HitBox(const engine::Component& owner, const engine::Vec2& size,
                                                 engine::LayerMask mask);
  // True the first time a flight meets this hit's shape (and remembers it); false for a hit
  // without a shape or one met before.
  static bool FirstMeeting(std::vector<engine::Ref<engine::Collider>>& met, const engine::ColliderHit& hit);
  // The level's sound player; a street without a level manager uses the scene's own.
  static MakeNoise* SoundPlayer(const engine::Component& owner, GamePlayManager* level);
};

}  // namespace game
