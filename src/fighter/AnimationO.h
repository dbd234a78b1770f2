// AnimationO: a reference to one animation clip as the fighter plays it — the clip put into an
// override slot, its playback speed and whether it plays mirrored.
#pragma once

#include "platform/core/Fields.h"

#include <string>

namespace game {

struct AnimationO {
  void DescribeFields(engine::FieldVisitor& visitor);

  std::string _animation;         // clip resource path ("animation/clips/..."), put into an override slot
  float _animationSpeed = 1;      // written to the state's speed parameter
  bool _mirrorAnimation = false;  // written to the state's mirror parameter
};

}  // namespace game
