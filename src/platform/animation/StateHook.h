// StateHook: behaviour attached to states of an animator controller, run by the animator when
// one of those states is entered or left. Hooks are authored in the controller by type name
// with their fields; each animator gets its own copies.
//
// Timing (see docs/animation.md): when a layer moves to a new state — by a transition or by
// Animator::Play — the old state's OnStateExit runs, then the new state's OnStateEnter, both at
// the moment the move starts (the old pose may still fade out for the cross-fade, but it is no
// longer the layer's state). Hooks run after the animator's pose for the frame is written.
#pragma once

#include "platform/animation/StateInfo.h"
#include "platform/core/Fields.h"

namespace engine {

class Animator;

class StateHook {
public:
  virtual ~StateHook() = default;

  // The name the hook type is registered and authored under ("ChangeState").
  virtual const char* TypeName() const = 0;
  // Authored fields, read from the controller file (see Fields.h).
  virtual void DescribeFields(FieldVisitor&) {}

  // The state has become the layer's state.
  virtual void OnStateEnter(Animator&, const StateInfo&) {}
  // The layer has moved on from the state.
  virtual void OnStateExit(Animator&, const StateInfo&) {}
};

}  // namespace engine

// Inside a hook's class: the name it is authored under.
#define STATE_HOOK_TYPE(Type) \
  const char* TypeName() const override { return #Type; }
