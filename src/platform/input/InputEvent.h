// Device events in the engine's own terms: what the app's SDL event pump is translated into,
// and what tests feed the virtual controls directly.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <limits>

namespace engine {

enum class InputEventType : std::uint8_t {
  KeyDown,            // a physical key went down (repeats are not reported)
  KeyUp,              // a physical key went up
  PointerDown,        // the left mouse button or a finger went down
  PointerMove,        // a pointer that is down moved
  PointerUp,          // the left mouse button or a finger went up
  GamepadAdded,       // a gamepad was connected (also sent for pads present at start)
  GamepadRemoved,     // a gamepad was disconnected
  GamepadButtonDown,  // a gamepad button went down
  GamepadButtonUp,    // a gamepad button went up
  GamepadAxisMotion,  // a gamepad stick or trigger moved
  FocusLost,          // the window lost the keyboard focus: keys and pointers are released
};

// The buttons of a standard gamepad, named by position (the Xbox layout).
enum class GamepadButton : std::uint8_t {
  A,              // bottom face button
  B,              // right face button
  X,              // left face button
  Y,              // top face button
  Back,           // the small button left of the centre
  Start,          // the small button right of the centre
  LeftShoulder,   // left bumper
  RightShoulder,  // right bumper
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftStick,   // pressing the left stick in (unused)
  RightStick,  // pressing the right stick in (unused)
  Guide,       // the centre button (unused: the system often takes it)
};
inline constexpr int GamepadButtonCount = 15;

enum class GamepadAxis : std::uint8_t {
  LeftX,         // -1 left .. +1 right
  LeftY,         // -1 up .. +1 down, as the device reports it
  RightX,        // (unused)
  RightY,        // (unused)
  LeftTrigger,   // 0 released .. 1 fully pulled
  RightTrigger,  // 0 released .. 1 fully pulled
};
inline constexpr int GamepadAxisCount = 6;

struct InputEvent {
  // The pointer id of the left mouse button; finger ids are the device's own.
  static constexpr std::int64_t MousePointer = std::numeric_limits<std::int64_t>::min();

  InputEventType _type = InputEventType::KeyDown;
  int _keyCode = 0;                          // Key*: a key code (see Key.h)
  std::int64_t _pointer = MousePointer;      // Pointer*: MousePointer or a finger's id
  bool _touch = false;                       // Pointer*: a finger rather than the mouse
  Vec2 _position{0, 0};                      // Pointer*: screen position, y down
  std::int32_t _gamepad = 0;                 // Gamepad*: the pad's id for this connection
  GamepadButton _button = GamepadButton::A;  // GamepadButton*
  GamepadAxis _axis = GamepadAxis::LeftX;    // GamepadAxisMotion
  float _value = 0;                          // GamepadAxisMotion: -1..1 (triggers 0..1)

  static InputEvent Keyboard(int keyCode, bool down) {
    InputEvent e;
    e._type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e._keyCode = keyCode;
    return e;
  }
  static InputEvent Pointer(InputEventType type, std::int64_t pointer, Vec2 position, bool touch) {
    InputEvent e;
    e._type = type;
    e._pointer = pointer;
    e._position = position;
    e._touch = touch;
    return e;
  }
  static InputEvent Mouse(InputEventType type, Vec2 position) { return Pointer(type, MousePointer, position, false); }
  static InputEvent Finger(InputEventType type, std::int64_t finger, Vec2 position) {
    return Pointer(type, finger, position, true);
  }
  static InputEvent PadConnection(std::int32_t pad, bool added) {
    InputEvent e;
    e._type = added ? InputEventType::GamepadAdded : InputEventType::GamepadRemoved;
    e._gamepad = pad;
    return e;
  }
  static InputEvent PadButton(std::int32_t pad, GamepadButton button, bool down) {
    InputEvent e;
    e._type = down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
    e._gamepad = pad;
    e._button = button;
    return e;
  }
  static InputEvent PadAxis(std::int32_t pad, GamepadAxis axis, float value) {
    InputEvent e;
    e._type = InputEventType::GamepadAxisMotion;
    e._gamepad = pad;
    e._axis = axis;
    e._value = value;
    return e;
  }
  static InputEvent LostFocus() {
    InputEvent e;
    e._type = InputEventType::FocusLost;
    return e;
  }
};

}  // namespace engine
