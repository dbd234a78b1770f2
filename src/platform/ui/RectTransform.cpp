// Rect layout of user-interface elements.
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"

#include <vector>

namespace engine {

REGISTER_COMPONENT(RectTransform);

void RectTransform::Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
  _anchorMin = anchorMin;
  _anchorMax = anchorMax;
  _pivot = pivot;
  _anchoredPosition = anchoredPosition;
  _sizeDelta = sizeDelta;
}

UiLayout RectTransform::ComputeLayout(const UiLayout& parent) const {
  Vec2 parentSize = parent.local.Size();
  Vec2 anchorLow = parent.local.min + _anchorMin * parentSize;
  Vec2 anchorHigh = parent.local.min + _anchorMax * parentSize;
  // With anchors 0 and 1 in a 1920-wide parent, a delta of -40 gives a width of 1880; with equal
  // anchors the delta is the size itself.
  Vec2 size = (anchorHigh - anchorLow) + _sizeDelta;
  Vec2 pivotPos = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;

  UiLayout layout;
  layout.local.min = pivotPos - size * _pivot;
  layout.local.max = layout.local.min + size;
  // Scaling about the pivot: screen = parent(pivot + (p - pivot) * s).
  Vec2 s(GetObject().LocalScale().x, GetObject().LocalScale().y);
  layout.scale = parent.scale * s;
  // This offset keeps the pivot still under scaling: with parent scale 1 and offset 0, a pivot at
  // 100 and s = 2 give -100, and 100 * 2 - 100 is 100 again.
  layout.offset = parent.offset + parent.scale * pivotPos * (Vec2(1) - s);
  layout.pivotPoint = parent.ToScreen(pivotPos);
  return layout;
}

UiLayout RectTransform::ComputeLayout() const {
  std::vector<const RectTransform*> chain;
  const Canvas* canvas = nullptr;
  for (const Object* o = &GetObject(); o; o = o->Parent()) {
    // Tested before the RectTransform, so one on the canvas object itself adds nothing to the
    // chain.
    if ((canvas = o->GetComponent<Canvas>())) break;
    if (auto* rect = o->GetComponent<RectTransform>()) chain.push_back(rect);
  }
  UiLayout layout = canvas ? canvas->RootLayout() : Canvas::RootLayoutFor(Canvas::kReferenceResolution, 1.0f);
  // The chain was gathered from the element upwards; it is walked backwards because each layout
  // needs its parent's result first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) layout = (*it)->ComputeLayout(layout);
  return layout;
}

}  // namespace engine
