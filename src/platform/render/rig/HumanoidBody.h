// HumanoidBody: the fighters' rig and visible body. On the animated body object it builds the
// bones (see HumanoidBones.h) and the body's parts — built-in primitive meshes on small child
// objects of the bones — from its `_look`. See docs/fighters.md for the rest pose and axes.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/rig/FighterLook.h"
#include "platform/render/rig/HumanoidBones.h"

namespace engine {

class Object;

class HumanoidBody : public Component {
public:
  COMPONENT_TYPE(HumanoidBody)

  void DescribeFields(FieldVisitor& visitor) override { FIELD(_look); }

  // Builds the rig from `_look` unless the body already has one (a cloned template copies its
  // children, bones included).
  void OnCreate() override;

  // Builds the bones and parts of `look` under `body` and returns the Hips bone. A body that
  // already has a Hips child is left as it is (that Hips is returned), so a rig is never built
  // twice.
  static Object* Build(Object& body, const FighterLook& look);

  // A bone of this body, or null before the rig is built.
  Object* Bone(HumanoidBone bone) const;

  FighterLook _look;  // how the body looks when it is built
};

}  // namespace engine
