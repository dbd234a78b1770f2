// A small fixture for the virtual controls: a 1280×720 screen, the on-screen controls shown and
// one gamepad connected, with helpers that feed device events.
#pragma once

#include "platform/input/VirtualControls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine::test {

inline constexpr std::int32_t PadId = 7;

class InputFixture : public ::testing::Test {
public:
  VirtualControls controls;

  void SetUp() override {
    controls.SetScreenSize(1280, 720);
    controls.SetOnScreenControlsVisible(true);
    controls.HandleInput(InputEvent::PadConnection(PadId, true));
  }

  void Frame() { controls.BeginFrame(); }
  void Send(const InputEvent& event) { controls.HandleInput(event); }
  void KeyboardKey(int code, bool down) { Send(InputEvent::Keyboard(code, down)); }
  void FingerDown(std::int64_t finger, Vec2 at) { Send(InputEvent::Finger(InputEventType::PointerDown, finger, at)); }
  void FingerMove(std::int64_t finger, Vec2 at) { Send(InputEvent::Finger(InputEventType::PointerMove, finger, at)); }
  void FingerUp(std::int64_t finger, Vec2 at) { Send(InputEvent::Finger(InputEventType::PointerUp, finger, at)); }
  void PadButton(GamepadButton button, bool down) { Send(InputEvent::PadButton(PadId, button, down)); }
  void PadAxis(GamepadAxis axis, float value) { Send(InputEvent::PadAxis(PadId, axis, value)); }

  const TouchStick& Stick() const { return controls.OnScreen().Stick(); }
  std::optional<Vec2> ButtonCenter(Key key) const {
    for (const TouchButton& button : controls.OnScreen().Buttons()) {
      if (button.BoundKey() == key) return button.Center();
    }
    return std::nullopt;
  }
  // The first default button of a key (Escape: Start).
  static std::optional<GamepadButton> PadButtonFor(Key key) {
    if (key == Key::Escape) return GamepadButton::Start;
    const auto defaults = InputBindings::Defaults();
    for (int slot = 0; slot < InputBindings::Slots; ++slot)
      if (auto control = defaults.PadAt(key, slot); control && static_cast<int>(*control) < GamepadButtonCount)
        return static_cast<GamepadButton>(*control);
    return std::nullopt;
  }

  // Which keys are pressed, held and released this frame, as "Name:dhu" flags for readable failures.
  std::string Edges(Key key) const {
    std::string s(KeyName(key));
    s += ':';
    s += controls.GetKeyDown(key) ? 'd' : '-';
    s += controls.GetKey(key) ? 'h' : '-';
    s += controls.GetKeyUp(key) ? 'u' : '-';
    return s;
  }
};

}  // namespace engine::test
