// What the physics queries return: ray hits and the colliders an overlap test found.
#pragma once

#include "platform/core/Math.h"

namespace engine {

class Object;
class Collider;
class Rigidbody;

// Whether a query sees trigger colliders.
enum class QueryTriggers {
  Ignore,   // triggers are invisible to the query (the default)
  Collide,  // triggers are hit like solid colliders
};

struct RaycastHit {
  Vec3 point{0};                  // where the ray met the collider, world space
  Vec3 normal{0, 1, 0};           // surface normal there, unit length
  float distance = 0;             // from the ray origin to the point
  Object* object = nullptr;       // the object that carries the collider
  Collider* collider = nullptr;   // the collider hit
  Rigidbody* rigidbody = nullptr; // the body the collider moves with, or null for a static one
};

struct ColliderHit {
  Object* object = nullptr;       // the object that carries the collider
  Collider* collider = nullptr;   // the collider found
  Rigidbody* rigidbody = nullptr; // the body the collider moves with, or null for a static one
};

}  // namespace engine
