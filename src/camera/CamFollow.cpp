// CamFollow: easing the camera rig after its target and switching framings.
#include "camera/CamFollow.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace game {

REGISTER_COMPONENT(CamFollow);

void CamFollow::OnCreate() {
  // Replaces whatever the fields loaded for the eased framing, so a rig starts from the normal
  // one.
  _distanceToTargetT = _distanceToTarget;
  _heightOffsetT = _heightOffset;
  GetObject().SetPosition(engine::Vec3(0, 8, 0));
}

void CamFollow::OnLateUpdate() {
  engine::Object* target = _target.Get();
  if (!target) return;
  const float dt = GetTime().DeltaTime();
  const engine::Vec3 p = GetObject().Position();
  const engine::Vec3 q = target->Position();
  // Covers a share of the remaining way each frame: rate 3 at 1/60 s gives 0.05. The clamp to 1
  // keeps a long frame, over 1/3 s here, from overshooting.
  const float x = engine::Lerp(p.x, q.x + _distanceToTargetT, engine::Clamp01(_damp.x * dt));
  const float y = engine::Lerp(p.y, q.y + _heightOffsetT, engine::Clamp01(_damp.y * dt));
  float z = engine::Lerp(p.z, q.z, engine::Clamp01(_damp.z * dt));
  // Limits the rig after easing, not the target, which may walk on past the bounds. While both
  // bounds are 0 the rig stays at z = 0.
  if (z < _minLeft) {
    z = _minLeft;
  } else if (z > _maxRight) {
    z = _maxRight;
  }
  GetObject().SetPosition(engine::Vec3(x, y, z));
  GetObject().SetLocalEulerAngles(_viewAngle);
}

// Each framing method sets the flag and both offsets, so they can follow one another in any order
// and the latest wins.
void CamFollow::Reset() {
  _closeUp = false;
  _distanceToTargetT = _distanceToTarget;
  _heightOffsetT = _heightOffset;
}

void CamFollow::PowerUpEffect() {
  _closeUp = false;
  _distanceToTargetT = kPowerUpDistance;
  _heightOffsetT = kPowerUpHeight;
}

void CamFollow::CloserEffect() {
  _closeUp = true;
  _distanceToTargetT = kCloserDistance;
  _heightOffsetT = kCloserHeight;
}

void CamFollow::BossEffect() {
  _closeUp = false;
  _distanceToTargetT = _distanceToTargetB;
  _heightOffsetT = _heightOffsetB;
}

// Uses the framing being eased to, so choose the framing before calling this.
void CamFollow::SetPosition(const engine::Vec3& position) {
  GetObject().SetPosition(engine::Vec3(position.x + _distanceToTargetT, position.y + _heightOffsetT, position.z));
}

}  // namespace game
