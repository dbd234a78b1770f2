// Rigidbody: makes its object (and the colliders on it and its children) one moving body.
// A dynamic body is moved by the simulation and writes its object's world pose after each
// step; a kinematic body is moved by its object's pose, which it reads before each step.
#pragma once

#include "platform/core/Component.h"

#include <cstddef>

class btRigidBody;

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
  COMPONENT_TYPE(Rigidbody)
  ~Rigidbody() override;
  void DescribeFields(FieldVisitor& visitor) override;

  // Entering physics starts the body at rest at its object's pose.
  void OnEnable() final;
  void OnDisable() final;

  // World-space velocities; the angular one in radians per second.
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);

  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  float Mass() const { return _mass; }
  void SetMass(float mass);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float angularDrag);
  // The fastest the body may spin, radians per second (0: no limit). Checked before every
  // step; a torque added with AddTorque/AddRelativeTorque is held to it within its own step.
  float MaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }
  // Rotation about the world axes that the simulation may not change.
  void SetFreezeRotation(bool x, bool y, bool z);

  // One-shot pushes, applied over the next fixed step: the velocity changes by
  // force * step / mass. Several calls before a step add up; kinematic bodies ignore them.
  void AddForce(const Vec3& force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint);
  void AddTorque(const Vec3& worldTorque);
  void AddRelativeTorque(const Vec3& localTorque);  // about the object's own axes

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // Places the object; a dynamic body is carried there (teleported, keeping its velocity) at
  // the next step, a kinematic one moves there during the next step and pushes what it meets.
  void MovePosition(const Vec3& worldPosition);
  void MoveRotation(const Quat& worldRotation);

  // Engine side: the physics world drives these.
  void SetWorld(PhysicsWorld* world) { _world = world; }
  PhysicsWorld* World() const { return _world; }
  std::size_t WorldSlot() const { return _worldSlot; }  // where the world lists it
  void SetWorldSlot(std::size_t slot) { _worldSlot = slot; }
  // Binds the Bullet body (null unbinds, keeping its velocities for the next body).
  void AttachBody(btRigidBody* body);
  btRigidBody* Body() const { return _body; }
  bool SettingsChanged() const { return _settingsChanged; }
  void MarkSettingsChanged() { _settingsChanged = true; }
  // Pushes mass, gravity, drag and frozen axes to the bound body.
  void ApplySettings(const Vec3& worldGravity, float fixedDelta);
  // Hands the forces gathered since the last step to the bound body.
  void ApplyPendingForces();

private:
  float _mass = 1;                // authored, kilograms
  bool _isKinematic = false;      // authored: follows its object instead of the simulation
  bool _useGravity = true;        // authored
  bool _freezeRotationX = false;  // authored: world-axis rotation locks
  bool _freezeRotationY = false;
  bool _freezeRotationZ = false;
  float _drag = 0;                // authored: linear slow-down per second
  float _angularDrag = 0.05f;     // authored: angular slow-down per second
  float _maxAngularVelocity = 0;  // authored: spin limit, radians per second; 0 none

  Vec3 _velocity{0};              // kept while no Bullet body is bound
  Vec3 _angularVelocity{0};
  Vec3 _pendingForce{0};          // world space, until the next step
  Vec3 _pendingTorque{0};         // world space, until the next step
  bool _settingsChanged = true;   // the bound body needs ApplySettings
  PhysicsWorld* _world = nullptr; // the world the body is in, while enabled
  btRigidBody* _body = nullptr;   // owned by the world
  std::size_t _worldSlot = 0;     // index in the world's list, while in a world
};

}  // namespace engine
