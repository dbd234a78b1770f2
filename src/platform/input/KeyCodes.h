// Physical keys the player can bind, by name. The codes are the game keys' codes (Key.h):
// letters are their lower-case character, digits and punctuation their ASCII character, and
// the keys without a character have fixed numbers above 255.
#pragma once

#include "platform/input/Key.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The name a bindings file and the screen use: "Z", "7", "Space", "Left", "Left Shift",
// "Keypad 4", ",". Empty for a code that is no bindable key.
std::string KeyCodeName(int code);
// The code for a name above, ignoring case; empty for any other name.
std::optional<int> KeyCodeFromName(std::string_view name);

}  // namespace engine
