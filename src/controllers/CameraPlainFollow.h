// CameraPlainFollow: a development camera that keeps its height and depth and slides along the
// street (z) with its target, easing toward it. A stand-in until the level's follow camera
// (framing changes, shake, slow motion) is in.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CameraPlainFollow : public engine::Component {
public:
  COMPONENT_TYPE(CameraPlainFollow)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_target);
    FIELD(_zOffset);
    FIELD(_followRate);
  }

  void OnStart() override;       // starts on the target, without easing
  void OnLateUpdate() override;  // after the fighters' clamps, so the frame shows where they stand

  engine::Ref<engine::Object> _target;  // what to follow (the player's fighter)
  float _zOffset = 0;                   // camera z minus target z
  float _followRate = 6;                // fraction of the gap closed per second (times dt, at most 1)
};

}  // namespace game
