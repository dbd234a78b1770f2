// CamFollow: the gameplay camera rig's position and framing. It eases the rig after its target
// along the street, kept between the level's start and the current wave's end, and glides into
// the framings that gameplay moments ask for.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class CamFollow : public engine::Component {
public:
  COMPONENT_TYPE(CamFollow)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_target);
    FIELD(_distanceToTarget);
    FIELD(_distanceToTargetT);
    FIELD(_distanceToTargetB);
    FIELD(_heightOffset);
    FIELD(_heightOffsetT);
    FIELD(_heightOffsetB);
    FIELD(_viewAngle);
    FIELD(_damp);
    FIELD(_minLeft);
    FIELD(_maxRight);
  }

  void OnCreate() override;      // takes the normal framing and parks the rig at (0, 8, 0)
  void OnLateUpdate() override;  // after the fighters have moved, so the frame shows where they stand

  // Framing changes: they only set the framing to reach; the per-frame step glides there.
  void Reset();          // normal framing
  void PowerUpEffect();  // a little farther, for the powered mode
  void CloserEffect();   // close up, for a grab (the lens narrows too: _closeUp)
  void BossEffect();     // the framing while a boss is present
  // Jumps the rig at once to the framing around `position`, without easing or street bounds.
  void SetPosition(const engine::Vec3& position);

  engine::Ref<engine::Object> _target;  // what the camera follows (the player's fighter)
  float _distanceToTarget = 13;         // normal distance in x
  float _distanceToTargetT = 13;        // the distance in x being eased to
  float _distanceToTargetB = 11;        // distance in x while a boss is present
  float _heightOffset = 3;              // normal height above the target
  float _heightOffsetT = 3;             // the height being eased to
  float _heightOffsetB = 2.5f;          // height while a boss is present
  engine::Vec3 _viewAngle{6.3f, -90, 0};  // the rig's local rotation, Euler degrees
  engine::Vec3 _damp{3, 2, 3};          // follow rate per second in x, y and z
  float _minLeft = 0;                   // lowest z the rig may take (the level's start)
  float _maxRight = 0;                  // highest z the rig may take (the current wave's end)
  bool _closeUp = false;                // the grab's close-up is asked for; the lens (FightFraming) narrows with it

  static constexpr float kPowerUpDistance = 14;
  static constexpr float kPowerUpHeight = 3;
  static constexpr float kCloserDistance = 8;
  static constexpr float kCloserHeight = 2;
};

}  // namespace game
