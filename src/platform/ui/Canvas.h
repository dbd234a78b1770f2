// Canvas: the root of a user-interface tree. It covers the whole window and scales its
// reference resolution to the window size, so content is authored once at 1920x1080.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas : public Component {
public:
  COMPONENT_TYPE(Canvas)
  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_referenceResolution);
    FIELD(_match);
    FIELD(_sortOrder);
  }

  static constexpr Vec2 kReferenceResolution{1920, 1080};

  // Window pixels per canvas unit for a window size: the width ratio and the height ratio
  // blended in log space by _match (0 follows the width, 1 the height).
  static float ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float match);
  // Times the player's interface size (UiScaling), when the app provides one.
  float ScaleFactor() const;

  // The layout of the canvas root: the whole window, in canvas units.
  UiLayout RootLayout() const;
  static UiLayout RootLayoutFor(Vec2 screenSize, float scaleFactor);

  // The window size the canvas lays out for; UiRenderer and UiInput set it each frame.
  void SetScreenSize(Vec2 windowPixels) { _screenSize = windowPixels; }
  Vec2 ScreenSize() const { return _screenSize; }

  int SortOrder() const { return _sortOrder; }
  void SetSortOrder(int order) { _sortOrder = order; }
  float Match() const { return _match; }
  void SetMatch(float match) { _match = Clamp01(match); }
  Vec2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vec2 resolution) { _referenceResolution = resolution; }

private:
  Vec2 _referenceResolution = kReferenceResolution;  // canvas units across the window
  float _match = 0.5f;                               // 0 match width, 1 match height
  int _sortOrder = 0;                                // higher canvases draw on top
  Vec2 _screenSize = kReferenceResolution;           // last window size in pixels (not authored)
};

}  // namespace engine
