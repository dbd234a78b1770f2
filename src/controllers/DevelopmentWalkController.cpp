// DevelopmentWalkController: keyboard walking and jumping for the fighter until the player
// control reads the touch controls.
#include "controllers/DevelopmentWalkController.h"

#include "fighter/CharacterControl.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(DevelopmentWalkController);

void DevelopmentWalkController::OnUpdate() {
  CharacterControl* fighter = GetObject().GetComponent<CharacterControl>();
  const engine::VirtualControls* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!fighter || !controls || fighter->_dontRun) return;

  const bool standIn = _standInForStateHooks && !(fighter->_animator && fighter->_animator->Controller());
  if (standIn) {
    // The landing state's hook: back to IDLE once the fighter stands on the street again.
    const bool airborne = fighter->_state == AnimStates::JUMP || fighter->_state == AnimStates::AIR;
    const auto* body = fighter->_myRigidbody.Get();
    if (airborne && body && std::abs(body->Velocity().y) < 0.05f && fighter->DistanceToGround() < 0.3f)
      fighter->_state = AnimStates::IDLE;
  }

  // x from the up-down axis, z from the left-right axis, as the player control reads them.
  const engine::Vec3 axis(controls->GetAxis("Keyboard Up-Down"), 0, controls->GetAxis("Keyboard Left-Right"));
  if (axis.z != 0 && !fighter->CantRotate()) fighter->_direction = axis.z > 0 ? 1 : -1;
  fighter->LookatDirection();
  fighter->WalkAnimation(std::max(std::abs(axis.x), std::abs(axis.z)));
  fighter->Movement(axis);
  if (controls->GetKeyDown(engine::Key::Space)) {
    fighter->Jump();
    // The jump state's hook: the take-off.
    if (standIn) fighter->Jumping();
  }
}

}  // namespace game
