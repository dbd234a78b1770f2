// TouchLayout: where the player put the on-screen stick and buttons and how big they made them.
// A control the player never moved keeps its default place (OnScreenControls). Positions are
// shares of the screen (0..1 across, 0..1 down), so a layout fits any screen size.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace engine {

struct TouchPlacement {
  Vec2 at{0.5f, 0.5f};  // the control's centre as a share of the screen's width and height
  float scale = 1;      // times the default size
  bool operator==(const TouchPlacement&) const = default;
};

struct TouchLayout {
  static constexpr int ButtonCount = 6;   // punch, kick, jump, guard, grab, power
  static constexpr float MinScale = 0.6f;
  static constexpr float MaxScale = 1.6f;

  std::optional<TouchPlacement> stick;
  std::array<std::optional<TouchPlacement>, ButtonCount> buttons;

  bool IsDefault() const { return !stick && std::none_of(buttons.begin(), buttons.end(), [](const auto& b) { return b.has_value(); }); }
  // JSON text for the preferences; reading brings every value back into range and ignores what
  // it cannot read (a damaged text is the default layout).
  std::string ToText() const;
  static TouchLayout FromText(const std::string& text);
  bool operator==(const TouchLayout&) const = default;
};

}  // namespace engine
