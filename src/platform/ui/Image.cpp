// Image quad computation: aspect fitting and horizontal fill.
#include "platform/ui/Image.h"

#include "platform/core/ComponentRegistry.h"

#include <algorithm>

namespace engine {

REGISTER_COMPONENT(Image);

ImageQuad Image::ComputeQuad(const UiRect& rect, Vec2 spriteSize) const {
  ImageQuad quad;
  quad.rect = rect;
  if (_preserveAspect && spriteSize.x > 0 && spriteSize.y > 0 && rect.Width() > 0 && rect.Height() > 0) {
    // The smaller ratio keeps both sides inside: a 100x50 sprite in a 200x200 rect gets min(2, 4)
    // = 2, so 200x100, centred.
    float fit = std::min(rect.Width() / spriteSize.x, rect.Height() / spriteSize.y);
    Vec2 size = spriteSize * fit;
    quad.rect.min = rect.Center() - size * 0.5f;
    quad.rect.max = quad.rect.min + size;
  }
  float fill = Clamp01(_fillAmount);
  float width = quad.rect.Width();
  // Rect and texture are cut by the same share, so the sprite is cropped, not squeezed. A 0.25
  // fill from the right starts at u 0.75; other origin values fill from the left.
  if (_fillOrigin == kFillFromRight) {
    quad.rect.min.x = quad.rect.max.x - width * fill;
    quad.uvAtMin.x = 1 - fill;
  } else {
    quad.rect.max.x = quad.rect.min.x + width * fill;
    quad.uvAtMax.x = fill;
  }
  return quad;
}

}  // namespace engine
