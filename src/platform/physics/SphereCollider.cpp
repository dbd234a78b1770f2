// SphereCollider: authored fields and shape description.
#include "platform/physics/SphereCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace engine {

// Describes a ball to the physics code from its authored fields, without applying the object's
// scale, and reports radius changes.
REGISTER_COMPONENT(SphereCollider);

void SphereCollider::DescribeFields(FieldVisitor& visitor) {
  FIELD(_center);
  FIELD(_radius);
  FIELD(_isTrigger);
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.center = _center;
  shape.radius = _radius;
  return shape;
}

void SphereCollider::SetRadius(float radius) {
  _radius = radius;
  // Comes after the store, so that a rebuild reading Shape() gets the new radius.
  ShapeChanged();
}

}  // namespace engine
