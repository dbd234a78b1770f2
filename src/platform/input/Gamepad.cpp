// Gamepad buttons and sticks to game keys and axes.
#include "platform/input/Gamepad.h"

#include <algorithm>

namespace engine {

std::optional<Key> Gamepad::KeyForButton(GamepadButton button) {
  switch (button) {
    case GamepadButton::X:
      return Key::Z;
    case GamepadButton::Y:
      return Key::X;
    case GamepadButton::B:
      return Key::C;
    case GamepadButton::A:
      return Key::Space;
    case GamepadButton::LeftShoulder:
      return Key::V;
    case GamepadButton::RightShoulder:
      return Key::P;
    case GamepadButton::Start:
    case GamepadButton::Back:
      return Key::Escape;
    case GamepadButton::DpadUp:
      return Key::UpArrow;
    case GamepadButton::DpadDown:
      return Key::DownArrow;
    case GamepadButton::DpadLeft:
      return Key::LeftArrow;
    case GamepadButton::DpadRight:
      return Key::RightArrow;
    case GamepadButton::LeftStick:
    case GamepadButton::RightStick:
    case GamepadButton::Guide:
      return std::nullopt;
  }
  return std::nullopt;
}

Vec2 Gamepad::ShapeStick(Vec2 raw) {
  float length = glm::length(raw);
  if (!(length > StickDeadZone)) return {0, 0};  // also a NaN from a broken report
  float shaped = (std::min(length, 1.0f) - StickDeadZone) / (1 - StickDeadZone);
  return raw * (shaped / length);
}

void Gamepad::SetButton(GamepadButton button, bool down) {
  int index = static_cast<int>(button);
  if (!_connected || index >= GamepadButtonCount) return;
  _buttons[index] = down;
  SyncKeys();
}

void Gamepad::SetAxis(GamepadAxis axis, float value) {
  int index = static_cast<int>(axis);
  if (!_connected || index >= GamepadAxisCount) return;
  _axes[index] = value;
  SyncKeys();
}

void Gamepad::Disconnect() {
  _connected = false;
  _buttons.fill(false);
  _axes.fill(0);
  SyncKeys();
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
  pad.Set(Axis::LeftRight, static_cast<float>(Held(Key::RightArrow)) - static_cast<float>(Held(Key::LeftArrow)));
  pad.Set(Axis::UpDown, static_cast<float>(Held(Key::UpArrow)) - static_cast<float>(Held(Key::DownArrow)));
  axes.Combine(pad);
  return axes;
}

void Gamepad::SyncKeys() {
  std::array<bool, KeyCount> down{};
  for (int i = 0; i < GamepadButtonCount; ++i) {
    if (!_buttons[i]) continue;
    if (auto key = KeyForButton(static_cast<GamepadButton>(i))) down[KeyIndex(*key)] = true;
  }
  if (_axes[static_cast<int>(GamepadAxis::LeftTrigger)] >= TriggerThreshold) down[KeyIndex(Key::V)] = true;
  if (_axes[static_cast<int>(GamepadAxis::RightTrigger)] >= TriggerThreshold) down[KeyIndex(Key::P)] = true;
  for (int i = 0; i < KeyCount; ++i) _keys[i].Set(down[i]);
}

}  // namespace engine
