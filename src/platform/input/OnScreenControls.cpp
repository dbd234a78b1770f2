// Layout and pointer routing of the on-screen controls.
#include "platform/input/OnScreenControls.h"

#include <algorithm>

namespace engine {

namespace {

// Button placement in units of the screen's shorter side, from the bottom-right corner:
// a bottom row of punch, kick and jump (the rightmost, under the thumb's rest), and above it
// guard, grab and power.
struct ButtonPlace {
  Key key;
  const char* label;
  float fromRight;
  float fromBottom;
};
// The order is shared: row i describes _buttons[i] and _layout.buttons[i], and is control i + 1
// while editing, so moving a row also moves the player's stored placements to other buttons.
constexpr ButtonPlace ButtonPlaces[] = {
    {Key::Z, "Punch", 0.49f, 0.13f}, {Key::X, "Kick", 0.31f, 0.13f}, {Key::Space, "Jump", 0.13f, 0.13f},
    {Key::V, "Guard", 0.49f, 0.31f}, {Key::C, "Grab", 0.31f, 0.31f}, {Key::P, "Power", 0.13f, 0.31f},
};
constexpr float ButtonRadius = 0.075f;  // leaves a gap between neighbours 0.18 apart
constexpr float StickRadius = 0.13f;
constexpr float StickFromLeft = 0.24f;
constexpr float StickFromBottom = 0.24f;
constexpr float StickZoneWidth = 0.5f;  // of the screen's width: the dynamic stick's zone

}  // namespace

OnScreenControls::OnScreenControls() {
  for (const ButtonPlace& place : ButtonPlaces) _buttons.emplace_back(place.key, place.label);
  SetScreenSize(_screenSize);
}

void OnScreenControls::SetScreenSize(Vec2 size) {
  // Written as a negated test so that NaN sizes are turned away too. CurrentPlacement divides by
  // the stored size, which therefore has to stay above zero.
  if (!(size.x > 0 && size.y > 0)) return;
  ReleaseAll();
  _screenSize = size;
  // With 1280 x 720 the unit is 720, so Jump lands at (1280 - 93.6, 720 - 93.6) with a radius of
  // 54. A player's placement is instead a fraction of each screen side, and its scale multiplies
  // the default radius.
  float unit = std::min(size.x, size.y);
  for (size_t i = 0; i < _buttons.size(); ++i) {
    const ButtonPlace& place = ButtonPlaces[i];
    if (i < _layout.buttons.size() && _layout.buttons[i])
      _buttons[i].SetLayout(_layout.buttons[i]->at * size, ButtonRadius * unit * _layout.buttons[i]->scale);
    else
      _buttons[i].SetLayout({size.x - place.fromRight * unit, size.y - place.fromBottom * unit}, ButtonRadius * unit);
  }
  ScreenRect zone{{0, 0}, {size.x * StickZoneWidth, size.y}};
  if (_layout.stick)
    _stick.SetLayout(_layout.stick->at * size, StickRadius * unit * _layout.stick->scale, zone);
  else
    _stick.SetLayout({StickFromLeft * unit, size.y - StickFromBottom * unit}, StickRadius * unit, zone);
}

void OnScreenControls::SetTouchLayout(const TouchLayout& layout) {
  _layout = layout;
  SetScreenSize(_screenSize);
}

// Letting go first keeps a button held on entry from staying pressed, and a pointer already down
// from acting under the other mode's rules.
void OnScreenControls::SetEditing(bool editing) {
  ReleaseAll();
  _editing = editing;
  _dragged = -1;
  _selected = -1;
}

// Control 0 is the stick and 1 upwards are the buttons; callers rule out -1 first. A control the
// player has not placed reports where the default layout put it, at scale 1.
TouchPlacement OnScreenControls::CurrentPlacement(int control) const {
  if (control == 0) return _layout.stick.value_or(TouchPlacement{_stick.RestCenter() / _screenSize, 1});
  const auto& placed = _layout.buttons[static_cast<std::size_t>(control - 1)];
  return placed.value_or(TouchPlacement{_buttons[static_cast<std::size_t>(control - 1)].Center() / _screenSize, 1});
}

// Stores the placement and lays out just this one control. Going through SetScreenSize would
// release every pointer, and so end the drag that PointerMove is carrying out.
void OnScreenControls::Place(int control, const TouchPlacement& placement) {
  TouchPlacement p{glm::clamp(placement.at, Vec2(0), Vec2(1)),
                   std::clamp(placement.scale, TouchLayout::MinScale, TouchLayout::MaxScale)};
  if (control == 0)
    _layout.stick = p;
  else if (control >= 1 && control <= TouchLayout::ButtonCount)
    _layout.buttons[static_cast<std::size_t>(control - 1)] = p;
  const Vec2 size = _screenSize;
  float unit = std::min(size.x, size.y);
  ScreenRect zone{{0, 0}, {size.x * StickZoneWidth, size.y}};
  if (control == 0)
    _stick.SetLayout(p.at * size, StickRadius * unit * p.scale, zone);
  else
    _buttons[static_cast<std::size_t>(control - 1)].SetLayout(p.at * size, ButtonRadius * unit * p.scale);
}

void OnScreenControls::ScaleSelected(float factor) {
  if (_selected < 0) return;
  TouchPlacement p = CurrentPlacement(_selected);
  // Factors build up over calls, and Place clamps the result to the allowed scales. Resizing a
  // control still at its default also stores its present position as the player's.
  p.scale *= factor;
  Place(_selected, p);
}

void OnScreenControls::SetMode(OnScreenControlsMode mode) {
  _mode = mode;
  // Forgotten pointers stay ignored even if the controls are shown again before they lift, because
  // PointerMove finds no entry for them.
  if (!IsVisible()) ReleaseAll();
}

bool OnScreenControls::IsVisible() const {
  switch (_mode) {
    case OnScreenControlsMode::Automatic:
      return _touchSeen;
    case OnScreenControlsMode::Shown:
      return true;
    case OnScreenControlsMode::Hidden:
      return false;
  }
  return false;
}

void OnScreenControls::SetUiTest(std::function<bool(std::int64_t pointer, Vec2 position)> uiTakesPointer) {
  _uiTakesPointer = std::move(uiTakesPointer);
}

void OnScreenControls::PointerDown(std::int64_t pointer, Vec2 position, bool touch) {
  // Noted before the visibility test, so in Automatic mode the very first touch can already press
  // a control.
  if (touch) _touchSeen = true;
  if (PointerState* stale = Find(pointer)) PointerUp(stale->_id);  // a lost up event
  PointerState state{pointer, Owner::Buttons, -1};
  // While the controls are hidden the UI test is not called. The pointer is still recorded, as Ui,
  // so that its later moves do nothing.
  if (!IsVisible() || (_uiTakesPointer && _uiTakesPointer(pointer, position))) {
    state._owner = Owner::Ui;
  } else if (_editing) {
    state._owner = Owner::Edit;
    // ButtonAt gives -1 or an index, so 0 here means no button was hit. The next lines keep 0 for
    // a press within 1.25 stick radii of the rest centre and turn it into -1 elsewhere; a button
    // overlapping the stick wins.
    int control = ButtonAt(position) + 1;
    if (control == 0 && glm::length(position - _stick.RestCenter()) <= _stick.Radius() * 1.25f) control = 0;
    else if (control == 0) control = -1;
    // One drag at a time: a second finger is tracked, but neither moves nor selects a control.
    if (control >= 0 && _dragged < 0) {
      _dragged = control;
      _dragPointer = pointer;
      _selected = control;
    }
    _pointers.push_back(state);
    return;
  } else if (int button = ButtonAt(position); button >= 0) {
    // This fills in state._button, so it has to run before the state is copied into _pointers
    // below.
    MoveToButton(state, button);
  } else if (_stick.Press(pointer, position)) {
    state._owner = Owner::Stick;
  }
  _pointers.push_back(state);
  SyncKeys();
}

void OnScreenControls::PointerMove(std::int64_t pointer, Vec2 position) {
  PointerState* state = Find(pointer);
  if (!state) return;
  switch (state->_owner) {
    case Owner::Ui:
      return;
    case Owner::Edit:
      if (_dragged >= 0 && _dragPointer == pointer) {
        TouchPlacement p = CurrentPlacement(_dragged);
        // The control's centre jumps to the pointer, as no grab offset is kept; Place holds it
        // within the screen.
        p.at = position / _screenSize;
        Place(_dragged, p);
      }
      return;
    case Owner::Stick:
      _stick.Move(pointer, position);
      return;
    case Owner::Buttons:
      MoveToButton(*state, ButtonAt(position));
      SyncKeys();
      return;
  }
}

void OnScreenControls::PointerUp(std::int64_t pointer) {
  PointerState* state = Find(pointer);
  if (!state) return;
  // The selection outlives the drag, so ScaleSelected can still resize the control after the
  // finger lifts.
  if (state->_owner == Owner::Edit && _dragPointer == pointer) _dragged = -1;
  if (state->_owner == Owner::Stick) _stick.Release(pointer);
  // Must precede the erase, since state points into _pointers. For pointers that never held a
  // button it does nothing.
  MoveToButton(*state, -1);
  std::erase_if(_pointers, [&](const PointerState& p) { return p._id == pointer; });
  SyncKeys();
}

void OnScreenControls::ReleaseAll() {
  _pointers.clear();
  _stick.ReleaseAll();
  for (TouchButton& button : _buttons) button.ReleaseAll();
  SyncKeys();
}

void OnScreenControls::Advance() {
  for (KeyLatch& latch : _keys) latch.Advance();
}

AxisValues OnScreenControls::Axes() const {
  Vec2 value = _stick.Value();
  AxisValues axes;
  axes.Set(Axis::LeftRight, value.x);
  axes.Set(Axis::UpDown, value.y);
  return axes;
}

// The result points into _pointers, so adding or erasing an entry makes it invalid.
OnScreenControls::PointerState* OnScreenControls::Find(std::int64_t pointer) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const PointerState& p) { return p._id == pointer; });
  return it == _pointers.end() ? nullptr : &*it;
}

// Where buttons overlap, as they can once the player moves them, the earlier row of ButtonPlaces
// wins.
int OnScreenControls::ButtonAt(Vec2 position) const {
  for (size_t i = 0; i < _buttons.size(); ++i) {
    if (_buttons[i].Contains(position)) return static_cast<int>(i);
  }
  return -1;
}

void OnScreenControls::MoveToButton(PointerState& state, int button) {
  // A finger moving within one button must not press it again.
  if (state._button == button) return;
  if (state._button >= 0) _buttons[state._button].Release(state._id);
  state._button = button;
  if (button >= 0) _buttons[button].Press(state._id);
}

void OnScreenControls::SyncKeys() {
  std::array<bool, KeyCount> down{};
  // The |= keeps a key down while any button bound to it is pressed. Keys without a button are
  // reported up, and the latches ignore states that have not changed, so this can run after every
  // pointer event.
  for (const TouchButton& button : _buttons) down[KeyIndex(button.BoundKey())] |= button.IsPressed();
  for (int i = 0; i < KeyCount; ++i) _keys[i].Set(down[i]);
}

}  // namespace engine
