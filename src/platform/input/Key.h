// The named keys and axes the game reads, with their names and key codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The keys of the virtual controls. Every source (keyboard, on-screen buttons, gamepads, script)
// reports into these; the game never sees a device.
enum class Key : std::uint8_t {
  LeftArrow,   // walk towards falling z; with a kick, the kick turns around
  RightArrow,  // walk towards growing z
  UpArrow,     // walk away from the camera
  DownArrow,   // walk towards the camera
  V,           // guard, while held
  Z,           // punch
  X,           // kick
  C,           // grab
  Space,       // jump
  P,           // start the powered mode
  Escape,      // the device's back key (pause, leave a menu)
};
inline constexpr int KeyCount = 11;

// The two named axes, each -1..1.
enum class Axis : std::uint8_t {
  LeftRight,  // "Keyboard Left-Right": -1 left, +1 right
  UpDown,     // "Keyboard Up-Down": -1 down (towards the camera), +1 up
};
inline constexpr int AxisCount = 2;

// Key codes: letters as their lower-case character, Space 32, Escape 27, the arrows Up 273,
// Down 274, Right 275, Left 276, and the other bindable keys below (KeyCodes.h names them). The
// physical keyboard reports these codes too, plus 'a', 'd', 'w' and 's' for the second set of
// movement keys.
struct KeyCodes {
  static constexpr int Backspace = 8;
  static constexpr int Tab = 9;
  static constexpr int Return = 13;
  static constexpr int Escape = 27;
  static constexpr int Space = 32;
  static constexpr int Keypad0 = 256;  // ... Keypad9 = 265
  static constexpr int UpArrow = 273;
  static constexpr int DownArrow = 274;
  static constexpr int RightArrow = 275;
  static constexpr int LeftArrow = 276;
  static constexpr int RightShift = 303;
  static constexpr int LeftShift = 304;
  static constexpr int RightControl = 305;
  static constexpr int LeftControl = 306;
  static constexpr int RightAlt = 307;
  static constexpr int LeftAlt = 308;
};

// "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "V", "Z", "X", "C", "Space", "P", "Escape".
std::string_view KeyName(Key key);
// Accepts the names above, case-insensitively; empty for any other name.
std::optional<Key> KeyFromName(std::string_view name);
int KeyCode(Key key);
// Empty for a code that is not one of the game's keys.
std::optional<Key> KeyFromCode(int code);

// "Keyboard Left-Right" and "Keyboard Up-Down".
std::string_view AxisName(Axis axis);
// Exact names only; empty for any other name.
std::optional<Axis> AxisFromName(std::string_view name);

inline constexpr int KeyIndex(Key key) { return static_cast<int>(key); }
inline constexpr int AxisIndex(Axis axis) { return static_cast<int>(axis); }

}  // namespace engine
