// The virtual controls: every source reaches the same named keys with the same frame edges,
// sources combine, and gamepads come and go.
#include "InputFixture.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

// Source and the fixture refer to each other: the callback in Source takes a fixture by reference,
// for which this declaration is enough, while the fixture's base class is built on Source.
class SourceFixture;

// One way of holding a game key. `set` returns false when the source has no such key.
struct Source {
  const char* name;
  std::function<bool(SourceFixture&, Key, bool)> set;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Source; a failing case then prints the source's name instead of the object's raw bytes.
void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }

class SourceFixture : public InputFixture, public ::testing::WithParamInterface<Source> {
public:
  // Passes the key to the source under test. False means that this source cannot hold the key and
  // nothing was sent, so the tests skip that key.
  bool Hold(Key key, bool down) { return GetParam().set(*this, key, down); }

  bool ByKeyboard(Key key, bool down) {
    KeyboardKey(KeyCode(key), down);
    return true;
  }
  // Press and release both go to the button's centre, and a finger keeps id 3 for both, so the
  // release ends the touch that the press began. A key without an on-screen button returns false
  // before any event is sent.
  bool ByPointer(Key key, bool down, bool touch) {
    auto at = ButtonCenter(key);
    if (!at) return false;
    auto type = down ? InputEventType::PointerDown : InputEventType::PointerUp;
    Send(touch ? InputEvent::Finger(type, 3, *at) : InputEvent::Mouse(type, *at));
    return true;
  }
  bool ByGamepad(Key key, bool down) {
    auto button = PadButtonFor(key);
    if (!button) return false;
    PadButton(*button, down);
    return true;
  }
  // The script's key stays down over later frames until it is set to false, just like a held
  // physical key.
  bool ByScript(Key key, bool down) {
    controls.Script().SetKey(key, down);
    return true;
  }
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
const Source Sources[] = {
    {"Keyboard", [](SourceFixture& f, Key k, bool down) { return f.ByKeyboard(k, down); }},
    {"Finger", [](SourceFixture& f, Key k, bool down) { return f.ByPointer(k, down, true); }},
    {"Mouse", [](SourceFixture& f, Key k, bool down) { return f.ByPointer(k, down, false); }},
    {"Gamepad", [](SourceFixture& f, Key k, bool down) { return f.ByGamepad(k, down); }},
    {"Script", [](SourceFixture& f, Key k, bool down) { return f.ByScript(k, down); }},
};

constexpr Key AllKeys[] = {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow, Key::V,     Key::Z,
                           Key::X,         Key::C,          Key::Space,   Key::P,         Key::Escape};

}  // namespace

// Edges gives the key's name and three marks: d for the frame it goes down, h while held, u for
// the frame it comes up. A hold of two frames on Z therefore reads Z:dh-, Z:-h-, Z:--u and then
// Z:---.
TEST_P(SourceFixture, HeldKeyIsPressedOnceAndReleasedOnce) {
  // Counts the keys that the source could hold; without it, a source that refused them all would
  // skip the whole loop and pass.
  int reached = 0;
  for (Key key : AllKeys) {
    if (!Hold(key, true)) continue;
    ++reached;
    SCOPED_TRACE(std::string(KeyName(key)));
    Frame();
    EXPECT_EQ(Edges(key), std::string(KeyName(key)) + ":dh-");
    // Catches crossed mappings, where one key or button would also hold a neighbouring key.
    for (Key other : AllKeys) {
      if (other != key) {
        EXPECT_FALSE(controls.GetKey(other)) << KeyName(other);
      }
    }
    Frame();
    EXPECT_EQ(Edges(key), std::string(KeyName(key)) + ":-h-");
    Hold(key, false);
    Frame();
    EXPECT_EQ(Edges(key), std::string(KeyName(key)) + ":--u");
    // A frame at rest shows that the up edge lasts one frame, and leaves the shared controls idle
    // for the next key.
    Frame();
    EXPECT_EQ(Edges(key), std::string(KeyName(key)) + ":---");
  }
  // Every source reaches at least the action keys the on-screen buttons carry.
  EXPECT_GE(reached, 6);
}

