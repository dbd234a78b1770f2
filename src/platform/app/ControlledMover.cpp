/*
 * Turns the two keyboard axes into a walk each frame: through the Rigidbody's velocity when the
 * object has one, otherwise by moving the object directly.
 */
#include "platform/app/ControlledMover.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

REGISTER_COMPONENT(ControlledMover);

void ControlledMover::OnUpdate() {
  const VirtualControls* controls = GetRuntime().Service<VirtualControls>();
  if (!controls) return;
  // Left-right runs along the street (z), up-down across it (x, away from the camera).
  const Vec3 walk(-controls->GetAxis("Keyboard Up-Down"), 0, controls->GetAxis("Keyboard Left-Right"));
  if (auto* body = GetObject().GetComponent<Rigidbody>()) {
    // Starting from the current velocity keeps the vertical part, so walking does not cancel a
    // fall.
    Vec3 v = body->Velocity();
    v.x = walk.x * _speed;
    v.z = walk.z * _speed;
    if (controls->GetKeyDown(Key::Space) && std::abs(v.y) < 0.05f) v.y = _hopSpeed;
    body->SetVelocity(v);
  } else {
    // Scaled by frame time: speed 4 over 0.05 s moves 0.2 units.
    GetObject().Translate(walk * _speed * GetTime().DeltaTime());
  }
}

}  // namespace engine
