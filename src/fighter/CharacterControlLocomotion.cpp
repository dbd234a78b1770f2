// CharacterControl: the per-frame and late steps, the guard predicates, walking, facing and
// jumping.
#include "fighter/CharacterControl.h"

#include "config/Config.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace game {

namespace {

using S = AnimStates;

}  // namespace

void CharacterControl::OnUpdate() {
  if (_dontRun) return;
  // The attack lock outlives the frame only while an attack, a pick-up or a lift lasts.
  if (!In(_state, {S::ATTACK, S::PICK, S::LIFT})) {
    _attackLock = false;
    _backAttack = false;
  }
  SetAnimFloat("GroundDist", DistanceToGround());
  CheckWeaponInRange();
  GrabCheck();
  AnimatorMovement();
  ShadowFollow();
  // The controller sees the fighter after its weapons, grab and root motion are up to date.
  if (_playerControl) _playerControl->UpdateProc();
  if (_enemyControl) _enemyControl->UpdateProc();
}

void CharacterControl::OnLateUpdate() {
  if (_dontRun || !_stageBounds || !_stageBounds->_clampCharacterPositions) return;
  engine::Vec3 position = GetObject().Position();
  position.x = std::clamp(position.x, _stageBounds->_up, _stageBounds->_down);
  if (_stayInStage) {
    if (_playerControl)
      position.z = std::clamp(position.z, _stageBounds->_left, _stageBounds->_right);
    else
      position.z = std::clamp(position.z, _stageBounds->_left + 1, _stageBounds->_right - 1);
  }
  GetObject().SetPosition(position);
}

bool CharacterControl::CantMove() const {
  return In(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK, S::PICK, S::GRAB, S::GRABBED,
                     S::DEFENCE, S::DEATH, S::LIFT});
}

bool CharacterControl::CantRotate() const {
  return In(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::PICK, S::GRAB, S::GRABBED, S::DEFENCE,
                     S::DEATH, S::LIFT});
}

bool CharacterControl::CantAttack() const {
  return _attackLock || In(_state, {S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::GRABBED,
                                    S::DEATH, S::LIFT});
}

bool CharacterControl::CantJumpByState() const {
  return In(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::PICK,
                     S::GRABBED, S::DEFENCE, S::DEATH, S::LIFT});
}

bool CharacterControl::CantJump() const { return _lifting || CantJumpByState() || DistanceToGround() > 0.5f; }

bool CharacterControl::CantGrab() const {
  return _attackLock || In(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP,
                                    S::JUMPATTACK, S::PICK, S::GRABBED, S::DEATH, S::LIFT});
}

bool CharacterControl::CantDefence() const {
  return _lifting || In(_state, {S::JUMP, S::AIR, S::HIT, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::ATTACK,
                                 S::JUMPATTACK, S::PICK, S::DEATH, S::LIFT});
}

bool CharacterControl::CantEskiv() const {
  return In(_state,
            {S::JUMP, S::AIR, S::KNOCKINGDOWN, S::KNOCKDOWN, S::STANDINGUP, S::JUMPATTACK, S::PICK, S::DEATH, S::LIFT});
}

void CharacterControl::Movement(const engine::Vec3& axis) {
  if (CantMove()) return;
  const float step = _speed * _powerUpSpeedMultiplyer * GetTime().DeltaTime();
  // Pushing up (positive x input) walks away from the camera, toward -x.
  GetObject().Translate(engine::Vec3(-axis.x * step, 0, axis.z * step));
}

void CharacterControl::WalkAnimation(float value) {
  if (CantMove()) return;
  // A critically damped follower with 0.05 s of smoothing, the way the walk blend eases in and out.
  const float dampTime = 0.05f, dt = GetTime().DeltaTime();
  if (dt <= 0) return;
  const float current = GetAnimFloat("Speed");
  const float omega = 2.0f / dampTime, x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - value;
  const float temp = (_walkBlendVelocity + omega * change) * dt;
  _walkBlendVelocity = (_walkBlendVelocity - omega * temp) * decay;
  float next = value + (change + temp) * decay;
  if ((value - current > 0) == (next > value)) {  // never past the target
    next = value;
    _walkBlendVelocity = 0;
  }
  SetAnimFloat("Speed", next);
}

void CharacterControl::LookatDirection() {
  if (CantRotate()) return;
  const float target = _direction == 1 ? 0.0f : 180.0f;
  _rot = engine::Lerp(_rot, target, engine::Clamp01(_rotSpeed * GetTime().DeltaTime()));
  if (_animatorTransform) _animatorTransform->SetRotation(engine::QuatFromEulerDegrees(engine::Vec3(0, _rot, 0)));
}

void CharacterControl::ChangeDirection() {
  _direction = -_attackDirection;
  _rot = _attackDirection == -1 ? 0.0f : 180.0f;
  if (_animatorTransform) _animatorTransform->SetRotation(engine::QuatFromEulerDegrees(engine::Vec3(0, _rot, 0)));
}

void CharacterControl::AnimatorMovement() {
  engine::Object* body = _animatorTransform.Get();
  if (!body) return;
  const engine::Vec3 offset = body->LocalPosition();
  if (glm::dot(offset, offset) < 1e-10f) return;
  body->SetLocalPosition(engine::Vec3(0));
  // Clips move a fighter along the street and up, never across it.
  GetObject().Translate(engine::Vec3(0, offset.y, offset.z));
}

void CharacterControl::Jump() {
  if (_lifting) {
    LiftThrow();
    return;
  }
  if (CantJumpByState() || DistanceToGround() > 0.5f) return;
  // The animator enters the jump state, whose hook calls Jumping().
  SetAnimBool("Jump", true);
}

void CharacterControl::Jumping() {
  if (_lifting || CantJumpByState() || DistanceToGround() > 0.5f) return;
  SetAnimBool("Col2Ground", false);
  SetAnimBool("JumpAttacking", false);
  CancelStandUpInvoke();
  ShowDustEffectJump();
  PlayVoice("Jump");
  SetAnimBool("Jump", false);
  _state = AnimStates::JUMP;
  // The velocity is kept, so a walking fighter keeps its motion along the street.
  if (_myRigidbody) {
    const float s = GetTime().FixedDeltaTime();
    _myRigidbody->AddForce(engine::Vec3(0, _jumpForce * s * Config::FORCE_MULTIPLYER, 0));
  }
}

}  // namespace game
