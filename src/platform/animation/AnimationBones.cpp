/*
 * Looks up animated bones by index: names come from HumanoidBones, Find scans them in order, and
 * Mirror shifts an index by three inside the arm and leg ranges.
 */
#include "platform/animation/AnimationBones.h"

namespace engine {

namespace {

// Left bones come in the same order as their right partners, three arms' and three legs' worth.
constexpr int Partner(int bone) {
  // The enum must keep left arm, right arm, left leg and right leg in this order, three bones
  // each, or mirrored clips turn the wrong bones.
  constexpr int leftArm = static_cast<int>(AnimationBone::LeftUpperArm);
  constexpr int rightArm = static_cast<int>(AnimationBone::RightUpperArm);
  constexpr int leftLeg = static_cast<int>(AnimationBone::LeftUpperLeg);
  constexpr int rightLeg = static_cast<int>(AnimationBone::RightUpperLeg);
  if (bone >= leftArm && bone < rightArm) return bone + 3;
  if (bone >= rightArm && bone < leftLeg) return bone - 3;
  if (bone >= leftLeg && bone < rightLeg) return bone + 3;
  if (bone >= rightLeg && bone < AnimationBones::kCount) return bone - 3;
  return bone;
}

}  // namespace

const char* AnimationBones::Name(int bone) {
  return bone >= 0 && bone < kCount ? HumanoidBones::Name(static_cast<HumanoidBone>(bone)) : "?";
}

int AnimationBones::Find(std::string_view name) {
  for (int i = 0; i < kCount; ++i)
    if (name == Name(i)) return i;
  return -1;
}

int AnimationBones::Mirror(int bone) { return Partner(bone); }

}  // namespace engine
