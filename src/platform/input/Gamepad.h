// One connected gamepad as a source of the virtual controls.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyLatch.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// The default layout (by position, Xbox names):
//   left stick, d-pad     the two axes; the d-pad also holds the arrow keys, the stick does not
//   X (left)  Z punch     Y (top)    X kick
//   B (right) C grab      A (bottom) Space jump
//   left shoulder or left trigger    V guard
//   right shoulder or right trigger  P power
//   Start or Back                    Escape
// The stick gets a radial dead zone of StickDeadZone that only cancels drift: beyond it the
// value is rescaled so it grows from 0 without a jump and reaches 1 at full deflection.
class Gamepad {
public:
  static constexpr float StickDeadZone = 0.15f;    // of full deflection
  static constexpr float TriggerThreshold = 0.5f;  // a trigger pulled this far holds its key

  explicit Gamepad(std::int32_t id) : _id(id) {}

  // The game key a button holds, if any.
  static std::optional<Key> KeyForButton(GamepadButton button);
  // Applies the dead zone to a raw stick position (x right, y as the device reports it).
  static Vec2 ShapeStick(Vec2 raw);

  void SetButton(GamepadButton button, bool down);
  void SetAxis(GamepadAxis axis, float value);
  // The pad went away: everything it held is released (seen as released next frame).
  void Disconnect();
  void Advance();

  std::int32_t Id() const { return _id; }
  bool IsConnected() const { return _connected; }
  // Disconnected and every release already shown to the game: the pad can be forgotten.
  bool IsSpent() const;
  bool Held(Key key) const { return _keys[KeyIndex(key)].Held(); }
  AxisValues Axes() const;

private:
  void SyncKeys();

  std::int32_t _id;                                 // the pad's id for this connection
  bool _connected = true;                           // false once removed
  std::array<bool, GamepadButtonCount> _buttons{};  // device state
  std::array<float, GamepadAxisCount> _axes{};      // device state, -1..1 (triggers 0..1)
  std::array<KeyLatch, KeyCount> _keys;             // the keys the buttons hold
};

}  // namespace engine
