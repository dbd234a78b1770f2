// PhysicsWorld: the Bullet world of one scene. It steps the simulation, keeps bodies and
// objects in step, reports contacts to components and answers ray and overlap queries.
#pragma once

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsHits.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// One fixed step does, in order:
//   1. bodies whose components were enabled, disabled or reshaped are (re)built
//   2. static, kinematic and trigger bodies take their objects' poses; a dynamic body whose
//      object was moved by hand since the last step is teleported there
//   3. forces gathered by Rigidbody::AddForce and friends are applied, Bullet steps once
//   4. dynamic bodies write their objects' world poses
//   5. contact exits, then enters, are delivered to the components of both objects
class PhysicsWorld : public SceneSystem {
public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The scene's world, created on first use.
  static PhysicsWorld& Of(Scene& scene);

  Vec3 Gravity() const;
  void SetGravity(const Vec3& gravity);

  // Which layers touch each other; symmetric, every pair collides by default.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;

  // The nearest collider along the ray whose object's layer is in `mask`.
  std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    LayerMask mask = Layers::Everything,
                                    QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider along the ray, nearest first (ties by the order colliders entered physics).
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     LayerMask mask = Layers::Everything,
                                     QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders overlapping the box or sphere, one entry each, ordered by the distance of their
  // object's position from the query centre, ties by the order they entered physics.
  std::vector<ColliderHit> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                      const Quat& rotation = Quat(1, 0, 0, 0),
                                      LayerMask mask = Layers::Everything,
                                      QueryTriggers triggers = QueryTriggers::Ignore);
  std::vector<ColliderHit> OverlapSphere(const Vec3& center, float radius, LayerMask mask = Layers::Everything,
                                         QueryTriggers triggers = QueryTriggers::Ignore);

  // Rays meet box colliders by an exact test of the box's faces. This sends them through
  // Bullet's general convex cast instead, as every shape goes, so that tests and benchmarks can
  // compare the two answers; the game never switches it on.
  void SetBoxRaysByConvexCast(bool on);

  void FixedStep(float fixedDelta) override;
  void BeforeRemoval(Object& object) override;
  // Drawn poses: the simulation moves bodies 50 times a second, frames come 60 times or more,
  // so a body drawn where the last step left it would stand still every few frames. While a
  // frame is drawn, every dynamic body is shown `1 - stepFraction` of its last step back along
  // that step's motion (moved and turned), which is where it was at the frame's moment, one step
  // late; motion given by hand between steps (root motion, teleports) shows at once.
  // AfterDraw puts every pose back bit for bit, so nothing the game reads or steps changes.
  void BeforeDraw(float stepFraction) override;
  void AfterDraw() override;

  // Engine side: components enter and leave through these (from OnEnable/OnDisable).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Reshape(Collider& collider);  // its shape changed: rebuild its body before next use
  void Add(Rigidbody& rigidbody);
  void Remove(Rigidbody& rigidbody);
  void Rebuild(Rigidbody& rigidbody);  // switched between kinematic and dynamic
  int BodyCount() const;               // Bullet objects in the world (for tests and tools)

private:
  class Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
