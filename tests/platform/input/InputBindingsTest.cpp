// Rebinding: the keys and pad controls the player picks hold the game keys at once, conflicts
// are found, the bindings file round-trips and a damaged one is read as far as it makes sense.
#include "InputFixture.h"

#include "platform/input/InputBindings.h"
#include "platform/input/KeyCodes.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::InputFixture;

// The edits are made on a local copy and reach the controls only through SetBindings. Each input
// is followed by Frame, because the key states and their down and up edges are read per frame.
TEST_F(InputFixture, ARebindTakesEffectAtOnceOnKeyboardAndPad) {
  InputBindings bindings = controls.Bindings();
  ASSERT_TRUE(bindings.SetKey(Key::Z, 0, 'j'));
  ASSERT_TRUE(bindings.SetPad(Key::Z, 0, PadControl::RightTrigger));
  controls.SetBindings(bindings);

  KeyboardKey('z', true);
  Frame();
  EXPECT_FALSE(controls.GetKey(Key::Z)) << "the old key no longer punches";
  KeyboardKey('j', true);
  Frame();
  EXPECT_TRUE(controls.GetKeyDown(Key::Z));
  KeyboardKey('j', false);
  KeyboardKey('z', false);
  Frame();

  PadAxis(GamepadAxis::RightTrigger, 0.9f);
  Frame();
  EXPECT_TRUE(controls.GetKey(Key::Z));
  EXPECT_TRUE(controls.GetKey(Key::P)) << "the trigger also keeps its default: power";

  // A key held while its binding goes away is released, not stuck.
  bindings.SetPad(Key::Z, 0, std::nullopt);
  // The trigger still stands at 0.9 and no further pad event is sent, so the release seen after
  // the next Frame can only come from the change of bindings.
  controls.SetBindings(bindings);
  Frame();
  EXPECT_TRUE(controls.GetKeyUp(Key::Z));
}

TEST_F(InputFixture, MovementKeysDriveTheAxesWhereverTheyAreBound) {
  InputBindings bindings = controls.Bindings();
  // Slot 1 held 'a', which this replaces. Slot 0 keeps its own key.
  bindings.SetKey(Key::LeftArrow, 1, 'j');
  controls.SetBindings(bindings);
  KeyboardKey('j', true);
  Frame();
  EXPECT_EQ(controls.GetAxis(Axis::LeftRight), -1);
  EXPECT_TRUE(controls.GetKey(Key::LeftArrow));
  // If 'a' still counted, the axis would stay at -1 after 'j' is let go.
  KeyboardKey('a', true);  // no longer bound to anything
  KeyboardKey('j', false);
  Frame();
  EXPECT_EQ(controls.GetAxis(Axis::LeftRight), 0);
}

// A refused call returns false and must leave the bindings untouched, which the comparison with
// the defaults at the end checks for all five attempts together.
TEST(InputBindings, TheBackKeyCannotBeTakenAway) {
  InputBindings bindings = InputBindings::Defaults();
  EXPECT_FALSE(bindings.SetKey(Key::Escape, 0, 'q'));
  // The rule holds in both directions: the back action takes no other key, and its own key and the
  // pad's Start cannot be given to another action.
  EXPECT_FALSE(bindings.SetKey(Key::Z, 0, KeyCodes::Escape));
  EXPECT_FALSE(bindings.SetPad(Key::Z, 0, PadControl::Start));
  EXPECT_FALSE(bindings.SetKey(Key::Z, 0, 999)) << "not a key";
  // Slots count from 0, so Slots itself is the first index out of range.
  EXPECT_FALSE(bindings.SetKey(Key::Z, InputBindings::Slots, 'q'));
  EXPECT_EQ(bindings, InputBindings::Defaults());
}

TEST(InputBindings, ConflictsNameEveryActionSharingAControl) {
  InputBindings bindings = InputBindings::Defaults();
  EXPECT_TRUE(bindings.Conflicts().empty()) << "the defaults are clean";
  // A control already in use is accepted, not refused. Key 'z' is now in slot 0 of Z and slot 1 of
  // X, and the sharing is only reported by Conflicts.
  bindings.SetKey(Key::X, 1, 'z');
  bindings.SetPad(Key::Space, 1, PadControl::X);
  const auto conflicts = bindings.Conflicts();
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_FALSE(conflicts[0].pad);
  EXPECT_EQ(conflicts[0].code, 'z');
  // The vectors are compared in order, so the sequence of the actions is part of what is checked,
  // as is the keyboard conflict coming before the pad one.
  EXPECT_EQ(conflicts[0].actions, (std::vector<Key>{Key::Z, Key::X}));
  EXPECT_TRUE(conflicts[1].pad);
  EXPECT_EQ(conflicts[1].actions, (std::vector<Key>{Key::Z, Key::Space}));
  EXPECT_TRUE(bindings.InConflict(Key::Z, false, 0));
  EXPECT_TRUE(bindings.InConflict(Key::X, false, 1));
  // InConflict answers for a single slot: slot 0 of X still holds its own key, and only slot 1
  // shares 'z'.
  EXPECT_FALSE(bindings.InConflict(Key::X, false, 0));
}

