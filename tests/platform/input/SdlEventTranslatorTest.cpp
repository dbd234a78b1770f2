// The translation of SDL events (built by hand; no SDL subsystem is started) into input events.
#include "platform/input/SdlEventTranslator.h"
#include "platform/input/KeyCodes.h"

#include "platform/input/Key.h"

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Width and height differ so that scaling by the wrong side shows up in the finger test.
const Vec2 Screen{1000, 500};

// Only the scancode is filled in and the layout-dependent keysym.sym stays 0, so a translator that
// went by the symbol would fail these tests.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat;
  return e;
}

}  // namespace

TEST(SdlEventTranslator, KeysByPositionAndRepeatsDropped) {
  SdlEventTranslator translator;
  // Escape and the Android back key share code 27, so either one works as the back key.
  struct Case {
    SDL_Scancode scancode;
    int code;
  } cases[] = {{SDL_SCANCODE_ESCAPE, 27},
               {SDL_SCANCODE_AC_BACK, 27},
               {SDL_SCANCODE_SPACE, KeyCodes::Space},
               {SDL_SCANCODE_LEFT, KeyCodes::LeftArrow},
               {SDL_SCANCODE_UP, KeyCodes::UpArrow},
               {SDL_SCANCODE_Z, 'z'},
               {SDL_SCANCODE_W, 'w'},
               {SDL_SCANCODE_0, '0'},
               {SDL_SCANCODE_KP_4, KeyCodes::Keypad0 + 4},
               {SDL_SCANCODE_LSHIFT, KeyCodes::LeftShift},
               {SDL_SCANCODE_APOSTROPHE, '\''}};
  for (const Case& c : cases) {
    SDL_Event e = KeyEvent(SDL_KEYDOWN, c.scancode);
    auto event = translator.Translate(&e, Screen);
    ASSERT_TRUE(event) << c.scancode;
    EXPECT_EQ(event->_type, InputEventType::KeyDown);
    EXPECT_EQ(event->_keyCode, c.code) << c.scancode;
  }
  SDL_Event up = KeyEvent(SDL_KEYUP, SDL_SCANCODE_X);
  EXPECT_EQ(translator.Translate(&up, Screen)->_type, InputEventType::KeyUp);
  // SDL sends further key-down events while a key is held, marked by a non-zero repeat. Dropping
  // them leaves one press per hold.
  SDL_Event repeat = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_X, 1);
  EXPECT_FALSE(translator.Translate(&repeat, Screen));
  // A key the translator has no code for gives no event at all, so callers must test the result
  // before using it.
  SDL_Event other = KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F5);
  EXPECT_FALSE(translator.Translate(&other, Screen));
}

TEST(SdlEventTranslator, OneFingerIsOnePointerAndFingersAreScaledToTheScreen) {
  SdlEventTranslator translator;
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 3;
  finger.tfinger.fingerId = 42;
  // SDL gives finger positions as fractions of the window: 0.25 of 1000 and 0.5 of 500 both come
  // to 250. With the sides swapped the result would be 125 and 500.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.5f;
  auto event = translator.Translate(&finger, Screen);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->_type, InputEventType::PointerDown);
  EXPECT_TRUE(event->_touch);
  EXPECT_EQ(event->_pointer, 42);
  EXPECT_EQ(event->_position, Vec2(250, 250));

  // The mouse events SDL makes up for that finger, and the fingers it makes up for the mouse.
  SDL_Event fakeMouse{};
  // If these passed too, one touch would arrive twice, once as a finger and once as the mouse
  // pointer.
  fakeMouse.type = SDL_MOUSEBUTTONDOWN;
  fakeMouse.button.which = SDL_TOUCH_MOUSEID;
  fakeMouse.button.button = SDL_BUTTON_LEFT;
  EXPECT_FALSE(translator.Translate(&fakeMouse, Screen));
  // A copy of the finger accepted above with only the touch id changed, so the refusal can rest on
  // nothing but that id.
  SDL_Event fakeFinger = finger;
  fakeFinger.tfinger.touchId = SDL_MOUSE_TOUCHID;
  EXPECT_FALSE(translator.Translate(&fakeFinger, Screen));

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONUP;
  mouse.button.button = SDL_BUTTON_LEFT;
  // Mouse positions are already in pixels and pass through unscaled, unlike those of fingers.
  mouse.button.x = 12;
  mouse.button.y = 34;
  event = translator.Translate(&mouse, Screen);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->_type, InputEventType::PointerUp);
  EXPECT_EQ(event->_pointer, InputEvent::MousePointer);
  EXPECT_EQ(event->_position, Vec2(12, 34));
  // The same event with the right button gives nothing, so a right click never acts as a pointer.
  mouse.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(translator.Translate(&mouse, Screen));
}

TEST(SdlEventTranslator, GamepadButtonsAxesAndFocus) {
  SdlEventTranslator translator;
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 5;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  auto event = translator.Translate(&button, Screen);
  ASSERT_TRUE(event);
  // The id in SDL's which field is carried over, which lets the receiver tell several pads apart.
  EXPECT_EQ(event->_gamepad, 5);
  EXPECT_EQ(event->_button, GamepadButton::DpadLeft);

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 5;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  // The 16-bit range is lopsided, from -32768 to 32767, yet both ends must give exactly -1 and 1.
  // Dividing by 32768 alone would leave a full trigger just short of 1, and dividing by 32767
  // alone would take this value just past -1. The sign is kept as SDL reports it.
  axis.caxis.value = -32768;
  event = translator.Translate(&axis, Screen);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->_axis, GamepadAxis::LeftY);
  EXPECT_EQ(event->_value, -1);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 32767;
  EXPECT_EQ(translator.Translate(&axis, Screen)->_value, 1);

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 5;
  event = translator.Translate(&removed, Screen);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->_type, InputEventType::GamepadRemoved);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  // Losing focus is not an event type of its own but a kind of window event, so the translator has
  // to look at this inner field as well.
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_EQ(translator.Translate(&focus, Screen)->_type, InputEventType::FocusLost);
}

#endif
