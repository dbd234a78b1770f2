// Names and codes of the virtual keys and axes.
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

struct KeyInfo {
  Key key;
  std::string_view name;
  int code;
};

// Rows stand in the order of the Key enum, because KeyName and KeyCode index this table with
// KeyIndex and never look at the key field. A missing row would be filled with zeros:
// Key::LeftArrow, an empty name and code 0.
constexpr std::array<KeyInfo, KeyCount> Keys = {{
    {Key::LeftArrow, "LeftArrow", KeyCodes::LeftArrow},
    {Key::RightArrow, "RightArrow", KeyCodes::RightArrow},
    {Key::UpArrow, "UpArrow", KeyCodes::UpArrow},
    {Key::DownArrow, "DownArrow", KeyCodes::DownArrow},
    {Key::V, "V", 'v'},
    {Key::Z, "Z", 'z'},
    {Key::X, "X", 'x'},
    {Key::C, "C", 'c'},
    {Key::Space, "Space", KeyCodes::Space},
    {Key::P, "P", 'p'},
    {Key::Escape, "Escape", KeyCodes::Escape},
}};

constexpr std::array<std::string_view, AxisCount> AxisNames = {"Keyboard Left-Right", "Keyboard Up-Down"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for the negative values a plain char can hold, so both characters go
    // through unsigned char first.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(Key key) { return Keys[KeyIndex(key)].name; }

std::optional<Key> KeyFromName(std::string_view name) {
  for (const KeyInfo& info : Keys) {
    if (SameIgnoringCase(info.name, name)) return info.key;
  }
  return std::nullopt;
}

int KeyCode(Key key) { return Keys[KeyIndex(key)].code; }

// Codes match exactly: 'v' (118) gives Key::V, while 'V' (86) and the second movement keys such as
// 'a' give nothing.
std::optional<Key> KeyFromCode(int code) {
  for (const KeyInfo& info : Keys) {
    if (info.code == code) return info.key;
  }
  return std::nullopt;
}

std::string_view AxisName(Axis axis) { return AxisNames[AxisIndex(axis)]; }

std::optional<Axis> AxisFromName(std::string_view name) {
  for (int i = 0; i < AxisCount; ++i) {
    // AxisNames follows the order of the Axis enum, so the matching index is itself the axis.
    if (AxisNames[i] == name) return static_cast<Axis>(i);
  }
  return std::nullopt;
}

}  // namespace engine
