// Discs for the on-screen stick and buttons.
#include "platform/input/ControlShapes.h"

#include <cmath>
#include <numbers>

namespace engine {

// Each triangle joins the centre to two neighbouring rim points, so a call adds 3 * segments
// vertices after whatever out already holds.
void AppendDisc(std::vector<ShapeVertex>& out, Vec2 center, float radius, Color color, int segments) {
  // Fewer than three segments enclose no area, and zero would divide by zero in rim.
  if (segments < 3) segments = 3;
  auto rim = [&](int i) {
    float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return center + radius * Vec2{std::cos(angle), std::sin(angle)};
  };
  for (int i = 0; i < segments; ++i) {
    out.push_back({center, color});
    out.push_back({rim(i), color});
    // In the last triangle i + 1 equals segments, a full turn, which closes the disc at its first
    // rim point.
    out.push_back({rim(i + 1), color});
  }
}

std::vector<ShapeVertex> BuildControlShapes(const OnScreenControls& controls, const ControlShapeStyle& style) {
  std::vector<ShapeVertex> out;
  if (!controls.IsVisible()) return out;
  const TouchStick& stick = controls.Stick();
  // Two discs for the stick and one per button: 32 segments and 5 buttons need 96 * 7 = 672
  // vertices.
  out.reserve(static_cast<size_t>(3 * style._segments) * (2 + controls.Buttons().size()));
  AppendDisc(out, stick.Center(), stick.Radius(), style._stickBase, style._segments);
  AppendDisc(out, stick.Center() + stick.KnobOffset(), stick.KnobRadius(),
             stick.IsHeld() ? style._stickKnobHeld : style._stickKnob, style._segments);
  for (const TouchButton& button : controls.Buttons()) {
    AppendDisc(out, button.Center(), button.Radius(), button.IsPressed() ? style._buttonPressed : style._button,
               style._segments);
  }
  return out;
}

}  // namespace engine
