// HumanoidBones: the bone table of the fighters' rig.
#include "platform/render/rig/HumanoidBones.h"

#include "platform/core/Object.h"

namespace engine {

namespace {

// One row of the rig's table, found by using the bone's enumeration value as the index, so rows
// and enumerators have to be added or moved together.
struct BoneEntry {
  const char* name;
  // Count stands for no parent and ends the upward walk in Path.
  HumanoidBone parent;
};

using B = HumanoidBone;
// In the enumeration's order, which lists parents before their children.
constexpr std::array<BoneEntry, HumanoidBones::kCount> kBones{{
    {"Hips", B::Count},
    {"Spine", B::Hips},
    {"Chest", B::Spine},
    {"Neck", B::Chest},
    {"Head", B::Neck},
    {"LeftUpperArm", B::Chest},
    {"LeftLowerArm", B::LeftUpperArm},
    {"LeftHand", B::LeftLowerArm},
    {"RightUpperArm", B::Chest},
    {"RightLowerArm", B::RightUpperArm},
    {"RightHand", B::RightLowerArm},
    {"LeftUpperLeg", B::Hips},
    {"LeftLowerLeg", B::LeftUpperLeg},
    {"LeftFoot", B::LeftLowerLeg},
    {"RightUpperLeg", B::Hips},
    {"RightLowerLeg", B::RightUpperLeg},
    {"RightFoot", B::RightLowerLeg},
    {"LeftHandWeaponHolder", B::LeftHand},
    {"RightHandWeaponHolder", B::RightHand},
}};

// Count fails this test too, since it equals kCount. The lookups below can therefore be given
// Count, or a number cast from outside the enumeration, without reading past the table.
bool Valid(HumanoidBone bone) { return static_cast<int>(bone) >= 0 && static_cast<int>(bone) < HumanoidBones::kCount; }

}  // namespace

const char* HumanoidBones::Name(HumanoidBone bone) { return Valid(bone) ? kBones[static_cast<int>(bone)].name : ""; }

HumanoidBone HumanoidBones::Parent(HumanoidBone bone) {
  return Valid(bone) ? kBones[static_cast<int>(bone)].parent : HumanoidBone::Count;
}

std::string HumanoidBones::Path(HumanoidBone bone) {
  if (!Valid(bone)) return "";
  std::string path = Name(bone);
  // Puts each ancestor in front until a parent is Count: Neck goes from "Neck" to "Chest/Neck",
  // "Spine/Chest/Neck" and last "Hips/Spine/Chest/Neck".
  for (HumanoidBone p = Parent(bone); p != HumanoidBone::Count; p = Parent(p)) path = std::string(Name(p)) + "/" + path;
  return path;
}

const std::array<HumanoidBone, HumanoidBones::kCount>& HumanoidBones::All() {
  static const std::array<HumanoidBone, kCount> all = [] {
    std::array<HumanoidBone, kCount> bones{};
    for (int i = 0; i < kCount; ++i) bones[i] = static_cast<HumanoidBone>(i);
    return bones;
  }();
  return all;
}

Object* HumanoidBones::Find(const Object& body, HumanoidBone bone) {
  // Validity is tested first so that the empty path of an invalid bone does not reach FindChild.
  return Valid(bone) ? body.FindChild(Path(bone)) : nullptr;
}

}  // namespace engine
