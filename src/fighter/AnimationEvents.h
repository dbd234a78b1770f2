// AnimationEvents: the relay on a fighter's animated body that the clips' events call. Each
// event name is a function of the fighter on the body's parent; the names are the contract
// between the clips and the fighter code.
#pragma once

#include "platform/animation/AnimationEventReceiver.h"

namespace game {

class CharacterControl;

class AnimationEvents : public engine::AnimationEventReceiver {
public:
  COMPONENT_TYPE(AnimationEvents)

  void OnCreate() override;  // finds the fighter and registers every event

  engine::Ref<CharacterControl> _characterControl;  // the fighter on the body's parent

private:
  void Forward(const char* event, void (CharacterControl::*operation)());
};

}  // namespace game
