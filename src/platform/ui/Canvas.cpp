// Canvas scaling to the window.
#include "platform/ui/Canvas.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiScaling.h"

#include "platform/core/ComponentRegistry.h"

#include <cmath>

namespace engine {

REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float match) {
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending the logarithms keeps a window twice as wide and half as tall at scale 1 for
  // match 0.5, which a plain average would not.
  float logWidth = std::log2(screenSize.x / referenceResolution.x);
  float logHeight = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

UiLayout Canvas::RootLayoutFor(Vec2 screenSize, float scaleFactor) {
  UiLayout layout;
  layout.scale = Vec2(scaleFactor);
  layout.local = {Vec2(0), screenSize / scaleFactor};
  layout.pivotPoint = screenSize * 0.5f;
  return layout;
}

float Canvas::ScaleFactor() const {
  const float factor = ScaleFactorFor(_screenSize, _referenceResolution, _match);
  const UiScaling* scaling = GetRuntime().Service<UiScaling>();
  return scaling && scaling->uiScale > 0 ? factor * scaling->uiScale : factor;
}

UiLayout Canvas::RootLayout() const { return RootLayoutFor(_screenSize, ScaleFactor()); }

}  // namespace engine
