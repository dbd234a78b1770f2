// BoxCollider: an oriented box, the usual shape for streets, walls, props and hit volumes.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
  COMPONENT_TYPE(BoxCollider)
  void DescribeFields(FieldVisitor& visitor) override;
  ColliderShape Shape() const override;

  const Vec3& Size() const { return _size; }
  void SetSize(const Vec3& size);

private:
  Vec3 _size{1};  // authored edge lengths, before the object's scale
};

}  // namespace engine
