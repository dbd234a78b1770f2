/*
 * Gives thrown things their launch, their hit box and their sound player. A flight begins with one
 * Push, then each check gathers shapes with HitBox and passes them through FirstMeeting, whose
 * list belongs to the caller and must be emptied before a new flight. Nothing is stored here
 * between calls.
 */
#include "world/ThrownFlight.h"

#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "level/GamePlayManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace game {

void ThrownFlight::Push(const engine::Component& owner, engine::Rigidbody* body, const engine::Vec2& force,
                        float direction, float spin) {
  if (!body || body->IsKinematic()) return;
  const float s = owner.GetTime().FixedDeltaTime() * Config::FORCE_MULTIPLYER;
  body->SetVelocity(engine::Vec3(0));
  body->SetAngularVelocity(engine::Vec3(0));
  // The z axis runs along the street: force (2, 0.5) with direction -1 gives z -2 and y 0.5, each
  // times s.
  body->AddForce(engine::Vec3(0, force.y * s, force.x * direction * s));
  body->AddRelativeTorque(engine::Vec3(0, -direction * spin * s, 0));
}

std::vector<engine::ColliderHit> ThrownFlight::HitBox(const engine::Component& owner, const engine::Vec2& size,
                                                      engine::LayerMask mask) {
  // Only size.x is halved, so a size of (2, 1) makes a box 3 across, 2 high and 2 along the
  // street, unturned by the owner's rotation.
  const engine::Vec3 halfExtents(1.5f, size.y, size.x * 0.5f);
  return engine::PhysicsWorld::Of(owner.GetScene())
      .OverlapBox(owner.GetObject().Position(), halfExtents, engine::Quat(1, 0, 0, 0), mask);
}

bool ThrownFlight::FirstMeeting(std::vector<engine::Ref<engine::Collider>>& met, const engine::ColliderHit& hit) {
  if (!hit.object || !hit.collider) return false;
  const bool before = std::any_of(met.begin(), met.end(),
                                  [&](const engine::Ref<engine::Collider>& c) { return c == hit.collider; });
  if (before) return false;
  met.emplace_back(hit.collider);
  return true;
}

MakeNoise* ThrownFlight::SoundPlayer(const engine::Component& owner, GamePlayManager* level) {
  return level ? level->_makeNoise.Get() : owner.GetScene().FindComponent<MakeNoise>();
}

}  // namespace game
