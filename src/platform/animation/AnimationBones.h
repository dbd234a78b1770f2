// AnimationBones: the rig's bones that clips animate, by index, with their left/right mirror
// partners. Bones are found by name anywhere under the animated body.
#pragma once

#include "platform/render/rig/HumanoidBones.h"

#include <string_view>

namespace engine {

// The animated bones are the rig's bones up to the hand holders, which are never animated.
using AnimationBone = HumanoidBone;

class AnimationBones {
public:
  static constexpr int kCount = static_cast<int>(HumanoidBone::LeftHandWeaponHolder);

  // The object name of a bone ("LeftUpperArm").
  static const char* Name(int bone);
  // The bone with the object name, or -1 when no animated bone has it.
  static int Find(std::string_view name);
  // The bone on the other side (LeftHand <-> RightHand); centre bones are their own partner.
  static int Mirror(int bone);
};

}  // namespace engine
