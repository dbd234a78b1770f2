// CharacterControl: lifts — a breakable object taken over the head, carried on the lift layer
// (which covers the arms), then thrown at whoever stands in its way or dropped when its
// carrier is hit or grabbed.
#include "fighter/CharacterControl.h"

#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "world/BreakableObj.h"

namespace game {

namespace {

// Back to walking with empty hands: the normal idle, the lift layer off.
void EmptyHanded(const CharacterControl& fighter, engine::Animator* animator) {
  if (animator) {
    animator->SetOverride("Idle", fighter._idle._animation);
    if (animator->LayerCount() > 1) animator->SetLayerWeight(1, 0);
  }
}

}  // namespace

void CharacterControl::Lift(BreakableObj& breakableObj) {
  _attackLock = true;
  _lifting = true;
  _state = AnimStates::LIFT;
  breakableObj._lifted = true;
  _liftedObj = &breakableObj;
  // Strikes and throws no longer find it; it passes through fighters.
  breakableObj.GetObject().SetLayer(engine::Layers::Item);
  SetAnimationState("Lift", breakableObj._liftAnimation);
}

void CharacterControl::Lifting() {
  BreakableObj* object = _liftedObj.Get();
  if (!object) return;  // dropped before the hands closed on it
  PlayVoice("Jump");
  engine::Object* hand = RightHandWeaponHolder.Get();
  if (!hand) {
    engine::Log::WarnOnce(GetObject().Name() + ":holder",
                          "fighter \"" + GetObject().Name() + "\": no right hand weapon holder");
    return;
  }
  engine::Object& root = object->GetObject();
  root.SetParent(hand, true);
  root.SetLocalPosition(engine::Vec3(-0.4f * root.LocalScale().x, 0, 0));
  root.SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

void CharacterControl::Lifted() {
  BreakableObj* object = _liftedObj.Get();
  if (!object) return;
  _attackLock = false;
  PlayVoice("Land");
  SetOverrideClip("Idle", object->_liftOwerWriteAnimation._animation);
  SetOverrideClip("LiftLayer", object->_liftOwerWriteAnimation._animation);
  if (engine::Animator* animator = _animator.Get())
    if (animator->LayerCount() > 1) animator->SetLayerWeight(1, 1);
}

void CharacterControl::LiftThrow() {
  // Mid-lift (the object is not up yet) or mid-throw: refused, as every other request is then.
  if (_attackLock) return;
  BreakableObj* object = _liftedObj.Get();
  EmptyHanded(*this, _animator.Get());
  if (!object) {
    _lifting = false;  // nothing is carried any more
    return;
  }
  _state = AnimStates::ATTACK;
  _attackLock = true;
  object->_currentDamage = object->_throwDamage * _weaponDamageMuliplyer * (_powerUpSpeedMultiplyer > 1 ? 2.0f : 1.0f);
  SetAnimationState("Attack", object->_throwAttack.Attack);
}

void CharacterControl::LiftThrowed() {
  BreakableObj* object = _liftedObj.Get();
  if (!object || !_lifting) return;
  PlayVoice("Jump");
  PlaySFX("Whoosh");
  _attackLock = false;
  _lifting = false;
  object->_lifted = false;
  object->GetObject().SetParent(nullptr, true);
  object->Throw(_direction, HitLayerMask);
  _liftedObj.Reset();
}

void CharacterControl::LiftDrop() {
  BreakableObj* object = _liftedObj.Get();
  _attackLock = false;
  _lifting = false;
  _liftedObj.Reset();
  EmptyHanded(*this, _animator.Get());
  if (!object) return;
  object->_lifted = false;
  object->GetObject().SetParent(nullptr, true);
  object->Drop(_direction);
}

}  // namespace game
