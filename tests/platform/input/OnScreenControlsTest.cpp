// The on-screen stick and buttons: fixed and dynamic stick, several fingers at once, sliding
// between buttons, the UI taking presses, visibility and layout.
#include "InputFixture.h"

#include "platform/input/ControlShapes.h"

#include <algorithm>
#include <set>

using namespace engine;
using namespace engine::test;

namespace {

class StickFixture : public InputFixture {
public:
  Vec2 Value() const { return {controls.GetAxis(Axis::LeftRight), controls.GetAxis(Axis::UpDown)}; }
  // A point in the stick's zone well away from the fixed stick and the buttons.
  Vec2 OpenZonePoint() const { return {Stick().Zone()._max.x * 0.8f, 120}; }
};

}  // namespace

TEST_F(StickFixture, FixedStickGivesKnobOffsetOverRadiusUpPositive) {
  const Vec2 rest = Stick().RestCenter();
  const float r = Stick().Radius();
  FingerDown(1, rest + Vec2{0.5f * r, 0});
  Frame();
  EXPECT_NEAR(Value().x, 0.5f, 1e-5f);
  EXPECT_NEAR(Value().y, 0, 1e-5f);

  FingerMove(1, rest + Vec2{0, -3 * r});  // dragged far up (screen y runs down): clamped to the rim
  Frame();
  EXPECT_NEAR(Value().x, 0, 1e-5f);
  EXPECT_NEAR(Value().y, 1, 1e-5f);
  EXPECT_NEAR(glm::length(Stick().KnobOffset()), r, 1e-3f);
  EXPECT_EQ(Stick().Center(), rest);

  FingerUp(1, rest);
  Frame();
  EXPECT_EQ(Value(), Vec2(0, 0));
  EXPECT_FALSE(Stick().IsHeld());

  // A fixed stick ignores presses in its zone away from its base.
  FingerDown(2, OpenZonePoint());
  FingerMove(2, OpenZonePoint() + Vec2{r, 0});
  Frame();
  EXPECT_EQ(Value(), Vec2(0, 0));
}

TEST_F(StickFixture, DynamicStickAppearsUnderTheFingerAndReturnsToRest) {
  controls.SetStickDynamic(true);
  const float r = Stick().Radius();
  const Vec2 landing = OpenZonePoint();
  FingerDown(1, landing);
  Frame();
  EXPECT_EQ(Stick().Center(), landing);
  EXPECT_EQ(Value(), Vec2(0, 0));  // landing is the centre, not a push

  FingerMove(1, landing + Vec2{-0.25f * r, 0.5f * r});
  Frame();
  EXPECT_NEAR(Value().x, -0.25f, 1e-5f);
  EXPECT_NEAR(Value().y, -0.5f, 1e-5f);

  FingerUp(1, landing);
  Frame();
  EXPECT_EQ(Stick().Center(), Stick().RestCenter());
  EXPECT_EQ(Value(), Vec2(0, 0));

  // Outside its zone (the right part of the screen) a press does not take it.
  FingerDown(2, {Stick().Zone()._max.x + 10, 100});
  Frame();
  EXPECT_FALSE(Stick().IsHeld());
}

TEST_F(StickFixture, SwitchingVariantWhileHeldLetsGoAndTheNextPressUsesTheNewOne) {
  const float r = Stick().Radius();
  FingerDown(1, Stick().RestCenter() + Vec2{r, 0});
  Frame();
  ASSERT_NEAR(Value().x, 1, 1e-5f);

  controls.SetStickDynamic(true);
  Frame();
  EXPECT_EQ(Value(), Vec2(0, 0));
  FingerMove(1, Stick().RestCenter() + Vec2{-r, 0});  // the old finger no longer drives it
  Frame();
  EXPECT_EQ(Value(), Vec2(0, 0));
  FingerUp(1, {});

  FingerDown(2, OpenZonePoint());
  FingerMove(2, OpenZonePoint() + Vec2{0, -r});
  Frame();
  EXPECT_NEAR(Value().y, 1, 1e-5f);
  FingerUp(2, {});

  controls.SetStickDynamic(false);
  FingerDown(3, OpenZonePoint());
  Frame();
  EXPECT_FALSE(Stick().IsHeld());
}

