// An on-screen button: a circle in screen space that holds one key while a pointer is on it.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/Key.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class TouchButton {
public:
  TouchButton(Key key, std::string label) : _key(key), _label(std::move(label)) {}

  void SetLayout(Vec2 center, float radius) {
    _center = center;
    _radius = radius;
  }
  bool Contains(Vec2 point) const { return glm::length(point - _center) <= _radius; }

  // Several pointers may rest on one button; it is pressed while any of them does.
  void Press(std::int64_t pointer);
  void Release(std::int64_t pointer);
  void ReleaseAll() { _pointers.clear(); }

  Key BoundKey() const { return _key; }
  const std::string& Label() const { return _label; }
  Vec2 Center() const { return _center; }
  float Radius() const { return _radius; }
  bool IsPressed() const { return !_pointers.empty(); }

private:
  Key _key;                             // the key held while pressed
  std::string _label;                   // what the button does, for drawing
  Vec2 _center{0, 0};                   // screen space, y down
  float _radius = 1;                    // screen pixels
  std::vector<std::int64_t> _pointers;  // the pointers on the button now
};

}  // namespace engine
