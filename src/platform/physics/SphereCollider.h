// SphereCollider: a ball; the object's largest scale axis scales the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
  COMPONENT_TYPE(SphereCollider)
  void DescribeFields(FieldVisitor& visitor) override;
  ColliderShape Shape() const override;

  float Radius() const { return _radius; }
  void SetRadius(float radius);

private:
  float _radius = 0.5f;  // authored, before the object's scale
};

}  // namespace engine