// Both events arrive before the first frame, so the state at that frame is already "up". The press
// must still be seen, and the release waits for the frame after it.
TEST_P(SourceFixture, TapBetweenTwoFramesIsPressedThenReleased) {
  for (Key key : AllKeys) {
    if (!Hold(key, true)) continue;
    SCOPED_TRACE(std::string(KeyName(key)));
    Hold(key, false);
    Frame();
    EXPECT_EQ(Edges(key), std::string(KeyName(key)) + ":dh-");
    Frame();
    EXPECT_EQ(Edges(key), std::string(KeyName(key)) + ":--u");
  }
}

INSTANTIATE_TEST_SUITE_P(AllSources, SourceFixture, ::testing::ValuesIn(Sources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, EveryGameKeyHasAKeyboardKeyAndAGamepadButton) {
  for (Key key : AllKeys) {
    EXPECT_EQ(KeyFromCode(KeyCode(key)), key);
    EXPECT_EQ(KeyFromName(KeyName(key)), key);
    EXPECT_TRUE(PadButtonFor(key).has_value()) << KeyName(key);
  }
  // 27 is the ASCII code of Escape. The lower-case "space" finds the key whose own name is
  // "Space", and a code bound to no key gives an empty result, not a default key.
  EXPECT_EQ(KeyFromCode(27), Key::Escape);
  EXPECT_EQ(KeyFromName("space"), Key::Space);
  EXPECT_FALSE(KeyFromCode('q').has_value());
}

// The mirror of the tap: a key shows one change a frame, in the order they came. The release takes
// the first frame, with the key not held, and the new press takes the second.
TEST_F(InputFixture, ReleaseAndPressOfAHeldKeyBetweenFramesIsSeenAsBoth) {
  KeyboardKey('z', true);
  Frame();
  KeyboardKey('z', false);
  KeyboardKey('z', true);
  Frame();
  EXPECT_EQ(Edges(Key::Z), "Z:--u");
  Frame();
  EXPECT_EQ(Edges(Key::Z), "Z:dh-");
}

// Edges come from the combined state, not from single sources: the second press adds no down edge,
// and the first release no up edge.
TEST_F(InputFixture, KeyHeldByTwoSourcesIsReleasedWhenBothLetGo) {
  KeyboardKey('x', true);
  Frame();
  PadButton(GamepadButton::Y, true);  // kick on the pad too
  Frame();
  EXPECT_EQ(Edges(Key::X), "X:-h-");
  KeyboardKey('x', false);
  Frame();
  EXPECT_EQ(Edges(Key::X), "X:-h-");
  PadButton(GamepadButton::Y, false);
  Frame();
  EXPECT_EQ(Edges(Key::X), "X:--u");
}

TEST_F(InputFixture, FocusLossReleasesKeyboardAndPointers) {
  KeyboardKey(KeyCodes::LeftArrow, true);
  FingerDown(1, *ButtonCenter(Key::C));
  Frame();
  // No key-up or finger-up is sent: this one event has to release both holds and bring the axis
  // back to 0.
  Send(InputEvent::LostFocus());
  Frame();
  EXPECT_EQ(Edges(Key::LeftArrow), "LeftArrow:--u");
  EXPECT_EQ(Edges(Key::C), "C:--u");
  EXPECT_EQ(controls.GetAxis(Axis::LeftRight), 0);
}

// --- axes ---

TEST_F(InputFixture, KeyboardDrivesBothAxesWithArrowsAndWasd) {
  // Opposite directions cancel, -1 + 1 = 0, while two keys for the same direction count once: A
  // with the left arrow gives -1, not -2.
  struct Case {
    std::vector<int> held;
    float leftRight, upDown;
  } cases[] = {
      {{KeyCodes::LeftArrow}, -1, 0},
      {{'d'}, 1, 0},
      {{KeyCodes::UpArrow}, 0, 1},
      {{'s'}, 0, -1},
      {{KeyCodes::LeftArrow, KeyCodes::RightArrow}, 0, 0},
      {{'a', KeyCodes::LeftArrow, 'w'}, -1, 1},
  };
  for (const Case& c : cases) {
    for (int code : c.held) KeyboardKey(code, true);
    Frame();
    EXPECT_EQ(controls.GetAxis("Keyboard Left-Right"), c.leftRight) << c.held.size();
    EXPECT_EQ(controls.GetAxis("Keyboard Up-Down"), c.upDown) << c.held.size();
    // Releasing and running a frame brings the axes to rest, so that no case inherits keys from
    // the one before.
    for (int code : c.held) KeyboardKey(code, false);
    Frame();
  }
  // A/D/W/S are the directions' second keys: A is the left key as well as the axis.
  KeyboardKey('a', true);
  Frame();
  EXPECT_TRUE(controls.GetKey(Key::LeftArrow));
}

// The value farthest from 0 wins with its sign, and values are not added: 0.5 against -0.8 gives
// -0.8, not -0.3.
TEST_F(InputFixture, AxisTakesTheStrongestSourceClamped) {
  struct Case {
    const char* name;
    float keyboard, stick, pad, script, expected;
  } cases[] = {
      {"keyboard beats a weaker script", -1, 0, 0, 0.3f, -1},
      {"stick against pad, pad stronger", 0, 0.5f, -0.8f, 0, -0.8f},
      {"script beyond range is clamped", 0, 0, 0, 2.5f, 1},
      {"sources at rest do not cancel", 0, 0.4f, 0, 0, 0.4f},
      {"a tie keeps the earlier source", 1, 0, 0, -1, 1},
  };
  const float r = Stick().Radius();
  const Vec2 rest = Stick().RestCenter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.keyboard != 0) KeyboardKey(c.keyboard < 0 ? KeyCodes::LeftArrow : KeyCodes::RightArrow, true);
    // The stick reads the finger's offset from its rest centre in radii, so touching down 0.5 * r
    // to the right gives 0.5 without a move.
    if (c.stick != 0) FingerDown(1, rest + Vec2{c.stick * r, 0});
    // Past the dead zone the pad's value is rescaled; feed the raw value that gives c.pad.
    const float dz = Gamepad::StickDeadZone;
    // Undoes the rescaling: with a dead zone of 0.15, c.pad = -0.8 feeds -(0.15 + 0.8 * 0.85) =
    // -0.83, which reads back as -(0.83 - 0.15) / 0.85 = -0.8.
    if (c.pad != 0) PadAxis(GamepadAxis::LeftX, (c.pad > 0 ? 1 : -1) * (dz + std::fabs(c.pad) * (1 - dz)));
    controls.Script().SetAxis("Keyboard Left-Right", c.script);
    Frame();
    EXPECT_NEAR(controls.GetAxis(Axis::LeftRight), c.expected, 1e-5f);

    // Lets go of all four sources whether or not the case used them; the check for 0 below proves
    // that nothing leaks into the next case.
    KeyboardKey(KeyCodes::LeftArrow, false);
    KeyboardKey(KeyCodes::RightArrow, false);
    FingerUp(1, rest);
    PadAxis(GamepadAxis::LeftX, 0);
    controls.Script().SetAxis(Axis::LeftRight, 0);
    Frame();
    EXPECT_EQ(controls.GetAxis(Axis::LeftRight), 0);
  }
}

