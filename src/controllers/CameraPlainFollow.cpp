// CameraPlainFollow: sliding the camera along the street after its target.
#include "controllers/CameraPlainFollow.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace game {

// Moves only the camera's z toward the target's z plus an offset: at once on start, then by easing
// in each late update.
REGISTER_COMPONENT(CameraPlainFollow);

void CameraPlainFollow::OnStart() {
  if (!_target) return;
  engine::Vec3 position = GetObject().Position();
  position.z = _target->Position().z + _zOffset;
  GetObject().SetPosition(position);
}

void CameraPlainFollow::OnLateUpdate() {
  if (!_target) return;
  engine::Vec3 position = GetObject().Position();
  const float goal = _target->Position().z + _zOffset;
  // At rate 6 and 1/60 s a frame closes 0.1 of the gap; the clamp keeps a long frame from
  // overshooting.
  position.z = engine::Lerp(position.z, goal, engine::Clamp01(_followRate * GetTime().DeltaTime()));
  GetObject().SetPosition(position);
}

}  // namespace game
