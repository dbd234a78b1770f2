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
  if (!(size.x > 0 && size.y > 0)) return;
  ReleaseAll();
  _screenSize = size;
  float unit = std::min(size.x, size.y);
  for (size_t i = 0; i < _buttons.size(); ++i) {
    const ButtonPlace& place = ButtonPlaces[i];
    _buttons[i].SetLayout({size.x - place.fromRight * unit, size.y - place.fromBottom * unit}, ButtonRadius * unit);
  }
  ScreenRect zone{{0, 0}, {size.x * StickZoneWidth, size.y}};
  _stick.SetLayout({StickFromLeft * unit, size.y - StickFromBottom * unit}, StickRadius * unit, zone);
}

void OnScreenControls::SetMode(OnScreenControlsMode mode) {
  _mode = mode;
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
  if (touch) _touchSeen = true;
  if (PointerState* stale = Find(pointer)) PointerUp(stale->_id);  // a lost up event
  PointerState state{pointer, Owner::Buttons, -1};
  if (!IsVisible() || (_uiTakesPointer && _uiTakesPointer(pointer, position))) {
    state._owner = Owner::Ui;
  } else if (int button = ButtonAt(position); button >= 0) {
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
  if (state->_owner == Owner::Stick) _stick.Release(pointer);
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

OnScreenControls::PointerState* OnScreenControls::Find(std::int64_t pointer) {
  auto it = std::find_if(_pointers.begin(), _pointers.end(), [&](const PointerState& p) { return p._id == pointer; });
  return it == _pointers.end() ? nullptr : &*it;
}

int OnScreenControls::ButtonAt(Vec2 position) const {
  for (size_t i = 0; i < _buttons.size(); ++i) {
    if (_buttons[i].Contains(position)) return static_cast<int>(i);
  }
  return -1;
}

void OnScreenControls::MoveToButton(PointerState& state, int button) {
  if (state._button == button) return;
  if (state._button >= 0) _buttons[state._button].Release(state._id);
  state._button = button;
  if (button >= 0) _buttons[button].Press(state._id);
}

void OnScreenControls::SyncKeys() {
  std::array<bool, KeyCount> down{};
  for (const TouchButton& button : _buttons) down[KeyIndex(button.BoundKey())] |= button.IsPressed();
  for (int i = 0; i < KeyCount; ++i) _keys[i].Set(down[i]);
}

}  // namespace engine
