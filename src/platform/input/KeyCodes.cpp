/*
 * Turns key codes into the names the player sees and a bindings file holds, and back again. Both
 * directions cover the same groups, single characters and the keypad by arithmetic and the rest by
 * searching one table, so a name made here reads back as the code it came from. A new group of
 * keys therefore has to be added to both functions.
 */
#include "platform/input/KeyCodes.h"

#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct Named {
  int code;
  std::string_view name;
};

constexpr std::array<Named, 15> Specials = {{
    {KeyCodes::Space, "Space"},
    {KeyCodes::Escape, "Escape"},
    {KeyCodes::Backspace, "Backspace"},
    {KeyCodes::Tab, "Tab"},
    {KeyCodes::Return, "Return"},
    {KeyCodes::LeftArrow, "Left"},
    {KeyCodes::RightArrow, "Right"},
    {KeyCodes::UpArrow, "Up"},
    {KeyCodes::DownArrow, "Down"},
    {KeyCodes::LeftShift, "Left Shift"},
    {KeyCodes::RightShift, "Right Shift"},
    {KeyCodes::LeftControl, "Left Ctrl"},
    {KeyCodes::RightControl, "Right Ctrl"},
    {KeyCodes::LeftAlt, "Left Alt"},
    {KeyCodes::RightAlt, "Right Alt"},
}};

constexpr std::string_view Punctuation = ",./;'[]-=\\`";

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace

std::string KeyCodeName(int code) {
  if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  if (code >= KeyCodes::Keypad0 && code <= KeyCodes::Keypad0 + 9)
    return "Keypad " + std::to_string(code - KeyCodes::Keypad0);
  // The range test has to come before the cast: 300 cut down to a char is 44, a comma, and would
  // get that key's name.
  if (code > 0 && code < 128 && Punctuation.find(static_cast<char>(code)) != std::string_view::npos)
    return std::string(1, static_cast<char>(code));
  for (const Named& named : Specials)
    if (named.code == code && !named.name.empty()) return std::string(named.name);
  return {};
}

std::optional<int> KeyCodeFromName(std::string_view name) {
  if (name.size() == 1) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // Capitals fold to the key's code, so "Z" gives 122. A lone space character is refused, since
    // that key goes by "Space".
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || Punctuation.find(c) != std::string_view::npos) return c;
    return std::nullopt;
  }
  const std::string lower = Lower(name);
  // "Keypad 4" has eight characters and gives 256 + 4 = 260; "Keypad 10" fails the length test.
  if (lower.starts_with("keypad ") && lower.size() == 8 && lower[7] >= '0' && lower[7] <= '9')
    return KeyCodes::Keypad0 + (lower[7] - '0');
  for (const Named& named : Specials)
    if (!named.name.empty() && Lower(named.name) == lower) return named.code;
  return std::nullopt;
}

}  // namespace engine
