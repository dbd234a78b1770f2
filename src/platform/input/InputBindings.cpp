/*
 * Keeps, for each game action, a few keyboard and gamepad slots, and converts the whole set to and
 * from JSON text. Input sources ask which control sits in a slot or which actions a control
 * drives. SetKey and SetPad check each change, and FromText stores its entries through them, so a
 * loaded file obeys the same limits as a change made in code. One control may serve several
 * actions; that is reported by Conflicts and InConflict, not refused.
 */
#include "platform/input/InputBindings.h"

#include "platform/input/KeyCodes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {

namespace {

// Indexed by the PadControl value, so the order must match the enum. These names are also what
// ToText writes, so renaming one makes saved bindings that use it unreadable.
constexpr std::array<std::string_view, PadControlCount> PadNames = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft",
    "DpadRight", "LeftStick", "RightStick", "Guide", "LeftTrigger", "RightTrigger"};

// Indexed by KeyIndex, and used as the action names in the saved text.
constexpr std::array<std::string_view, KeyCount> ActionNames = {"Left",  "Right", "Up",   "Down", "Guard", "Punch",
                                                                "Kick",  "Grab",  "Jump", "Power", "Back"};

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts matter because tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Written by ToText and required by FromText, so raising it makes FromText turn down every text
// saved with the old number.
constexpr int kFormat = 1;

}  // namespace

std::string_view PadControlName(PadControl control) { return PadNames[static_cast<int>(control)]; }

std::optional<PadControl> PadControlFromName(std::string_view name) {
  for (int i = 0; i < PadControlCount; ++i)
    if (SameIgnoringCase(PadNames[i], name)) return static_cast<PadControl>(i);
  return std::nullopt;
}

std::string_view ActionName(Key key) { return ActionNames[KeyIndex(key)]; }

