// The window's events working the menus: a gamepad's d-pad moves the focus a button has and its
// A button presses the focused button, like the keyboard's arrows and Enter; with nothing
// focused the pad is left to the fighter.
#include "platform/app/AppOptions.h"
#include "platform/app/GameWindow.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

#include "support/OffscreenView.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// A hidden window and a scene with two buttons side by side. The window is declared after input
// and controls, so it is destroyed before them. The click counters live here because the buttons'
// handlers write to them.
struct WindowNavigation : ::testing::Test {
  Runtime runtime;
  Scene scene{runtime};
  UiInput input;
  VirtualControls controls;
  std::unique_ptr<GameWindow> window;
  Button* left = nullptr;
  Button* right = nullptr;
  int leftClicks = 0, rightClicks = 0;

  void SetUp() override {
    AppOptions options;
    options.headless = true;  // a hidden window
    try {
      window = std::make_unique<GameWindow>(options, CITRUS_CONTENT_DIR, input);
    } catch (const std::exception& e) {
      // Both macros return from SetUp, so the lines below never run with an empty window pointer,
      // and the test body is not run either. Required decides whether a machine without a window
      // is a failure or a skip.
      if (citrus_test::OffscreenView::Required()) FAIL() << "no window: " << e.what();
      GTEST_SKIP() << "no window (" << e.what() << ")";
    }
    window->Attach(controls);
    // Stays open until SetUp returns, so it covers every object created below.
    Scene::ConstructionScope building(scene);
    Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // The two buttons differ only in x, -300 and 300, which puts them on one row so that left and
    // right on the d-pad lead from one to the other. The handler's reference reaches the fixture's
    // own counter, so it stays valid after this lambda returns.
    const auto make = [&](const char* name, float x, int& clicks) {
      Object* o = scene.CreateObject(name, canvas);
      o->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {200, 100});
      o->AddComponent<Image>();
      Button* button = o->AddComponent<Button>();
      button->AddOnClick([&clicks] { ++clicks; });
      return button;
    };
    left = make("Left", -300, leftClicks);
    right = make("Right", 300, rightClicks);
  }
  // Sends a full tap through SDL's own queue, so the window handles it like a real event. SDL
  // copies an event when it is pushed, which is why one variable can serve for the press and the
  // release; a single pump then handles both.
  void Pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = SDL_PRESSED;
    SDL_PushEvent(&e);
    e.type = SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    window->PumpEvents(scene, controls);
  }
};

TEST_F(WindowNavigation, ThePadsDpadMovesTheFocusAndAPressesTheFocusedButton) {
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(leftClicks + rightClicks, 0) << "nothing focused: the pad belongs to the fighter";
  // Focus is given by hand, because the press above showed that the pad does nothing to the menu
  // until a button has it.
  input.SetFocus(left);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(input.Focused(), right);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(rightClicks, 1);
  // Moving back and pressing again shows that the press follows the focus: Left is clicked for the
  // first time here, after both earlier presses of A passed it by.
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Pad(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(leftClicks, 1);
}

}  // namespace