TEST(InputBindings, TheFileRoundTripsAndADamagedOneIsReadAsFarAsItGoes) {
  InputBindings changed = InputBindings::Defaults();
  changed.SetKey(Key::Z, 0, KeyCodes::LeftShift);
  changed.SetKey(Key::Z, 1, KeyCodes::Keypad0 + 4);
  // An emptied slot has to survive the round trip as empty, not come back as the default.
  changed.SetPad(Key::V, 1, std::nullopt);
  InputBindings read;
  std::vector<std::string> problems;
  ASSERT_TRUE(InputBindings::FromText(changed.ToText(), read, problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read, changed);
  // The file stores action and key names, not numbers: Key::Z appears as "Punch" and Keypad0 + 4
  // as "Keypad 4".
  EXPECT_NE(changed.ToText().find("\"Punch\": [\"Left Shift\", \"Keypad 4\"]"), std::string::npos) << changed.ToText();

  const std::string damaged = R"({"format": 1,
    "keyboard": {"Punch": ["J", "Banana"], "Dance": ["K"], "Back": ["Q"], "Kick": "X"},
    "gamepad": {"Jump": ["B", "A", "Y"]}})";
  // Emptied first, so that the count below covers this text alone.
  problems.clear();
  ASSERT_TRUE(InputBindings::FromText(damaged, read, problems));
  EXPECT_EQ(read.KeyAt(Key::Z, 0), 'j');
  // An unknown key name leaves its slot empty, while the good name beside it is still read.
  EXPECT_EQ(read.KeyAt(Key::Z, 1), std::nullopt);
  EXPECT_EQ(read.KeyAt(Key::X, 0), 'x') << "an entry that is not a list keeps the default";
  // The list fills the slots in order, so B and A land in slots 0 and 1, and Y has no slot left
  // and is reported.
  EXPECT_EQ(read.PadAt(Key::Space, 0), PadControl::B);
  EXPECT_EQ(read.PadAt(Key::Space, 1), PadControl::A);
  EXPECT_EQ(read.PadAt(Key::Z, 0), PadControl::X) << "the pad's punch was not in the file";
  EXPECT_EQ(problems.size(), 5u);  // Banana, Dance, Back, Kick, the third pad control

  // Empty text, a list at the top, another format number and no format number are all refused. The
  // result is still written: it held 'j' for Z from the damaged text and must now equal the
  // defaults.
  for (const char* text : {"", "[]", "{\"format\": 2}", "{\"keyboard\": {}}"}) {
    problems.clear();
    EXPECT_FALSE(InputBindings::FromText(text, read, problems)) << text;
    EXPECT_EQ(read, InputBindings::Defaults()) << text;
  }
}

TEST(KeyCodes, EveryNamedCodeReadsBackFromItsName) {
  int named = 0;
  for (int code = 0; code < 512; ++code) {
    const std::string name = KeyCodeName(code);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(KeyCodeFromName(name), code) << name;
  }
  // Codes without a name are skipped, so without this lower bound the loop would pass even if no
  // code had a name.
  EXPECT_GT(named, 70);
  // Names are matched whatever their case, and a letter gives its lower-case code.
  EXPECT_EQ(KeyCodeFromName("left shift"), KeyCodes::LeftShift);
  EXPECT_EQ(KeyCodeFromName("Q"), 'q');
  EXPECT_FALSE(KeyCodeFromName("F13"));
}

// No Frame is called here: the last device and the captured controls change as soon as an event is
// handled.
TEST_F(InputFixture, TheLastDeviceUsedAndTheCapturedControls) {
  EXPECT_EQ(controls.LastDevice(), InputDevice::Keyboard);
  controls.StartCapture();
  PadAxis(GamepadAxis::LeftTrigger, 0.8f);
  EXPECT_EQ(controls.LastDevice(), InputDevice::Gamepad);
  EXPECT_EQ(controls.CapturedPad(), PadControl::LeftTrigger);
  EXPECT_FALSE(controls.CapturedKey());
  // The key and the pad control are captured separately, so the trigger caught earlier does not
  // keep this key from being caught.
  KeyboardKey('k', true);
  EXPECT_EQ(controls.LastDevice(), InputDevice::Keyboard);
  EXPECT_EQ(controls.CapturedKey(), 'k');
  FingerDown(3, {100, 600});
  EXPECT_EQ(controls.LastDevice(), InputDevice::Touch);
  PadAxis(GamepadAxis::LeftX, 0.1f);  // drift is not use
  EXPECT_EQ(controls.LastDevice(), InputDevice::Touch);
  PadButton(GamepadButton::Y, true);
  EXPECT_EQ(controls.LastDevice(), InputDevice::Gamepad);
  // A new capture forgets the earlier one, and controls still held, here Y and the left trigger,
  // do not count as new presses.
  controls.StartCapture();
  EXPECT_FALSE(controls.CapturedPad());
  EXPECT_FALSE(controls.Rumble(0.5f, 0.2)) << "no real pad is open";
}