std::optional<Key> ActionFromName(std::string_view name) {
  for (int i = 0; i < ActionCount; ++i)
    if (SameIgnoringCase(ActionNames[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

// Also the starting point of FromText, so an action that a file does not mention ends up with the
// slots set here.
InputBindings InputBindings::Defaults() {
  InputBindings b;
  auto set = [&](Key key, std::optional<int> k0, std::optional<int> k1, std::optional<PadControl> p0,
                 std::optional<PadControl> p1) {
    Action& a = b._actions[KeyIndex(key)];
    a.keys = {k0, k1};
    a.pad = {p0, p1};
  };
  using P = PadControl;
  set(Key::LeftArrow, KeyCodes::LeftArrow, 'a', P::DpadLeft, std::nullopt);
  set(Key::RightArrow, KeyCodes::RightArrow, 'd', P::DpadRight, std::nullopt);
  set(Key::UpArrow, KeyCodes::UpArrow, 'w', P::DpadUp, std::nullopt);
  set(Key::DownArrow, KeyCodes::DownArrow, 's', P::DpadDown, std::nullopt);
  set(Key::V, 'v', std::nullopt, P::LeftShoulder, P::LeftTrigger);
  set(Key::Z, 'z', std::nullopt, P::X, std::nullopt);
  set(Key::X, 'x', std::nullopt, P::Y, std::nullopt);
  set(Key::C, 'c', std::nullopt, P::B, std::nullopt);
  set(Key::Space, KeyCodes::Space, std::nullopt, P::A, std::nullopt);
  set(Key::P, 'p', std::nullopt, P::RightShoulder, P::RightTrigger);
  return b;
}

// An unbindable action or a slot out of range gives the same answer as an empty slot, so callers
// can loop over slots without checking.
std::optional<int> InputBindings::KeyAt(Key action, int slot) const {
  if (!IsBindable(action) || slot < 0 || slot >= Slots) return std::nullopt;
  return _actions[KeyIndex(action)].keys[slot];
}

std::optional<PadControl> InputBindings::PadAt(Key action, int slot) const {
  if (!IsBindable(action) || slot < 0 || slot >= Slots) return std::nullopt;
  return _actions[KeyIndex(action)].pad[slot];
}

// Passing nullopt empties the slot. A refused call returns false and leaves the old binding in
// place.
bool InputBindings::SetKey(Key action, int slot, std::optional<int> code) {
  if (!IsBindable(action) || slot < 0 || slot >= Slots) return false;
  // A code without a name is refused because ToText saves names, and FromText could not find the
  // key again. Escape is kept out of the slots altogether.
  if (code && (*code == KeyCodes::Escape || KeyCodeName(*code).empty())) return false;
  _actions[KeyIndex(action)].keys[slot] = code;
  return true;
}

bool InputBindings::SetPad(Key action, int slot, std::optional<PadControl> control) {
  if (!IsBindable(action) || slot < 0 || slot >= Slots) return false;
  // Gamepad::SyncKeys reads Start and Back directly for the back key, so binding them here would
  // make one press do two things.
  if (control && (*control == PadControl::Start || *control == PadControl::Back || *control == PadControl::Guide))
    return false;
  _actions[KeyIndex(action)].pad[slot] = control;
  return true;
}

// An action appears once even if both of its slots hold the code, so the size of the result is the
// number of actions sharing it. InConflict relies on that.
std::vector<Key> InputBindings::ActionsForKey(int code) const {
  std::vector<Key> keys;
  for (int i = 0; i < ActionCount; ++i)
    if (std::find(_actions[i].keys.begin(), _actions[i].keys.end(), code) != _actions[i].keys.end())
      keys.push_back(static_cast<Key>(i));
  return keys;
}

std::vector<Key> InputBindings::ActionsForPad(PadControl control) const {
  std::vector<Key> keys;
  for (int i = 0; i < ActionCount; ++i)
    if (std::find(_actions[i].pad.begin(), _actions[i].pad.end(), control) != _actions[i].pad.end())
      keys.push_back(static_cast<Key>(i));
  return keys;
}

std::vector<InputBindings::Conflict> InputBindings::Conflicts() const {
  // The bool is true for pad controls. It keeps them apart from key codes with the same number,
  // and sorts keyboard conflicts before gamepad ones.
  std::map<std::pair<bool, int>, std::vector<Key>> users;
  for (int i = 0; i < ActionCount; ++i) {
    const Key key = static_cast<Key>(i);
    for (const auto& code : _actions[i].keys) {
      if (!code) continue;
      auto& list = users[{false, *code}];
      // The same key in two slots of one action is not a conflict, so the action is listed once.
      // If Punch is given 'x' while Kick still has it, the list holds both and is reported.
      if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
    }
    for (const auto& control : _actions[i].pad) {
      if (!control) continue;
      auto& list = users[{true, static_cast<int>(*control)}];
      if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
    }
  }
  std::vector<Conflict> conflicts;
  for (auto& [what, actions] : users)
    if (actions.size() > 1) conflicts.push_back({what.first, what.second, actions});
  return conflicts;
}

bool InputBindings::InConflict(Key action, bool pad, int slot) const {
  std::optional<int> code;
  if (pad) {
    if (auto control = PadAt(action, slot)) code = static_cast<int>(*control);
  } else {
    code = KeyAt(action, slot);
  }
  // An empty slot conflicts with nothing, even when other actions have empty slots too.
  if (!code) return false;
  const std::vector<Key> users = pad ? ActionsForPad(static_cast<PadControl>(*code)) : ActionsForKey(*code);
  return users.size() > 1;
}

std::string InputBindings::ToText() const {
  // Written by hand so each action sits on one line a player can edit.
  auto list = [](const auto& slots, auto name) {
    std::string text = "[";
    bool first = true;
    for (const auto& slot : slots) {
      // Empty slots leave no trace in the text, so an action with only its second slot filled
      // comes back with that control in the first.
      if (!slot) continue;
      // Dumping through the JSON library adds the quotes and escapes names that contain a quote or
      // a backslash.
      text += (first ? "" : ", ") + nlohmann::json(std::string(name(*slot))).dump();
      first = false;
    }
    return text + "]";
  };
  auto section = [&](const char* title, bool pad) {
    std::string text = std::string("  \"") + title + "\": {\n";
    for (int i = 0; i < ActionCount; ++i) {
      const Action& a = _actions[i];
      text += "    \"" + std::string(ActionNames[i]) + "\": " +
              (pad ? list(a.pad, [](PadControl c) { return PadControlName(c); })
                   : list(a.keys, [](int code) { return KeyCodeName(code); }));
      // JSON allows no comma after the last entry.
      text += i + 1 < ActionCount ? ",\n" : "\n";
    }
    return text + "  }";
  };
  return "{\n  \"format\": " + std::to_string(kFormat) + ",\n" + section("keyboard", false) + ",\n" +
         section("gamepad", true) + "\n}\n";
}

// Returns false only when the text as a whole is unusable, and bindings then holds the defaults.
// Smaller mistakes are appended to problems while the remaining entries still apply, so a true
// result can come with problems.
bool InputBindings::FromText(const std::string& text, InputBindings& bindings, std::vector<std::string>& problems) {
  bindings = Defaults();
  // The last argument turns parse exceptions off; bad text yields a discarded value instead,
  // checked next.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    problems.push_back("not JSON");
    return false;
  }
  if (auto format = root.find("format"); format == root.end() || *format != kFormat) {
    problems.push_back("\"format\" is not " + std::to_string(kFormat));
    return false;
  }
  auto readSection = [&](const char* title, bool pad) {
    auto section = root.find(title);
    // A missing section is no problem: its defaults stay.
    if (section == root.end()) return;
    if (!section->is_object()) {
      problems.push_back(std::string("\"") + title + "\" is not an object");
      return;
    }
    for (const auto& [name, entries] : section->items()) {
      const std::optional<Key> action = ActionFromName(name);
      if (!action || !IsBindable(*action)) {
        problems.push_back(std::string(title) + ": no action \"" + name + "\"");
        continue;
      }
      // Skipped before the slots are cleared, so the action keeps its defaults.
      if (!entries.is_array()) {
        problems.push_back(std::string(title) + "." + name + " is not a list");
        continue;
      }
      Action& a = bindings._actions[KeyIndex(*action)];
      // A list replaces the defaults of its own device and keeps the other device's slots. An
      // empty list therefore unbinds the action there.
      a = pad ? Action{a.keys, {}} : Action{{}, a.pad};
      int slot = 0;
      for (const auto& entry : entries) {
        // Entries that are not strings are turned into text only for the problem message.
        const std::string entryName = entry.is_string() ? entry.get<std::string>() : entry.dump();
        bool stored = false;
        if (slot < Slots && entry.is_string()) {
          if (pad) {
            if (auto control = PadControlFromName(entryName)) stored = bindings.SetPad(*action, slot, control);
          } else if (auto code = KeyCodeFromName(entryName)) {
            stored = bindings.SetKey(*action, slot, code);
          }
        }
        // The slot advances only after a successful store, so a bad name leaves no gap: an unknown
        // name followed by "A" puts A in slot 0. Once all slots are filled, further entries are
        // reported as problems.
        if (stored)
          ++slot;
        else
          problems.push_back(std::string(title) + "." + name + ": cannot bind " + entryName);
      }
    }
  };
  readSection("keyboard", false);
  readSection("gamepad", true);
  return true;
}

}  // namespace engine
