// RectTransform: where a user-interface element sits inside its parent's rect — anchors,
// pivot, anchored position and size delta, in canvas units.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class RectTransform : public Component {
public:
  COMPONENT_TYPE(RectTransform)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_anchorMin);
    FIELD(_anchorMax);
    FIELD(_pivot);
    FIELD(_anchoredPosition);
    FIELD(_sizeDelta);
  }

  // The element's layout inside its parent's layout. The anchors pick points of the parent
  // rect (0..1 each axis); the rect spans them plus _sizeDelta; the pivot lands
  // _anchoredPosition away from the anchors' reference point (their span lerped by the pivot).
  // The object's local scale (x, y) scales the element and its children about the pivot.
  UiLayout ComputeLayout(const UiLayout& parent) const;
  // The layout through the parents up to the nearest Canvas (objects without a RectTransform
  // pass their parent's rect on); without a canvas the root is a 1920x1080 screen.
  UiLayout ComputeLayout() const;
  // The element's rect in window pixels (bottom-left origin, y up).
  UiRect ComputeRect() const { return ComputeLayout().Screen(); }

  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 Pivot() const { return _pivot; }
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
  }
  void SetPivot(Vec2 pivot) { _pivot = pivot; }
  void SetAnchoredPosition(Vec2 position) { _anchoredPosition = position; }
  void SetSizeDelta(Vec2 sizeDelta) { _sizeDelta = sizeDelta; }
  // Everything at once, for code that builds menus.
  void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

private:
  Vec2 _anchorMin{0.5f};      // parent-rect point of the lower-left anchor
  Vec2 _anchorMax{0.5f};      // parent-rect point of the upper-right anchor
  Vec2 _pivot{0.5f};          // point of the own rect that the position places
  Vec2 _anchoredPosition{0};  // pivot offset from the anchors' reference point
  Vec2 _sizeDelta{100, 100};  // size added to the anchors' span
};

}  // namespace engine
