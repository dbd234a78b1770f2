// The camera's lens fitted to the fighters in the picture.
#include "camera/FightFraming.h"

#include "camera/CamFollow.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(FightFraming);

namespace {

float Degrees(float radians) { return radians * 180 / 3.14159265f; }
float Radians(float degrees) { return degrees * 3.14159265f / 180; }

// Degrees below the horizontal at which the eye sees `point` (negative: above).
float AngleBelow(const engine::Vec3& eye, const engine::Vec3& point) {
  const float across = std::hypot(eye.x - point.x, eye.z - point.z);
  return Degrees(std::atan2(eye.y - point.y, std::max(across, 0.1f)));
}

bool IsFighter(const engine::Object& o) {
  return (o.Layer() == engine::Layers::Player || o.Layer() == engine::Layers::Enemy) && o.ActiveInHierarchy() &&
         !o.IsPendingRemoval() && o.GetComponent<engine::Rigidbody>();
}

}  // namespace

FightFraming::Lens FightFraming::Fit(const engine::Vec3& eye, const engine::Vec3& target,
                                     const std::vector<engine::Vec3>& feet, float aspect) const {
  float below = AngleBelow(eye, target - engine::Vec3(0, _footMargin, 0));
  float above = AngleBelow(eye, target + engine::Vec3(0, _headroom, 0));
  for (const engine::Vec3& f : feet) {
    below = std::max(below, AngleBelow(eye, f - engine::Vec3(0, _footMargin, 0)));
    above = std::min(above, AngleBelow(eye, f + engine::Vec3(0, _headroom, 0)));
  }
  // Enough street across: the narrowest field of view that still shows the width asked for.
  const float width = _closeUp ? _closeUpViewWidth : _minViewWidth;
  const float depth = std::max(std::hypot(eye.x - target.x, eye.z - target.z), 0.1f);
  const float wide = Degrees(2 * std::atan(std::tan(std::atan(width * 0.5f / depth)) / std::max(aspect, 0.1f)));
  const float least = std::clamp(wide, _minFieldOfView, _maxFieldOfView);
  Lens lens;
  const float needed = below - above;
  lens.fieldOfView = std::clamp(needed, least, _maxFieldOfView);
  // Room to spare goes mostly above the fighters (the buildings and the display), a third of
  // it below their feet; when the fighters need more than the widest lens, their feet win.
  const float spare = std::max(lens.fieldOfView - needed, 0.0f);
  lens.pitch = below + spare / 3 - lens.fieldOfView * 0.5f;
  return lens;
}

void FightFraming::OnLateUpdate() {
  engine::Camera* camera = GetObject().GetComponent<engine::Camera>();
  engine::Object* rig = GetObject().Parent();
  CamFollow* follow = rig ? rig->GetComponent<CamFollow>() : nullptr;
  engine::Object* target = follow ? follow->_target.Get() : nullptr;
  if (!camera || !target) return;
  _closeUp = follow->_closeUp;
  const engine::Vec3 eye = rig->Position();
  // The rig's own view angle: how far below the horizontal it looks.
  const engine::Vec3 forward = rig->Rotation() * engine::Vec3(0, 0, 1);
  const float rigPitch = Degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
  // The fighters in or near the picture along the street.
  const float halfWidth = std::tan(Radians(camera->_fieldOfView * 0.5f)) * camera->Aspect();
  std::vector<engine::Vec3> feet;
  // Fighters are bodies: the scene's list of bodies, not every object of the street.
  const engine::Object* previous = nullptr;
  for (const engine::Rigidbody* body : GetScene().FindComponents<engine::Rigidbody>()) {
    const engine::Object* o = &body->GetObject();
    if (o == previous || !IsFighter(*o)) continue;
    previous = o;
    const engine::Vec3 p = o->Position();
    const float depth = std::abs(eye.x - p.x);
    if (std::abs(p.z - eye.z) <= depth * halfWidth + 1.5f) feet.push_back(p);
  }
  const Lens lens = Fit(eye, target->Position(), feet, camera->Aspect());
  const float k = _fitted ? std::clamp(_rate * GetTime().DeltaTime(), 0.0f, 1.0f) : 1.0f;
  _fitted = true;
  const float currentTilt = engine::EulerDegreesFromQuat(GetObject().LocalRotation()).x;
  const float tilt = (currentTilt > 180 ? currentTilt - 360 : currentTilt);
  camera->_fieldOfView += (lens.fieldOfView - camera->_fieldOfView) * k;
  GetObject().SetLocalEulerAngles(engine::Vec3(tilt + (lens.pitch - rigPitch - tilt) * k, 0, 0));
}

}  // namespace game
