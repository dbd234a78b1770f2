// Collider: the shape half of physics. A concrete collider (box, sphere, capsule) describes its
// shape in its object's local space; the physics world builds the Bullet shape from that.
#pragma once

#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class PhysicsWorld;

// A collider's shape in its object's local space, before the object's scale is applied.
struct ColliderShape {
  enum class Kind {
    Box,      // `size` edge lengths
    Sphere,   // `radius`
    Capsule,  // `radius`, total `height` (caps included) along `direction`
  };
  Kind kind = Kind::Box;
  Vec3 center{0};      // offset from the object's origin, in its local (scaled) space
  Vec3 size{1};        // box edge lengths
  float radius = 0.5f; // sphere and capsule
  float height = 2;    // capsule, from tip to tip
  int direction = 1;   // capsule axis: 0 x, 1 y, 2 z
};

// Enters the scene's physics world when enabled and leaves it when disabled. Colliders on an
// object without a Rigidbody above them are static; colliders on a Rigidbody's object and its
// children are parts of that body. A trigger never pushes, it only reports contacts.
class Collider : public Component {
public:
  ~Collider() override;

  virtual ColliderShape Shape() const = 0;

  const Vec3& Center() const { return _center; }
  void SetCenter(const Vec3& center);
  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);

  void OnEnable() final;
  void OnDisable() final;

  // Engine side: the physics world keeps these.
  PhysicsWorld* World() const { return _world; }
  void SetWorld(PhysicsWorld* world) { _world = world; }
  std::uint64_t Order() const { return _order; }  // when the collider first entered physics
  void SetOrder(std::uint64_t order) { _order = order; }
  std::size_t WorldSlot() const { return _worldSlot; }  // where the world lists it
  void SetWorldSlot(std::size_t slot) { _worldSlot = slot; }

protected:
  // A concrete collider calls this after changing its size at run time.
  void ShapeChanged();

  Vec3 _center{0};         // authored offset
  bool _isTrigger = false; // authored: reports contacts but never pushes

private:
  PhysicsWorld* _world = nullptr; // the world the collider is in, while enabled
  std::uint64_t _order = 0;       // tie-breaker for query order; 0 until first enabled
  std::size_t _worldSlot = 0;     // index in the world's list, while in a world
};

}  // namespace engine
