// The on-screen stick's press, drag and release.
#include "platform/input/TouchStick.h"

namespace engine {

void TouchStick::SetLayout(Vec2 restCenter, float radius, const ScreenRect& zone) {
  // Any hold ends first, as its knob offset was measured against the old centre and radius.
  ReleaseAll();
  _restCenter = restCenter;
  _center = restCenter;
  // Value divides by the radius, so it must never be zero.
  _radius = radius > 0 ? radius : 1;
  _zone = zone;
}

void TouchStick::SetDynamic(bool dynamic) {
  if (dynamic == _dynamic) return;
  ReleaseAll();
  _dynamic = dynamic;
}

bool TouchStick::Accepts(Vec2 point) const {
  if (_dynamic) return _zone.Contains(point);
  return glm::length(point - _restCenter) <= _radius * GrabScale;
}

bool TouchStick::Press(std::int64_t pointer, Vec2 point) {
  if (_pointer || !Accepts(point)) return false;
  _pointer = pointer;
  _center = _dynamic ? point : _restCenter;
  // A fixed stick pressed off its centre is deflected at once; a dynamic one starts at zero.
  Follow(point);
  return true;
}

void TouchStick::Move(std::int64_t pointer, Vec2 point) {
  if (_pointer == pointer) Follow(point);
}

bool TouchStick::Release(std::int64_t pointer) {
  if (_pointer != pointer) return false;
  ReleaseAll();
  return true;
}

void TouchStick::ReleaseAll() {
  _pointer.reset();
  _center = _restCenter;
  _knobOffset = {0, 0};
}

Vec2 TouchStick::Value() const {
  Vec2 v = _knobOffset / _radius;
  return {v.x, -v.y};
}

void TouchStick::Follow(Vec2 point) {
  Vec2 offset = point - _center;
  float length = glm::length(offset);
  // Shortens the offset but keeps its direction: with radius 50, (60, 80) has length 100 and
  // becomes (30, 40).
  _knobOffset = length > _radius ? offset * (_radius / length) : offset;
}

}  // namespace engine
