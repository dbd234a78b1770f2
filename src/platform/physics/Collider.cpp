// Collider: entering and leaving the physics world with the component's life cycle.
#include "platform/physics/Collider.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  if (_world) _world->Remove(*this);
}

void Collider::SetCenter(const Vec3& center) {
  _center = center;
  ShapeChanged();
}

void Collider::SetTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  ShapeChanged();
}

void Collider::OnEnable() { PhysicsWorld::Of(GetScene()).Add(*this); }

void Collider::OnDisable() {
  if (_world) _world->Remove(*this);
}

void Collider::ShapeChanged() {
  if (_world) _world->Reshape(*this);
}

}  // namespace engine
