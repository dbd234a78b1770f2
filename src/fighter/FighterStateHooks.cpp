/*
 * Connects the animator's states to the fighter's logic: entering a state, and for the power-up
 * also leaving it, becomes a call or a state change on CharacterControl. Each hook first goes
 * through FighterOf and does nothing when that returns null. ChangeState alone writes the logic
 * state itself and may wake an enemy's AI; the others leave the work to a method of the fighter.
 * The registrations at the top cover the hook types defined below.
 */
#include "fighter/FighterStateHooks.h"

#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateHookRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace game {

REGISTER_STATE_HOOK(ChangeState);
REGISTER_STATE_HOOK(JumpState);
REGISTER_STATE_HOOK(KnockDownState);
REGISTER_STATE_HOOK(StateMachineScr);
REGISTER_STATE_HOOK(PoweringUpScr);

CharacterControl* FighterOf(engine::Animator& animator) {
  // The fighter component sits one level above the animator's object, so an animator without a
  // parent, or under a parent that is no fighter, gives null.
  engine::Object* root = animator.GetObject().Parent();
  CharacterControl* fighter = root ? root->GetComponent<CharacterControl>() : nullptr;
  // The key holds the object's name, so objects with different names each get their own warning,
  // while a state entered again and again does not flood the log.
  if (!fighter)
    engine::Log::WarnOnce("hook-no-fighter-" + animator.GetObject().Name(),
                          "state hook on \"" + animator.GetObject().Name() + "\": no fighter on the animator's parent");
  return fighter;
}

void ChangeState::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  CharacterControl* fighter = FighterOf(animator);
  if (!fighter) return;
  // Returning here also skips the AI release below: with the check on, a grab in progress keeps
  // both its state and the enemy's hold.
  if (_checkGrabCondition && (fighter->_state == AnimStates::GRAB || fighter->_state == AnimStates::GRABBED)) return;
  fighter->_state = _animStates;
  // Back in idle through the animator (a jump's landing) frees an enemy's AI just as ToIDLE
  // does; otherwise it kept holding still for the rest of the level.
  EnemyControl* enemy = fighter->_enemyControl.Get();
  // The _dontMove test limits Seed to an enemy that was really held, so entering idle again leaves
  // a running AI undisturbed.
  if (_animStates == AnimStates::IDLE && enemy && enemy->_dontMove) {
    enemy->_dontMove = false;
    enemy->Seed();
  }
}

void JumpState::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator)) fighter->Jumping();
}

void KnockDownState::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator)) fighter->KnockDown();
}

void StateMachineScr::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator)) fighter->ToIDLE();
}

void PoweringUpScr::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator)) fighter->PoweringUpStart();
}

void PoweringUpScr::OnStateExit(engine::Animator& animator, const engine::StateInfo&) {
  if (CharacterControl* fighter = FighterOf(animator)) fighter->PoweringUpEnd();
}

}  // namespace game
