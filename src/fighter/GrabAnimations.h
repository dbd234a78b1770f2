// GrabAnimations: one step of a grab combo — the grabber's and the victim's clips, played at
// one speed.
#pragma once

#include "platform/core/Fields.h"

#include <string>

namespace game {

struct GrabAnimations {
  void DescribeFields(engine::FieldVisitor& visitor);

  std::string Attack;        // the grabber's clip for this step
  std::string AttackIdle;    // optional: the grabber's holding clip after this step
  std::string Reaction;      // the victim's clip for this step
  std::string ReactionIdle;  // optional: the victim's held clip after this step
  float _animSpeed = 1;      // playback speed of both clips
  float _hitPosition = 0;    // height of the hit effect on the victim when the step lands
};

}  // namespace game
