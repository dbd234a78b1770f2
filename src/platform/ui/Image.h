// Image: a sprite (a PNG by resource path) or a flat colour filling the element's rect, with a
// horizontal fill amount for bars.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

#include <string>

namespace engine {

// The part of the rect an image covers and the texture coordinates at its two corners.
struct ImageQuad {
  UiRect rect;
  Vec2 uvAtMin{0, 1};  // texture coordinate at rect.min (images are stored top row first)
  Vec2 uvAtMax{1, 0};  // texture coordinate at rect.max
  bool operator==(const ImageQuad&) const = default;
};

class Image : public Component {
public:
  COMPONENT_TYPE(Image)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_sprite);
    FIELD(_color);
    FIELD(_fillAmount);
    FIELD(_fillOrigin);
    FIELD(_preserveAspect);
    FIELD(_raycastTarget);
  }

  // Which edge a partial fill starts from.
  enum FillOrigin : int {
    kFillFromLeft = 0,   // the bar grows rightwards
    kFillFromRight = 1,  // the bar grows leftwards
  };

  // The quad to draw in `rect` for a sprite of `spriteSize` pixels (zero for none): with
  // _preserveAspect the sprite is fitted and centred, then the fill cuts it horizontally.
  ImageQuad ComputeQuad(const UiRect& rect, Vec2 spriteSize) const;

  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string path) { _sprite = std::move(path); }
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
  int GetFillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

private:
  std::string _sprite;    // resource path of a PNG ("sprites/Heart"), empty for a flat colour
  Color _color;           // tint (multiplies the sprite)
  float _fillAmount = 1;  // 0..1 of the width shown
  int _fillOrigin = kFillFromLeft;
  bool _preserveAspect = false;  // fit the sprite inside the rect instead of stretching it
  bool _raycastTarget = false;   // takes pointers (a modal panel's backdrop); buttons always do
};

}  // namespace engine
