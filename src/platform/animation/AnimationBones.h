// AnimationBones: the humanoid bones clips animate, by index, with their object names and their
// left/right mirror partners. Bones are found by name anywhere under the animated body.
#pragma once

#include <array>
#include <string_view>

namespace engine {

enum class AnimationBone {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  LeftUpperArm,
  LeftLowerArm,
  LeftHand,
  RightUpperArm,
  RightLowerArm,
  RightHand,
  LeftUpperLeg,
  LeftLowerLeg,
  LeftFoot,
  RightUpperLeg,
  RightLowerLeg,
  RightFoot,
  Count
};

class AnimationBones {
public:
  static constexpr int kCount = static_cast<int>(AnimationBone::Count);

  // The object name of a bone ("LeftUpperArm").
  static const char* Name(int bone);
  // The bone with the object name, or -1 when no animated bone has it.
  static int Find(std::string_view name);
  // The bone on the other side (LeftHand <-> RightHand); centre bones are their own partner.
  static int Mirror(int bone);
};

}  // namespace engine
