// HumanoidBones: the bones every fighter's rig has, their names and parents. Animation clips,
// the animator and weapon handling find bones by these names under the animated body.
#pragma once

#include <array>
#include <string>

namespace engine {

class Object;

enum class HumanoidBone {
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
  LeftHandWeaponHolder,   // never animated: what the left hand holds is parented here
  RightHandWeaponHolder,  // never animated: what the right hand holds is parented here
  Count
};

class HumanoidBones {
public:
  static constexpr int kCount = static_cast<int>(HumanoidBone::Count);

  // The object name of a bone ("LeftUpperArm").
  static const char* Name(HumanoidBone bone);
  // The bone's parent; Hips (the rig's root, a child of the animated body) returns Count.
  static HumanoidBone Parent(HumanoidBone bone);
  // The slash-separated path from the animated body ("Hips/Spine/Chest/LeftUpperArm").
  static std::string Path(HumanoidBone bone);
  // Every bone, parents before children.
  static const std::array<HumanoidBone, kCount>& All();
  // The bone under an animated body, or null when the body has no such bone.
  static Object* Find(const Object& body, HumanoidBone bone);
};

}  // namespace engine