TEST_F(InputFixture, GamepadStickHasADriftDeadZoneAndUpIsPositive) {
  // The corner (1, 1) has length 1.414 and is scaled back to 1, so both parts become 0.7071;
  // up-down is negative because the device counts down as positive. A raw 0.2 gives 0.05 / 0.85,
  // about 0.059.
  struct Case {
    Vec2 raw;
    Vec2 expected;  // left-right, up-down
  } cases[] = {
      {{0.1f, 0.05f}, {0, 0}},                   // drift
      {{1, 0}, {1, 0}},                          // full right
      {{0, -1}, {0, 1}},                         // the device's up is negative
      {{0.2f, 0}, {(0.2f - 0.15f) / 0.85f, 0}},  // grows from 0 past the dead zone
      {{1, 1}, {0.70710678f, -0.70710678f}},     // a square gate's corner stays inside the disc
  };
  for (const Case& c : cases) {
    // Both axes are written in each case, so the previous case's values are overwritten and no
    // reset is needed.
    PadAxis(GamepadAxis::LeftX, c.raw.x);
    PadAxis(GamepadAxis::LeftY, c.raw.y);
    Frame();
    EXPECT_NEAR(controls.GetAxis(Axis::LeftRight), c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(controls.GetAxis(Axis::UpDown), c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
}

TEST_F(InputFixture, GamepadDpadAndTriggersHoldKeys) {
  PadButton(GamepadButton::DpadLeft, true);
  PadAxis(GamepadAxis::LeftTrigger, 0.8f);
  PadAxis(GamepadAxis::RightTrigger, 0.3f);  // not pulled far enough
  Frame();
  EXPECT_TRUE(controls.GetKeyDown(Key::LeftArrow));
  EXPECT_EQ(controls.GetAxis(Axis::LeftRight), -1);
  EXPECT_TRUE(controls.GetKey(Key::V));
  EXPECT_FALSE(controls.GetKey(Key::P));
  // The shoulder and the trigger hold the same guard: letting go of one keeps it up.
  PadButton(GamepadButton::LeftShoulder, true);
  // The shoulder goes down before the trigger is let go, so V is held throughout and shows no
  // edge.
  PadAxis(GamepadAxis::LeftTrigger, 0);
  Frame();
  EXPECT_EQ(Edges(Key::V), "V:-h-");
}

TEST_F(InputFixture, GamepadRemovalReleasesWhatItHeldAndReAddStartsClean) {
  PadButton(GamepadButton::A, true);
  PadAxis(GamepadAxis::LeftX, 1);
  Frame();
  ASSERT_TRUE(controls.GetKey(Key::Space));
  ASSERT_EQ(controls.ConnectedGamepads(), 1);

  // Removal alone must release the button and centre the stick, as no button-up or axis event
  // follows it.
  Send(InputEvent::PadConnection(PadId, false));
  Frame();
  EXPECT_EQ(Edges(Key::Space), "Space:--u");
  EXPECT_EQ(controls.GetAxis(Axis::LeftRight), 0);
  EXPECT_EQ(controls.ConnectedGamepads(), 0);

  PadButton(GamepadButton::B, true);  // a late event of the removed pad
  Frame();
  EXPECT_FALSE(controls.GetKey(Key::C));

  // A was down when the pad went away, yet Space stays up after the return: the pad's old state is
  // forgotten, and B has to be pressed anew.
  Send(InputEvent::PadConnection(PadId, true));
  PadButton(GamepadButton::B, true);
  Frame();
  EXPECT_EQ(Edges(Key::C), "C:dh-");
  EXPECT_FALSE(controls.GetKey(Key::Space));
  EXPECT_EQ(controls.ConnectedGamepads(), 1);
}

TEST_F(InputFixture, TwoGamepadsAreSeparateSources) {
  Send(InputEvent::PadConnection(8, true));
  PadButton(GamepadButton::X, true);
  Send(InputEvent::PadButton(8, GamepadButton::X, true));
  Frame();
  Send(InputEvent::PadConnection(8, false));  // unplugging one pad keeps the other's punch held
  Frame();
  EXPECT_EQ(Edges(Key::Z), "Z:-h-");
  EXPECT_EQ(controls.ConnectedGamepads(), 1);
}

// --- script ---

TEST_F(InputFixture, ScriptTimelinePressesAtAFrameForSomeFrames) {
  // Frames count from 0 at the first Frame(): start 3 for 2 frames holds Z in frames 3 and 4, with
  // the up edge in frame 5. The axis is held in frame 1 alone.
  controls.Script().PressAt(Key::Z, 3, 2);
  controls.Script().HoldAxisAt(Axis::UpDown, -0.5f, 1, 1);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 7; ++frame) {
    Frame();
    seen.push_back(Edges(Key::Z));
    EXPECT_EQ(controls.GetAxis(Axis::UpDown), frame == 1 ? -0.5f : 0) << frame;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Z:---", "Z:---", "Z:---", "Z:dh-", "Z:-h-", "Z:--u", "Z:---"}));

  // Relative to now; a request for the past is refused.
  controls.Script().PressFor(Key::Space, 1);
  // Seven frames, 0 to 6, have run, so frame 0 is past and C is never pressed, while PressFor
  // holds Space for the coming frame.
  controls.Script().PressAt(Key::C, 0, 1);
  Frame();
  EXPECT_EQ(Edges(Key::Space), "Space:dh-");
  EXPECT_FALSE(controls.GetKey(Key::C));
  Frame();
  EXPECT_EQ(Edges(Key::Space), "Space:--u");
}

// Setting an unknown name is ignored: it neither creates an axis that could be read back nor falls
// through to a real one.
TEST_F(InputFixture, UnknownAxisNameReadsZero) {
  controls.Script().SetAxis("Horizontal", 1);
  Frame();
  EXPECT_EQ(controls.GetAxis("Horizontal"), 0);
  EXPECT_EQ(controls.GetAxis(Axis::LeftRight), 0);
}
