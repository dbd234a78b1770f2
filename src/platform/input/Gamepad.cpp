// Gamepad buttons and sticks to game keys and axes.
#include "platform/input/Gamepad.h"

#include <algorithm>

namespace engine {

Vec2 Gamepad::ShapeStick(Vec2 raw) {
  float length = glm::length(raw);
  if (!(length > StickDeadZone)) return {0, 0};  // also a NaN from a broken report
  // A length of 0.575 becomes (0.575 - 0.15) / 0.85 = 0.5. Lengths above 1 count as 1, so the
  // result never exceeds full deflection.
  float shaped = (std::min(length, 1.0f) - StickDeadZone) / (1 - StickDeadZone);
  return raw * (shaped / length);
}

void Gamepad::SetButton(GamepadButton button, bool down, const InputBindings& bindings) {
  int index = static_cast<int>(button);
  // Input arriving after Disconnect is dropped; otherwise it could hold a key again and keep
  // IsSpent from coming true.
  if (!_connected || index >= GamepadButtonCount) return;
  _buttons[index] = down;
  SyncKeys(bindings);
}

void Gamepad::SetAxis(GamepadAxis axis, float value, const InputBindings& bindings) {
  int index = static_cast<int>(axis);
  if (!_connected || index >= GamepadAxisCount) return;
  _axes[index] = value;
  SyncKeys(bindings);
}

void Gamepad::Disconnect() {
  _connected = false;
  _buttons.fill(false);
  _axes.fill(0);
  // The latches are released but not discarded, so the game still sees the releases before IsSpent
  // lets the pad go.
  for (KeyLatch& latch : _keys) latch.Set(false);
}

bool Gamepad::IsDown(PadControl control) const {
  switch (control) {
    case PadControl::LeftTrigger:
      return _axes[static_cast<int>(GamepadAxis::LeftTrigger)] >= TriggerThreshold;
    case PadControl::RightTrigger:
      return _axes[static_cast<int>(GamepadAxis::RightTrigger)] >= TriggerThreshold;
    default:
      // The value indexes _buttons directly, so the non-trigger controls must keep the same
      // numbering as GamepadButton.
      return _buttons[static_cast<int>(control)];
  }
}

void Gamepad::Advance() {
  for (KeyLatch& latch : _keys) latch.Advance();
}

bool Gamepad::IsSpent() const {
  return !_connected && std::all_of(_keys.begin(), _keys.end(), [](const KeyLatch& l) { return l.Idle(); });
}

AxisValues Gamepad::Axes() const {
  Vec2 stick = ShapeStick({_axes[static_cast<int>(GamepadAxis::LeftX)], _axes[static_cast<int>(GamepadAxis::LeftY)]});
  AxisValues axes;
  axes.Set(Axis::LeftRight, stick.x);
  axes.Set(Axis::UpDown, -stick.y);  // the device reports up as negative
  // The d-pad follows the frame state of its arrow keys, like the keyboard's arrows.
  AxisValues pad;
  // Opposite directions held together cancel to 0.
  pad.Set(Axis::LeftRight, static_cast<float>(Held(Key::RightArrow)) - static_cast<float>(Held(Key::LeftArrow)));
  pad.Set(Axis::UpDown, static_cast<float>(Held(Key::UpArrow)) - static_cast<float>(Held(Key::DownArrow)));
  // The stronger source wins per axis: a stick at 0.4 with the right arrow held gives 1, not 1.4.
  axes.Combine(pad);
  return axes;
}

// Works every key out again from the whole device state instead of the one change, so a key bound
// to both a shoulder and a trigger stays held until both are up.
void Gamepad::SyncKeys(const InputBindings& bindings) {
  for (int i = 0; i < KeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    bool held = false;
    // A key that cannot be rebound follows Start and Back whatever the bindings say.
    if (!IsBindable(key)) {
      held = _buttons[static_cast<int>(GamepadButton::Start)] || _buttons[static_cast<int>(GamepadButton::Back)];
    } else {
      for (int slot = 0; slot < InputBindings::Slots; ++slot)
        if (auto control = bindings.PadAt(key, slot); control && IsDown(*control)) held = true;
    }
    _keys[i].Set(held);
  }
}

}  // namespace engine
