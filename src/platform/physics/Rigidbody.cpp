// Rigidbody: authored settings, velocities and forces, carried to the Bullet body the physics
// world binds while the component is enabled.
#include "platform/physics/Rigidbody.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Carries authored settings, velocities and forces to a btRigidBody that the physics world owns.
// Most setters only store a value and raise _settingsChanged, and ApplySettings later pushes the
// stored values to the body. Forces add up in _pendingForce and _pendingTorque until
// ApplyPendingForces hands them over and clears them. Velocities live in the bound body, while the
// members seed the next body through AttachBody.
REGISTER_COMPONENT(Rigidbody);

namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

constexpr float kMinMass = 1e-4f;

// Drag is authored as "slows by drag * dt every step" (v' = v / (1 + drag * dt)); Bullet damps
// as v' = v * (1 - damping)^dt. This is the damping that gives the same step.
float BulletDamping(float drag, float fixedDelta) {
  // The second test also keeps 1 / fixedDelta from dividing by zero. For drag 1 and a step of
  // 0.02, 1/1.02 = 0.9804 raised to the 50th is 0.372, so the damping is 0.628; Bullet then
  // multiplies by 0.372^0.02 = 0.9804 each step.
  if (drag <= 0 || fixedDelta <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * fixedDelta), 1.0f / fixedDelta), 0.0f, 1.0f);
}

}  // namespace

// A component destroyed while still in a world has to leave it here, or the world's list would
// keep a dangling entry.
Rigidbody::~Rigidbody() {
  if (_world) _world->Remove(*this);
}

void Rigidbody::DescribeFields(FieldVisitor& visitor) {
  FIELD(_mass);
  FIELD(_isKinematic);
  FIELD(_useGravity);
  FIELD(_freezeRotationX);
  FIELD(_freezeRotationY);
  FIELD(_freezeRotationZ);
  FIELD(_drag);
  FIELD(_angularDrag);
  FIELD(_maxAngularVelocity);
}

// Motion and forces from an earlier enabled period are cleared before Add, because AttachBody
// copies these velocities into the body it binds.
void Rigidbody::OnEnable() {
  _velocity = Vec3(0);
  _angularVelocity = Vec3(0);
  _pendingForce = Vec3(0);
  _pendingTorque = Vec3(0);
  _settingsChanged = true;
  PhysicsWorld::Of(GetScene()).Add(*this);
}

void Rigidbody::OnDisable() {
  if (_world) _world->Remove(*this);
}

// While a body is bound the answer comes from Bullet, since steps change the body's velocity
// without updating _velocity.
Vec3 Rigidbody::Velocity() const { return _body ? ToVec3(_body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
  if (_isKinematic) {
    Log::WarnOnce("Rigidbody.SetVelocity.kinematic", "Rigidbody: setting the velocity of a kinematic body has no effect");
    return;
  }
  _velocity = velocity;
  if (_body) {
    _body->setLinearVelocity(ToBt(velocity));
    // A sleeping body is not integrated, so without waking it the new velocity would have no
    // effect.
    _body->activate(true);
  }
}

Vec3 Rigidbody::AngularVelocity() const { return _body ? ToVec3(_body->getAngularVelocity()) : _angularVelocity; }

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
  if (_isKinematic) return;
  _angularVelocity = velocity;
  if (_body) {
    _body->setAngularVelocity(ToBt(velocity));
    _body->activate(true);
  }
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (_isKinematic == kinematic) return;
  _isKinematic = kinematic;
  _settingsChanged = true;
  // The velocities are cleared after this call because AttachBody saves a dynamic body's motion
  // into them when it lets that body go.
  if (_world) _world->Rebuild(*this);
  // Either way the body starts the new mode at rest.
  _velocity = Vec3(0);
  _angularVelocity = Vec3(0);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  _useGravity = useGravity;
  _settingsChanged = true;
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(mass > 0)) {
    Log::Warn("object \"{}\": Rigidbody mass must be positive, {} refused", GetObject().Name(), mass);
    return;
  }
  _mass = mass;
  _settingsChanged = true;
}

void Rigidbody::SetDrag(float drag) {
  _drag = std::max(0.0f, drag);
  _settingsChanged = true;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  _angularDrag = std::max(0.0f, angularDrag);
  _settingsChanged = true;
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
  _freezeRotationX = x;
  _freezeRotationY = y;
  _freezeRotationZ = z;
  _settingsChanged = true;
}

void Rigidbody::AddForce(const Vec3& force) { _pendingForce += force; }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint) {
  _pendingForce += force;
  // The lever arm runs from the object's position at the time of the call. A force (0, 0, 10)
  // applied 2 units along +x adds the torque (0, -20, 0).
  _pendingTorque += glm::cross(worldPoint - GetObject().Position(), force);
}