TEST_F(StickFixture, OneFingerOnTheStickAndOthersOnButtonsAtOnce) {
  const float r = Stick().Radius();
  FingerDown(10, Stick().RestCenter());
  FingerMove(10, Stick().RestCenter() + Vec2{r, 0});
  FingerDown(11, *ButtonCenter(Key::Z));
  Frame();
  EXPECT_NEAR(Value().x, 1, 1e-5f);
  EXPECT_EQ(Edges(Key::Z), "Z:dh-");

  // A third finger lands on the stick's base while it is held: it neither takes nor moves it.
  FingerDown(12, Stick().RestCenter() + Vec2{-r * 0.5f, 0});
  FingerDown(13, *ButtonCenter(Key::Space));
  FingerUp(11, *ButtonCenter(Key::Z));
  Frame();
  EXPECT_NEAR(Value().x, 1, 1e-5f);
  EXPECT_EQ(Edges(Key::Z), "Z:--u");
  EXPECT_EQ(Edges(Key::Space), "Space:dh-");

  FingerUp(10, {});
  Frame();
  EXPECT_EQ(Value(), Vec2(0, 0));
  EXPECT_TRUE(controls.GetKey(Key::Space));
}

TEST_F(StickFixture, TwoFingersOnOneButtonHoldItUntilBothLift) {
  const Vec2 at = *ButtonCenter(Key::V);
  FingerDown(1, at);
  FingerDown(2, at + Vec2{2, 2});
  Frame();
  FingerUp(1, at);
  Frame();
  EXPECT_EQ(Edges(Key::V), "V:-h-");
  FingerUp(2, at);
  Frame();
  EXPECT_EQ(Edges(Key::V), "V:--u");
}

TEST_F(StickFixture, SlidingOffAButtonReleasesItAndOntoAnotherPressesThat) {
  FingerDown(1, *ButtonCenter(Key::Z));
  Frame();
  FingerMove(1, *ButtonCenter(Key::X));
  Frame();
  EXPECT_EQ(Edges(Key::Z), "Z:--u");
  EXPECT_EQ(Edges(Key::X), "X:dh-");
  FingerMove(1, {640, 100});  // empty screen
  Frame();
  EXPECT_EQ(Edges(Key::X), "X:--u");
  FingerMove(1, *ButtonCenter(Key::C));  // a finger that went down on no button can still roll onto one
  Frame();
  EXPECT_EQ(Edges(Key::C), "C:dh-");
  // Lifting a finger whose down event was lost is harmless; a repeated down replaces it.
  FingerDown(1, *ButtonCenter(Key::P));
  Frame();
  EXPECT_EQ(Edges(Key::C), "C:--u");
  EXPECT_EQ(Edges(Key::P), "P:dh-");
}

TEST_F(StickFixture, PressOverTheUiReachesNoControlEvenWhenSlidingOntoOne) {
  const Vec2 stick = Stick().RestCenter();
  controls.SetIsPointerOverUi([stick](float x, float y) { return glm::length(Vec2{x, y} - stick) < 20; });
  FingerDown(1, stick);
  FingerMove(1, stick + Vec2{Stick().Radius(), 0});
  Frame();
  EXPECT_FALSE(Stick().IsHeld());
  EXPECT_EQ(Value(), Vec2(0, 0));
  FingerMove(1, *ButtonCenter(Key::Z));
  Frame();
  EXPECT_FALSE(controls.GetKey(Key::Z));
  FingerUp(1, {});
  // Elsewhere the controls work as usual.
  FingerDown(2, *ButtonCenter(Key::Z));
  Frame();
  EXPECT_TRUE(controls.GetKey(Key::Z));
  FingerUp(2, {});

  // A UI that answers by pointer: the press it took stays off the controls.
  controls.SetIsPointerTakenByUi([](std::int64_t pointer, Vec2) { return pointer == 5; });
  FingerDown(5, *ButtonCenter(Key::X));
  FingerDown(6, *ButtonCenter(Key::C));
  Frame();
  EXPECT_FALSE(controls.GetKey(Key::X));
  EXPECT_TRUE(controls.GetKey(Key::C));
}

