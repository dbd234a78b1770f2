// CameraOrbit: circling a target.
#include "camera/CameraOrbit.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace game {

REGISTER_COMPONENT(CameraOrbit);

void CameraOrbit::OnLateUpdate() {
  engine::Object* aim = target.Get();
  if (!orbit || !aim) return;
  engine::Object& self = GetObject();
  const engine::Vec3 aimPosition = aim->Position();
  self.LookAt(aimPosition);
  // Needs the LookAt above first, since Forward must already point at the target; an offset of 0
  // makes the target itself the pivot.
  const engine::Vec3 pivot = aimPosition + self.Forward() * distanceOffset;
  const engine::Quat turn = glm::angleAxis(glm::radians(orbitSpeed * GetTime().DeltaTime()), engine::Vec3(0, 1, 0));
  const engine::Vec3 position = self.Position();
  self.SetPosition(pivot + turn * (position - pivot));
  // The same turn goes onto the rotation, so the view swings with the position and stays on the
  // pivot.
  self.SetRotation(turn * self.Rotation());
}

}  // namespace game