void Rigidbody::AddTorque(const Vec3& worldTorque) { _pendingTorque += worldTorque; }

// Turned into world space with the rotation at the time of the call; turning the object before the
// step does not redirect it.
void Rigidbody::AddRelativeTorque(const Vec3& localTorque) { _pendingTorque += GetObject().Rotation() * localTorque; }

// Pending forces are kept, so a push gathered before this call still wakes the body in
// ApplyPendingForces.
void Rigidbody::Sleep() {
  if (!_body || _isKinematic) return;
  _body->setLinearVelocity(btVector3(0, 0, 0));
  _body->setAngularVelocity(btVector3(0, 0, 0));
  _body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (_body) _body->activate(true);
}

bool Rigidbody::IsSleeping() const { return _body && !_body->isActive(); }

void Rigidbody::MovePosition(const Vec3& worldPosition) { GetObject().SetPosition(worldPosition); }

void Rigidbody::MoveRotation(const Quat& worldRotation) { GetObject().SetRotation(worldRotation); }

// The old body must still be alive here, because its velocities are read before the pointer is
// replaced. Static and kinematic bodies are skipped in that reading, so the stored values stay as
// they were.
void Rigidbody::AttachBody(btRigidBody* body) {
  if (_body && !_body->isStaticOrKinematicObject()) {
    _velocity = ToVec3(_body->getLinearVelocity());
    _angularVelocity = ToVec3(_body->getAngularVelocity());
  }
  _body = body;
  _settingsChanged = true;
  if (_body && !_isKinematic) {
    _body->setLinearVelocity(ToBt(_velocity));
    _body->setAngularVelocity(ToBt(_angularVelocity));
  }
}

void Rigidbody::ApplySettings(const Vec3& worldGravity, float fixedDelta) {
  _settingsChanged = false;
  if (!_body || _isKinematic) return;
  // Bullet treats mass 0 as static, so the floor keeps a dynamic body dynamic.
  const float mass = std::max(_mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  const btCollisionShape* shape = _body->getCollisionShape();
  if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
    inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a body without solid colliders: a small ball
  else
    shape->calculateLocalInertia(mass, inertia);
  _body->setMassProps(mass, inertia);
  // setMassProps changes only the local inertia; the world-space inverse that ApplyPendingForces
  // multiplies by has to be recomputed from it.
  _body->updateInertiaTensor();
  int flags = _body->getFlags();
  // With this flag set, a later gravity change on the Bullet world passes the body by and leaves
  // its own zero gravity in place.
  flags = _useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
  _body->setFlags(flags);
  _body->setGravity(_useGravity ? ToBt(worldGravity) : btVector3(0, 0, 0));
  _body->setDamping(BulletDamping(_drag, fixedDelta), BulletDamping(_angularDrag, fixedDelta));
  _body->setAngularFactor(btVector3(_freezeRotationX ? 0 : 1, _freezeRotationY ? 0 : 1, _freezeRotationZ ? 0 : 1));
}

// Without a body the forces are kept for a later call; with a kinematic one they are dropped, so
// they cannot fire once it turns dynamic.
void Rigidbody::ApplyPendingForces() {
  if (!_body) return;
  const bool pushed = _pendingForce != Vec3(0) || _pendingTorque != Vec3(0);
  if (pushed && !_isKinematic) {
    _body->applyCentralForce(ToBt(_pendingForce));
    if (_maxAngularVelocity > 0) {
      // The torque's whole step at once (as the integrator would), so the limit holds in it.
      const btVector3 torque = ToBt(_pendingTorque) * _body->getAngularFactor();
      // setAngularVelocity ignores the angular factor, hence the multiplication above. Torque 2
      // with inverse inertia 5 over a 0.02 step adds 0.2 radians per second.
      _body->setAngularVelocity(_body->getAngularVelocity() +
                                _body->getInvInertiaTensorWorld() * torque * Time::kFixedDeltaTime);
    } else {
      _body->applyTorque(ToBt(_pendingTorque));
    }
    _body->activate(true);
  }
  // Runs without a push too, so spin gained in earlier steps is also limited. Scaling keeps the
  // axis: (6, 8, 0) has rate 10, and a limit of 5 makes it (3, 4, 0).
  if (_maxAngularVelocity > 0 && !_isKinematic) {
    const btVector3 spin = _body->getAngularVelocity();
    const float rate = spin.length();
    if (rate > _maxAngularVelocity) _body->setAngularVelocity(spin * (_maxAngularVelocity / rate));
  }
  _pendingForce = Vec3(0);
  _pendingTorque = Vec3(0);
}

}  // namespace engine