TEST(OnScreenVisibility, HiddenOnDesktopUntilTouchedOrAskedFor) {
  VirtualControls controls;
  controls.SetScreenSize(1280, 720);
  const Vec2 punch = controls.OnScreen().Buttons()[0].Center();
  EXPECT_FALSE(controls.OnScreenControlsVisible());
  EXPECT_TRUE(BuildControlShapes(controls.OnScreen()).empty());

  controls.HandleInput(InputEvent::Mouse(InputEventType::PointerDown, punch));  // a desktop click
  controls.BeginFrame();
  EXPECT_FALSE(controls.GetKey(controls.OnScreen().Buttons()[0].BoundKey()));
  controls.HandleInput(InputEvent::Mouse(InputEventType::PointerUp, punch));

  controls.HandleInput(InputEvent::Finger(InputEventType::PointerDown, 1, punch));  // the first touch shows them
  controls.BeginFrame();
  EXPECT_TRUE(controls.OnScreenControlsVisible());
  EXPECT_TRUE(controls.GetKey(controls.OnScreen().Buttons()[0].BoundKey()));

  // Hiding lets go of what they held and keeps later touches off them.
  controls.SetOnScreenControlsVisible(false);
  controls.BeginFrame();
  EXPECT_TRUE(controls.GetKeyUp(controls.OnScreen().Buttons()[0].BoundKey()));
  controls.HandleInput(InputEvent::Finger(InputEventType::PointerDown, 2, punch));
  controls.BeginFrame();
  EXPECT_FALSE(controls.GetKey(controls.OnScreen().Buttons()[0].BoundKey()));

  // Asked for, they also take the mouse.
  controls.SetOnScreenControlsVisible(true);
  controls.HandleInput(InputEvent::Mouse(InputEventType::PointerDown, punch));
  controls.BeginFrame();
  EXPECT_TRUE(controls.GetKey(controls.OnScreen().Buttons()[0].BoundKey()));
}

TEST(OnScreenLayout, ControlsFitTheScreenWithoutOverlapping) {
  const Vec2 sizes[] = {{1280, 720}, {800, 600}, {2560, 1080}, {720, 1280}};
  for (Vec2 size : sizes) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    OnScreenControls controls;
    controls.SetScreenSize(size);
    auto inside = [&](Vec2 c, float r) {
      return c.x - r >= 0 && c.y - r >= 0 && c.x + r <= size.x && c.y + r <= size.y;
    };
    const TouchStick& stick = controls.Stick();
    EXPECT_TRUE(inside(stick.RestCenter(), stick.Radius()));
    std::set<Key> keys;
    auto buttons = controls.Buttons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      keys.insert(buttons[i].BoundKey());
      EXPECT_TRUE(inside(buttons[i].Center(), buttons[i].Radius())) << buttons[i].Label();
      EXPECT_GT(glm::length(buttons[i].Center() - stick.RestCenter()),
                buttons[i].Radius() + stick.Radius() * TouchStick::GrabScale)
          << buttons[i].Label();
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        EXPECT_GT(glm::length(buttons[i].Center() - buttons[j].Center()), buttons[i].Radius() + buttons[j].Radius())
            << buttons[i].Label() << " / " << buttons[j].Label();
      }
    }
    // The action keys the fighter reads: punch, kick, grab, jump, guard, power.
    EXPECT_EQ(keys, (std::set<Key>{Key::Z, Key::X, Key::C, Key::Space, Key::V, Key::P}));
  }
}

TEST_F(StickFixture, ShapesShowTheKnobWhereItIsAndPressedButtons) {
  ControlShapeStyle style;
  style._segments = 12;
  const float r = Stick().Radius();
  FingerDown(1, Stick().RestCenter() + Vec2{r, 0});
  FingerDown(2, *ButtonCenter(Key::X));
  Frame();
  std::vector<ShapeVertex> shapes = BuildControlShapes(controls.OnScreen(), style);
  const size_t disc = 3 * 12;
  ASSERT_EQ(shapes.size(), disc * (2 + controls.OnScreen().Buttons().size()));
  // The knob's disc is centred on the knob.
  const Vec2 knob = Stick().Center() + Stick().KnobOffset();
  for (size_t i = disc; i < 2 * disc; ++i) {
    EXPECT_LE(glm::length(shapes[i]._position - knob), Stick().KnobRadius() + 1e-3f);
  }
  EXPECT_EQ(shapes[disc]._color, style._stickKnobHeld);
  auto buttons = controls.OnScreen().Buttons();
  for (size_t b = 0; b < buttons.size(); ++b) {
    const Color& c = shapes[(2 + b) * disc]._color;
    EXPECT_EQ(c, buttons[b].BoundKey() == Key::X ? style._buttonPressed : style._button) << buttons[b].Label();
  }
}
