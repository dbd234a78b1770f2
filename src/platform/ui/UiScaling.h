// UiScaling: the player's interface size and text size, on top of each canvas's own scaling. A
// service the app provides (Runtime::Service<UiScaling>()); without it both are 1.
#pragma once

namespace engine {

struct UiScaling {
  float uiScale = 1;    // multiplies every canvas's scale factor: everything grows about its anchors
  float textScale = 1;  // multiplies every text's size on top (labels grow within their rects)
};

}  // namespace engine
