// DevelopmentWalkController: a development stand-in for the player's touch control. It walks,
// turns and jumps the fighter on its object from the virtual controls ("Keyboard Left-Right",
// "Keyboard Up-Down", Space) so the street can be played before the real player control is in.
// Remove it from the player templates when PlayerControl reads the controls itself.
#pragma once

#include "platform/core/Component.h"

namespace game {

class DevelopmentWalkController : public engine::Component {
public:
  COMPONENT_TYPE(DevelopmentWalkController)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(_standInForStateHooks); }

  void OnUpdate() override;

  // While the body's animator graph carries no state hooks, stand in for the two that walking
  // and jumping need: the jump state's take-off (Jumping) after a jump request, and the
  // landing states' return to IDLE once the fighter stands on the street again.
  bool _standInForStateHooks = true;

private:
  bool _leftTheGround = false;  // airborne and seen off the street since the take-off or the fall
};

}  // namespace game
