// DevelopmentWalkController: keyboard walking and jumping for the fighter until the player
// control reads the touch controls.
#include "controllers/DevelopmentWalkController.h"

#include "fighter/CharacterControl.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(DevelopmentWalkController);

void DevelopmentWalkController::OnUpdate() {
  CharacterControl* fighter = GetObject().GetComponent<CharacterControl>();
  const engine::VirtualControls* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!fighter || !controls || fighter->_dontRun) return;

  if (_standInForStateHooks) {
    if (fighter->_animator.GetBool("Jump")) fighter->Jumping();
    const bool airborne = fighter->_state == AnimStates::JUMP || fighter->_state == AnimStates::AIR;
    if (airborne && fighter->_animator.GetBool("Col2Ground")) fighter->_state = AnimStates::IDLE;
  }

  // x from the up-down axis, z from the left-right axis, as the player control reads them.
  const engine::Vec3 axis(controls->GetAxis("Keyboard Up-Down"), 0, controls->GetAxis("Keyboard Left-Right"));
  if (axis.z != 0 && !fighter->CantRotate()) fighter->_direction = axis.z > 0 ? 1 : -1;
  fighter->LookatDirection();
  fighter->WalkAnimation(std::max(std::abs(axis.x), std::abs(axis.z)));
  fighter->Movement(axis);
  if (controls->GetKeyDown(engine::Key::Space)) fighter->Jump();
}

}  // namespace game
