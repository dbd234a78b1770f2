// CapsuleCollider: authored fields and shape description.
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace engine {

// Hands the authored capsule out unscaled; a setter's change reaches Bullet when the world next
// refreshes, before a step or query.
REGISTER_COMPONENT(CapsuleCollider);

void CapsuleCollider::DescribeFields(FieldVisitor& visitor) {
  FIELD(_center);
  FIELD(_radius);
  FIELD(_height);
  FIELD(_direction);
  FIELD(_isTrigger);
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.center = _center;
  shape.radius = _radius;
  // Caps included: at scale 1, height 2 with radius 0.5 leaves a cylinder of 1.
  shape.height = _height;
  shape.direction = _direction;
  return shape;
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
  // Any value is kept; outside 0 to 2, MakeShape builds along y.
  _direction = direction;
  ShapeChanged();
}

}  // namespace engine
