// Physical keys the player can bind, by code and by name. The codes extend the game keys' codes
// (Key.h): letters are their lower-case character, digits and punctuation their ASCII
// character, and the keys without a character have fixed numbers above 255.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct MoreKeyCodes {
  static constexpr int Backspace = 8;
  static constexpr int Tab = 9;
  static constexpr int Return = 13;
  static constexpr int Keypad0 = 256;  // ... Keypad9 = 265
  static constexpr int RightShift = 303;
  static constexpr int LeftShift = 304;
  static constexpr int RightControl = 305;
  static constexpr int LeftControl = 306;
  static constexpr int RightAlt = 307;
  static constexpr int LeftAlt = 308;
};

// The name a bindings file and the screen use: "Z", "7", "Space", "Left", "Left Shift",
// "Keypad 4", ",". Empty for a code that is no bindable key.
std::string KeyCodeName(int code);
// The code for a name above, ignoring case; empty for any other name.
std::optional<int> KeyCodeFromName(std::string_view name);

}  // namespace engine
