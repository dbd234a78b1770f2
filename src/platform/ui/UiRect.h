// Rectangles of the user interface. Layout works in window pixels with the origin at the
// bottom-left corner and y up; UiInput converts window events (y down) into this space.
#pragma once

#include "platform/core/Math.h"

namespace engine {

struct UiRect {
  Vec2 min{0};  // bottom-left corner
  Vec2 max{0};  // top-right corner

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool operator==(const UiRect&) const = default;
};

// Where an element sits: its rect in layout units (canvas units, before its own and its
// parents' scale) and the mapping from layout units to window pixels. Children lay out inside
// `local` and inherit the mapping.
struct UiLayout {
  UiRect local;        // the element's rect in layout units
  Vec2 offset{0};      // window pixel position of layout point (0, 0)
  Vec2 scale{1};       // window pixels per layout unit
  Vec2 pivotPoint{0};  // the element's pivot in window pixels (texts rotate about it)

  Vec2 ToScreen(Vec2 p) const { return offset + p * scale; }
  UiRect Screen() const { return {ToScreen(local.min), ToScreen(local.max)}; }
};

}  // namespace engine
