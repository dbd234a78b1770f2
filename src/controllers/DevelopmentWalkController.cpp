// DevelopmentWalkController: keyboard walking and jumping for the fighter until the player
// control reads the touch controls.
#include "controllers/DevelopmentWalkController.h"

#include "fighter/CharacterControl.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(DevelopmentWalkController);

namespace {

// Whether the fighter's animator graph carries any state hooks (the jump and landing ones among them).
bool ControllerHasHooks(const CharacterControl& fighter) {
  const engine::Animator* animator = fighter._animator.Get();
  if (!animator || !animator->Controller()) return false;
  for (const auto& layer : animator->Controller()->Layers())
    for (const auto& state : layer.states)
      if (!state.hooks.empty()) return true;
  return false;
}

}  // namespace

void DevelopmentWalkController::OnUpdate() {
  CharacterControl* fighter = GetObject().GetComponent<CharacterControl>();
  const engine::VirtualControls* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!fighter || !controls || fighter->_dontRun) return;

  const bool standIn = _standInForStateHooks && !ControllerHasHooks(*fighter);
  if (standIn) {
    // The landing states' hook: back to IDLE once the fighter has been off the street and stands
    // still on it again.
    const bool airborne = fighter->_state == AnimStates::JUMP || fighter->_state == AnimStates::AIR;
    const float height = fighter->DistanceToGround();
    const auto* body = fighter->_myRigidbody.Get();
    if (!airborne)
      _leftTheGround = false;
    else if (height > 0.3f)
      _leftTheGround = true;
    else if (_leftTheGround && body && std::abs(body->Velocity().y) < 0.05f)
      fighter->_state = AnimStates::IDLE;
    // The jump state's hook: the take-off, once the animator has seen the request.
    if (fighter->GetAnimBool("Jump")) fighter->Jumping();
  }

  // x from the up-down axis, z from the left-right axis, as the player control reads them.
  const engine::Vec3 axis(controls->GetAxis("Keyboard Up-Down"), 0, controls->GetAxis("Keyboard Left-Right"));
  if (axis.z != 0 && !fighter->CantRotate()) fighter->_direction = axis.z > 0 ? 1 : -1;
  fighter->LookatDirection();
  fighter->WalkAnimation(std::max(std::abs(axis.x), std::abs(axis.z)));
  fighter->Movement(axis);
  if (controls->GetKeyDown(engine::Key::Space)) {
    fighter->Jump();
    // Without a controller the request is not kept, so the take-off follows at once.
    if (standIn && !fighter->GetAnimBool("Jump")) fighter->Jumping();
  }
}

}  // namespace game
