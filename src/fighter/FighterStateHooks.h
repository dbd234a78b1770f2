// The state hooks of the fighter's animator graph. Each finds the fighter on the parent of the
// animator's object and calls it when its state is entered (or left); none keeps state, so one
// description serves any number of states and fighters.
#pragma once

#include "fighter/AnimStates.h"
#include "platform/animation/StateHook.h"

namespace game {

class CharacterControl;

// The fighter whose animator runs a hook, or null (logged once) when the animator is not a
// fighter's.
CharacterControl* FighterOf(engine::Animator& animator);

// Entering the state puts the fighter into a logic state.
class ChangeState : public engine::StateHook {
public:
  STATE_HOOK_TYPE(ChangeState)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_checkGrabCondition);
    FIELD(_animStates);
  }
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;

  bool _checkGrabCondition = false;          // leave a fighter that grabs or is grabbed alone
  AnimStates _animStates = AnimStates::IDLE;  // the logic state taken on entering
};

// The jump state: the take-off.
class JumpState : public engine::StateHook {
public:
  STATE_HOOK_TYPE(JumpState)
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;
};

// The lying state after a knock-down.
class KnockDownState : public engine::StateHook {
public:
  STATE_HOOK_TYPE(KnockDownState)
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;
};

// The idle state: back to IDLE (or to death when health is gone).
class StateMachineScr : public engine::StateHook {
public:
  STATE_HOOK_TYPE(StateMachineScr)
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;
};

// The transformation into the powered mode: its start and its end.
class PoweringUpScr : public engine::StateHook {
public:
  STATE_HOOK_TYPE(PoweringUpScr)
  void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;
  void OnStateExit(engine::Animator& animator, const engine::StateInfo&) override;
};

}  // namespace game
