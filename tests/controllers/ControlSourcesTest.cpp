// Every kind of control punches: the keyboard's Z, the on-screen Punch button and a gamepad's
// left face button reach the player as the same key, from device events as the app hands them over.
#include "PlayerControlFixture.h"

#include <functional>
#include <ostream>
#include <string>

namespace controllertest {
namespace {

struct Source {
  const char* label;
  std::function<void(VirtualControls&)> press, release;
};

void PrintTo(const Source& s, std::ostream* os) { *os << s.label; }

// The centre of the on-screen button bound to `key`.
Vec2 ButtonAt(const VirtualControls& controls, Key key) {
  for (const TouchButton& button : controls.OnScreen().Buttons())
    if (button.BoundKey() == key) return button.Center();
  ADD_FAILURE() << "no on-screen button for " << KeyName(key);
  return Vec2(0);
}

struct PunchFrom : PlayerControlFixture, ::testing::WithParamInterface<Source> {};

TEST_P(PunchFrom, EverySourceStartsThePunchCombo) {
  controls.SetScreenSize(1280, 720);
  Fighter f = Player();
  GetParam().press(controls);
  Frame();
  EXPECT_EQ(f.control->_state, S::ATTACK);
  ASSERT_NE(f.control->_currentAttackObject, nullptr);
  EXPECT_EQ(f.control->_currentAttackObject->Attack._animation, "animation/clips/PunchJab") << "the combo's first blow";
  EXPECT_FALSE(f.control->_backAttack);
  GetParam().release(controls);
  Frame();
  EXPECT_TRUE(controls.GetKeyUp(Key::Z));
}

const Source kSources[] = {
    {"keyboard", [](VirtualControls& c) { c.HandleInput(InputEvent::Keyboard('z', true)); },
     [](VirtualControls& c) { c.HandleInput(InputEvent::Keyboard('z', false)); }},
    {"on_screen_button",
     [](VirtualControls& c) { c.HandleInput(InputEvent::Finger(InputEventType::PointerDown, 4, ButtonAt(c, Key::Z))); },
     [](VirtualControls& c) { c.HandleInput(InputEvent::Finger(InputEventType::PointerUp, 4, ButtonAt(c, Key::Z))); }},
    {"gamepad",
     [](VirtualControls& c) {
       c.HandleInput(InputEvent::PadConnection(2, true));
       c.HandleInput(InputEvent::PadButton(2, GamepadButton::X, true));
     },
     [](VirtualControls& c) { c.HandleInput(InputEvent::PadButton(2, GamepadButton::X, false)); }},
};

INSTANTIATE_TEST_SUITE_P(PlayerControl, PunchFrom, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace controllertest
