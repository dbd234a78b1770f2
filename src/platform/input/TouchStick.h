// The on-screen stick: a base circle and a knob dragged by one pointer, giving the two axes.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <optional>

namespace engine {

// An axis-aligned rectangle in screen space (y down).
struct ScreenRect {
  Vec2 _min{0, 0};
  Vec2 _max{0, 0};
  bool Contains(Vec2 p) const { return p.x >= _min.x && p.x < _max.x && p.y >= _min.y && p.y < _max.y; }
};

// Fixed: the stick stays at its rest place and is taken by a press on its base (within
// GrabScale × radius). Dynamic: a press anywhere in the stick's zone puts the base under the
// finger; on release it goes back to the rest place, where it is drawn as a hint.
// The knob follows the pointer up to the base's radius; the value is the knob's offset over the
// radius, raw (any dead zone is the game's).
class TouchStick {
public:
  static constexpr float GrabScale = 1.25f;  // a fixed stick forgives presses just outside its base
  static constexpr float KnobScale = 0.45f;  // the knob's drawn radius, relative to the base

  void SetLayout(Vec2 restCenter, float radius, const ScreenRect& zone);
  // Switching while the stick is held lets it go (the knob re-centres, the value is 0).
  void SetDynamic(bool dynamic);
  bool IsDynamic() const { return _dynamic; }

  // Whether a press at `point` would take the stick (ignores whether it is already held).
  bool Accepts(Vec2 point) const;
  // Takes the stick for `pointer`; false if it is held by another pointer or `point` is outside.
  bool Press(std::int64_t pointer, Vec2 point);
  void Move(std::int64_t pointer, Vec2 point);
  // True if `pointer` was holding the stick.
  bool Release(std::int64_t pointer);
  void ReleaseAll();

  bool IsHeld() const { return _pointer.has_value(); }
  Vec2 Center() const { return _center; }          // where the base is now
  Vec2 RestCenter() const { return _restCenter; }  // where the base sits when not held
  float Radius() const { return _radius; }
  float KnobRadius() const { return _radius * KnobScale; }
  Vec2 KnobOffset() const { return _knobOffset; }  // from Center(), screen space, length ≤ Radius()
  const ScreenRect& Zone() const { return _zone; }
  // x: left-right (-1 left), y: up-down (+1 up, screen y runs down); inside the unit disc.
  Vec2 Value() const;

private:
  void Follow(Vec2 point);

  Vec2 _restCenter{0, 0};                // base position when not held
  float _radius = 1;                     // base radius, screen pixels
  ScreenRect _zone;                      // where a dynamic stick may appear
  bool _dynamic = false;                 // dynamic or fixed variant
  Vec2 _center{0, 0};                    // base position now
  Vec2 _knobOffset{0, 0};                // knob position relative to _center
  std::optional<std::int64_t> _pointer;  // the pointer holding the stick
};

}  // namespace engine
