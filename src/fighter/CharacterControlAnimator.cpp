// CharacterControl: the animator helpers through which every fighting action plays, and ToIDLE.
#include "fighter/CharacterControl.h"

#include "controllers/EnemyControl.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorOverrideController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

#include <string>

namespace game {

// Uses the same "Speed", "Mirror" and clip slot naming as SetAnimationState but fires no trigger,
// so it refreshes the idle and walk setup without starting an action.
void CharacterControl::SetLocomotionAnimationStates() {
  SetAnimFloat("IdleSpeed", _idle._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("IdleMirror", _idle._mirrorAnimation);
  SetOverrideClip("Idle", _idle._animation);
  SetAnimFloat("WalkSpeed", _walk._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool("WalkMirror", _walk._mirrorAnimation);
  SetOverrideClip("Walk", _walk._animation);
}

// The state name is the shared prefix: "Attack" sets "AttackSpeed" and "AttackMirror", fills the
// "Attack" clip slot and fires the "Attack" trigger. The trigger goes last so that speed,
// mirroring and clip are already in place when the state is requested.
void CharacterControl::SetAnimationState(std::string_view stateName, const AnimationO& animationObj) {
  const std::string name(stateName);
  SetAnimFloat(name + "Speed", animationObj._animationSpeed * _powerUpSpeedMultiplyer);
  SetAnimBool(name + "Mirror", animationObj._mirrorAnimation);
  SetOverrideClip(name, animationObj._animation);
  SetAnimTrigger(name);
}

void CharacterControl::SetOverrideClip(std::string_view slot, const std::string& clip) {
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  // An empty name passes a null clip pointer instead of being looked up as a clip name.
  if (clip.empty())
    animator->SetOverride(slot, std::shared_ptr<const engine::AnimationClip>());
  else
    animator->SetOverride(slot, clip);
}

void CharacterControl::SetAnimFloat(std::string_view name, float value) {
  if (_animator) _animator->SetFloat(name, value);
}
void CharacterControl::SetAnimBool(std::string_view name, bool value) {
  if (_animator) _animator->SetBool(name, value);
}
void CharacterControl::SetAnimTrigger(std::string_view name) {
  if (_animator) _animator->SetTrigger(name);
}
// Without an animator the reads give 0 and false, and the setters do nothing.
float CharacterControl::GetAnimFloat(std::string_view name) const {
  return _animator ? _animator->GetFloat(name) : 0.0f;
}
bool CharacterControl::GetAnimBool(std::string_view name) const { return _animator && _animator->GetBool(name); }

void CharacterControl::ResetTriggers() {
  for (const char* trigger : {"Attack", "Reaction", "Die", "PickUp", "Lift", "KnockDown", "Throw"})
    if (_animator) _animator->ResetTrigger(trigger);
  SetAnimBool("JumpAttacking", false);
  SetAnimBool("Jump", false);
}

// Attacks, jump attacks and grabs pass the switch; the listed states return before the health
// check, so a fighter being knocked down does not start a standing death here.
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
      // The pick indexes the list directly: three deaths give 0 to 2.
      const int pick = GetRandom().Range(0, static_cast<int>(reactions->_diesStand.size()));
      SetAnimationState("Die", reactions->_diesStand[pick]);
    } else {
      engine::Log::WarnOnce("diesStand:" + GetObject().Name(),
                            "fighter \"" + GetObject().Name() + "\": no standing death in its reaction set");
    }
    // Runs even when no death clip was found. The DEATH state makes later calls return at the
    // switch, so a death is drawn once.
    SetAnimBool("Death", true);
    _state = AnimStates::DEATH;
    return;
  }
  _iamGrabbed = false;
  // Leaving JUMPATTACK also ends the per-frame hit loop in MakeAttack.
  _state = AnimStates::IDLE;
  SetAnimBool("KnockingDown", false);
  SetAnimBool("JumpAttacking", false);
  if (_enemyControl && _enemyControl->_dontMove) {
    _enemyControl->_dontMove = false;
    _enemyControl->Seed();
  }
}

}  // namespace game
