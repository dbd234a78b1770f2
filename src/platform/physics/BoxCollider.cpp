// BoxCollider: authored fields and shape description.
#include "platform/physics/BoxCollider.h"

#include "platform/core/ComponentRegistry.h"

namespace engine {

// Hands the authored box to the physics world unscaled; MakeShape there applies the object's
// scale.
REGISTER_COMPONENT(BoxCollider);

void BoxCollider::DescribeFields(FieldVisitor& visitor) {
  FIELD(_center);
  FIELD(_size);
  FIELD(_isTrigger);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = _center;
  shape.size = _size;
  return shape;
}

void BoxCollider::SetSize(const Vec3& size) {
  _size = size;
  // Without this the world would keep the body built from the old size.
  ShapeChanged();
}

}  // namespace engine
