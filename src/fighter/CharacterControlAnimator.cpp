// CharacterControl: the animator helpers through which every fighting action plays, and ToIDLE.
#include "fighter/CharacterControl.h"

#include "controllers/EnemyControl.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <string>

namespace game {

void CharacterControl::SetLocomotionAnimationStates() {
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("IdleMirror", _idle._mirrorAnimation);
  if (_animatorOverrideController) _animatorOverrideController->Set("Idle", _idle._animation);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("WalkMirror", _walk._mirrorAnimation);
  if (_animatorOverrideController) _animatorOverrideController->Set("Walk", _walk._animation);
}

void CharacterControl::SetAnimationState(std::string_view stateName, const AnimationO& animationObj) {
  const std::string name(stateName);
  SetAnimFloat(name + "Speed", animationObj._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool(name + "Mirror", animationObj._mirrorAnimation);
  if (_animatorOverrideController) _animatorOverrideController->Set(name, animationObj._animation);
  SetAnimTrigger(name);
}

void CharacterControl::SetAnimFloat(std::string_view name, float value) { _animator.SetFloat(name, value); }
void CharacterControl::SetAnimBool(std::string_view name, bool value) { _animator.SetBool(name, value); }
void CharacterControl::SetAnimTrigger(std::string_view name) { _animator.SetTrigger(name); }

void CharacterControl::ResetTriggers() {
  for (const char* trigger : {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw"})
    _animator.ResetTrigger(trigger);
  SetAnimBool("JumpAttacking", false);
  SetAnimBool("Jump", false);
}

void CharacterControl::ToIDLE() {
  if (_dontRun) return;
  switch (_state) {
    case AnimStates::IDLE:
    case AnimStates::JUMP:
    case AnimStates::KNOCKINGDOWN:
    case AnimStates::GRABBED:
    case AnimStates::DEATH:
      return;
    default:
      break;
  }
  if (_currentHealth <= 0) {
    const ReactionSet* reactions = _reactions.Get();
    if (reactions && !reactions->_diesStand.empty()) {
      const int pick = GetRandom().Range(0, static_cast<int>(reactions->_diesStand.size()));
      SetAnimationState("Die", reactions->_diesStand[pick]);
    } else {
      engine::Log::WarnOnce("diesStand:" + GetObject().Name(),
                            "fighter \"" + GetObject().Name() + "\": no standing death in its reaction set");
    }
    SetAnimBool("Death", true);
    _state = AnimStates::DEATH;
    return;
  }
  _iamGrabbed = false;
  _state = AnimStates::IDLE;
  SetAnimBool("KnockingDown", false);
  SetAnimBool("JumpAttacking", false);
  if (_enemyControl && _enemyControl->_dontMove) {
    _enemyControl->_dontMove = false;
    _enemyControl->Seed();
  }
}

}  // namespace game
