// One connected gamepad as a source of the virtual controls.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputBindings.h"
#include "platform/input/KeyLatch.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

// A pad holds the game keys its bindings name (InputBindings: by default the d-pad walks, X
// punch, Y kick, B grab, A jump, a left shoulder or trigger guards, a right one powers up);
// Start and Back are always the back key (Escape). The left stick always drives both axes,
// the keys bound to the directions drive them too.
// The stick gets a radial dead zone of StickDeadZone that only cancels drift: beyond it the
// value is rescaled so it grows from 0 without a jump and reaches 1 at full deflection.
class Gamepad {
public:
  static constexpr float StickDeadZone = 0.15f;    // of full deflection
  static constexpr float TriggerThreshold = 0.5f;  // a trigger pulled this far holds its key

  explicit Gamepad(std::int32_t id) : _id(id) {}

  // Applies the dead zone to a raw stick position (x right, y as the device reports it).
  static Vec2 ShapeStick(Vec2 raw);

  void SetButton(GamepadButton button, bool down, const InputBindings& bindings);
  void SetAxis(GamepadAxis axis, float value, const InputBindings& bindings);
  // The bindings changed: controls held now hold what they are bound to now.
  void Rebind(const InputBindings& bindings) { SyncKeys(bindings); }
  // The pad went away: everything it held is released (seen as released next frame).
  void Disconnect();
  void Advance();

  std::int32_t Id() const { return _id; }
  bool IsConnected() const { return _connected; }
  // Disconnected and every release already shown to the game: the pad can be forgotten.
  bool IsSpent() const;
  bool Held(Key key) const { return _keys[KeyIndex(key)].Held(); }
  // Whether a control is down on the device now (a trigger: pulled past the threshold).
  bool IsDown(PadControl control) const;
  AxisValues Axes() const;

private:
  void SyncKeys(const InputBindings& bindings);

  std::int32_t _id;                                 // the pad's id for this connection
  bool _connected = true;                           // false once removed
  std::array<bool, GamepadButtonCount> _buttons{};  // device state
  std::array<float, GamepadAxisCount> _axes{};      // device state, -1..1 (triggers 0..1)
  std::array<KeyLatch, KeyCount> _keys;             // the keys the buttons hold
};

}  // namespace engine
