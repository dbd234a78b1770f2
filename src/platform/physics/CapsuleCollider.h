// CapsuleCollider: a capsule along one local axis, the shape of a fighter's body.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
  COMPONENT_TYPE(CapsuleCollider)
  void DescribeFields(FieldVisitor& visitor) override;
  ColliderShape Shape() const override;

  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  int Direction() const { return _direction; }
  void SetDirection(int direction);

private:
  float _radius = 0.5f; // authored, scaled by the larger of the two cross axes
  float _height = 2;    // authored tip-to-tip length, scaled by the axis
  int _direction = 1;   // authored axis: 0 x, 1 y, 2 z
};

}  // namespace engine
