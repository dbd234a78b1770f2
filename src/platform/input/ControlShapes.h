// Simple shapes for drawing the on-screen controls: coloured triangles in screen space, for the
// UI module to draw (this module draws nothing itself).
#pragma once

#include "platform/core/Math.h"
#include "platform/input/OnScreenControls.h"

#include <vector>

namespace engine {

struct ShapeVertex {
  Vec2 _position;  // screen pixels, y down
  Color _color;
};

struct ControlShapeStyle {
  Color _stickBase{1, 1, 1, 0.18f};     // the stick's base disc
  Color _stickKnob{1, 1, 1, 0.45f};     // the knob, at rest
  Color _stickKnobHeld{1, 1, 1, 0.7f};  // the knob while a finger drags it
  Color _button{1, 1, 1, 0.25f};
  Color _buttonPressed{1, 0.75f, 0.2f, 0.6f};
  int _segments = 32;  // triangles per disc
};

// A triangle list (three vertices per triangle): the stick's base, then its knob, then the
// buttons in OnScreenControls::Buttons() order. Empty while the controls are hidden.
std::vector<ShapeVertex> BuildControlShapes(const OnScreenControls& controls, const ControlShapeStyle& style = {});

// Appends a disc of `segments` triangles around `center`.
void AppendDisc(std::vector<ShapeVertex>& out, Vec2 center, float radius, Color color, int segments);

}  // namespace engine
