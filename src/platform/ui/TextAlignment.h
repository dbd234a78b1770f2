// Where a text sits inside its rect, and the authored names for it ("MiddleCenter").
#pragma once

#include <optional>
#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

struct TextAlignment {
  HorizontalAlign horizontal = HorizontalAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool operator==(const TextAlignment&) const = default;

  // "UpperLeft", "MiddleCenter", "LowerRight" and so on; "Top"/"Bottom" work for
  // "Upper"/"Lower". Empty when the name is not one of them.
  static std::optional<TextAlignment> Parse(const std::string& name);
};

}  // namespace engine
