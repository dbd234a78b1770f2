// InputBindings: which physical keys and gamepad controls hold each game key. The player
// rebinds them; the keyboard and the gamepads read them; a bindings file keeps them.
#pragma once

#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A gamepad control that can hold a game key: the buttons, and the triggers pulled past
// Gamepad::TriggerThreshold.
enum class PadControl : std::uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftStick, RightStick, Guide,  // the same order as GamepadButton
  LeftTrigger,
  RightTrigger,
};
inline constexpr int PadControlCount = 17;
inline PadControl PadControlOf(GamepadButton button) { return static_cast<PadControl>(button); }
// "A", "LeftShoulder", "LeftTrigger", ... as the bindings file writes them.
std::string_view PadControlName(PadControl control);
std::optional<PadControl> PadControlFromName(std::string_view name);

// Every game key but Escape is an action the player can bind; Escape, the back key, is always
// the Escape key and the pad's Start and Back (so the way out of a menu can never be lost).
inline constexpr int ActionCount = KeyCount - 1;
inline bool IsBindable(Key key) { return key != Key::Escape; }
// "Left", "Right", "Up", "Down", "Guard", "Punch", "Kick", "Grab", "Jump", "Power" (and "Back").
std::string_view ActionName(Key key);
std::optional<Key> ActionFromName(std::string_view name);

class InputBindings {
public:
  static constexpr int Slots = 2;  // each action takes up to two keys and two pad controls

  // Arrows and W/A/S/D walk; V guard, Z punch, X kick, C grab, Space jump, P power. Pad: d-pad
  // walks; X punch, Y kick, B grab, A jump, left shoulder or trigger guard, right ones power.
  static InputBindings Defaults();

  // A slot's key code (KeyCodes.h) or pad control; empty when the slot is free.
  std::optional<int> KeyAt(Key action, int slot) const;
  std::optional<PadControl> PadAt(Key action, int slot) const;
  // Puts a key (or nothing) in a slot. Escape and keys of the back action are refused (false).
  bool SetKey(Key action, int slot, std::optional<int> code);
  bool SetPad(Key action, int slot, std::optional<PadControl> control);

  // The game keys a physical key or pad control holds (several when the player bound it twice).
  std::vector<Key> ActionsForKey(int code) const;
  std::vector<Key> ActionsForPad(PadControl control) const;

  // A key or pad control bound to more than one action: shown to the player, never refused.
  struct Conflict {
    bool pad = false;          // a pad control rather than a key
    int code = 0;              // the key code or the PadControl's value
    std::vector<Key> actions;  // two or more
  };
  std::vector<Conflict> Conflicts() const;
  bool InConflict(Key action, bool pad, int slot) const;

  // The bindings file's text (JSON, one line per action). Reading starts from the defaults:
  // actions the text leaves out keep them; unknown names are skipped and listed in `problems`.
  // Returns false (and the defaults) when the text is not a bindings file at all.
  std::string ToText() const;
  static bool FromText(const std::string& text, InputBindings& bindings, std::vector<std::string>& problems);

  bool operator==(const InputBindings&) const = default;

private:
  struct Action {
    std::array<std::optional<int>, Slots> keys;
    std::array<std::optional<PadControl>, Slots> pad;
    bool operator==(const Action&) const = default;
  };
  std::array<Action, ActionCount> _actions{};  // by KeyIndex
};

}  // namespace engine
