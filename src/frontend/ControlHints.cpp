/*
 * Keeps a line of control hints on screen that matches the device last used and the current
 * bindings. OnCreate finds the text component on the same object; OnUpdate compares device,
 * separator and bindings with those of the last hint and rebuilds the line when one differs.
 * HintText joins the moves, asking SlotName for each control, which in turn uses PadName for
 * gamepads. Without a text or the controls service, an update does nothing.
 */
#include "frontend/ControlHints.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/KeyCodes.h"
#include "platform/ui/Text.h"

#include <array>

namespace game {

REGISTER_COMPONENT(ControlHints);

using engine::Key;
using engine::PadControl;

namespace {

// The moves a hint names, in the order a player learns them.
constexpr std::array<Key, 6> kMoves = {Key::Z, Key::X, Key::Space, Key::V, Key::C, Key::P};

}  // namespace

// Shoulders, triggers, D-pad and stick presses get short labels here; other controls keep the
// platform's name.
std::string ControlHints::PadName(PadControl control) {
  switch (control) {
    case PadControl::LeftShoulder: return "LB";
    case PadControl::RightShoulder: return "RB";
    case PadControl::LeftTrigger: return "LT";
    case PadControl::RightTrigger: return "RT";
    case PadControl::DpadUp: return "D-pad up";
    case PadControl::DpadDown: return "D-pad down";
    case PadControl::DpadLeft: return "D-pad left";
    case PadControl::DpadRight: return "D-pad right";
    case PadControl::LeftStick: return "L3";
    case PadControl::RightStick: return "R3";
    default: return std::string(engine::PadControlName(control));
  }
}

// An empty slot gives "-", which HintText compares against to skip it, so the two must change
// together.
std::string ControlHints::SlotName(const engine::InputBindings& bindings, Key action, bool pad, int slot) {
  if (pad) {
    const auto control = bindings.PadAt(action, slot);
    return control ? PadName(*control) : "-";
  }
  const auto code = bindings.KeyAt(action, slot);
  return code ? engine::KeyCodeName(*code) : "-";
}

std::string ControlHints::HintText(const engine::InputBindings& bindings, engine::InputDevice device,
                                   const std::string& separator) {
  std::string text;
  auto add = [&](std::string_view action, const std::string& control) {
    // The separator goes in front of every entry but the first, so the line never starts or ends
    // with one.
    if (!text.empty()) text += separator;
    text += std::string(action) + " " + control;
  };
  // Touch has fixed texts and returns before any binding is read.
  if (device == engine::InputDevice::Touch) {
    add("Move", "left thumb");
    add("Punch, Kick, Jump", "right thumb");
    return text;
  }
  const bool pad = device == engine::InputDevice::Gamepad;
  for (Key move : kMoves) {
    std::string control;
    // The first filled slot wins and ends the search: with slot 0 empty and slot 1 bound, slot 1
    // is named.
    for (int slot = 0; slot < engine::InputBindings::Slots && control.empty(); ++slot) {
      const std::string name = SlotName(bindings, move, pad, slot);
      if (name != "-") control = name;
    }
    // A move with no binding on this device is left out instead of showing "-".
    if (!control.empty()) add(engine::ActionName(move), control);
  }
  // Pause is fixed text, not looked up in the bindings, so rebinding does not change it.
  add("Pause", pad ? "Start" : "Esc");
  return text;
}

void ControlHints::OnCreate() { _text = GetObject().GetComponent<engine::Text>(); }

void ControlHints::OnUpdate() {
  engine::Text* text = _text.Get();
  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!text || !controls) return;
  // _hasShown forces the first build, when the remembered values do not yet describe any hint.
  if (_hasShown && controls->LastDevice() == _shownDevice && _separator == _shownSeparator &&
      controls->Bindings() == _shownBindings)
    return;
  _hasShown = true;
  _shownDevice = controls->LastDevice();
  _shownSeparator = _separator;
  _shownBindings = controls->Bindings();
  std::string hint = HintText(controls->Bindings(), controls->LastDevice(), _separator);
  // A change of input can still give the same line, such as a new second slot behind a filled
  // first one; the text component is then left alone.
  if (hint == _shown) return;
  _shown = std::move(hint);
  text->SetText(_shown);
}

}  // namespace game
