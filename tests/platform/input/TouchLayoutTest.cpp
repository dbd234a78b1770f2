// Touch layout: while editing, a finger drags the control under it and nothing is pressed; the
// resized and moved layout reads back from its text, clamped, and fits any screen size.
#include "InputFixture.h"

#include "platform/input/TouchLayout.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::InputFixture;

TEST_F(InputFixture, EditingDragsAndResizesControlsWithoutPressingThem) {
  const Vec2 punch = *ButtonCenter(Key::Z);
  controls.SetTouchLayoutEditing(true);
  FingerDown(1, punch);
  FingerMove(1, {640, 360});
  Frame();
  EXPECT_FALSE(controls.GetKey(Key::Z)) << "editing presses nothing";
  FingerUp(1, {640, 360});
  controls.ScaleSelectedTouchControl(1.5f);
  controls.SetTouchLayoutEditing(false);

  const auto& placed = controls.GetTouchLayout().buttons[0];
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->at.x, 0.5f, 1e-5f);
  EXPECT_NEAR(placed->scale, 1.5f, 1e-5f);
  // The moved button now works where it was put, at its new size.
  FingerDown(2, {640 + 0.1f * 720, 360});
  Frame();
  EXPECT_TRUE(controls.GetKey(Key::Z));
  FingerUp(2, {640, 360});

  // A layout is kept in shares of the screen: on another size it lands in the same place.
  const TouchLayout layout = TouchLayout::FromText(controls.GetTouchLayout().ToText());
  EXPECT_EQ(layout, controls.GetTouchLayout());
  controls.SetScreenSize(1920, 1080);
  EXPECT_NEAR(ButtonCenter(Key::Z)->x, 960, 1e-3f);
}

TEST(TouchLayout, DamagedTextIsReadAsFarAsItMakesSense) {
  EXPECT_TRUE(TouchLayout::FromText("").IsDefault());
  EXPECT_TRUE(TouchLayout::FromText("[1, 2]").IsDefault());
  const TouchLayout read =
      TouchLayout::FromText(R"({"stick": {"x": 7, "y": -1, "scale": 40}, "buttons": [null, {"x": 0.5}, {"x": 0.2, "y": 0.3}]})");
  ASSERT_TRUE(read.stick);
  EXPECT_EQ(read.stick->at, Vec2(1, 0));
  EXPECT_EQ(read.stick->scale, TouchLayout::MaxScale);
  EXPECT_FALSE(read.buttons[0]);
  EXPECT_FALSE(read.buttons[1]) << "no y: not a place";
  ASSERT_TRUE(read.buttons[2]);
  EXPECT_EQ(read.buttons[2]->scale, 1);
}
