// The quit panel: the back key opens it and stops game time, closes it and restores the scale
// it found; its buttons close it or end the game.
#include "frontend/ExitGameScr.h"
#include "platform/app/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiActions.h"

#include <gtest/gtest.h>

using namespace engine;
using game::ExitGameScr;

namespace {

// Builds the quit panel from the game's content in a bare scene, without a scene manager. The
// scene is declared after the services and so is destroyed before them; the two pointers refer to
// objects inside it and own nothing.
struct QuitPanel : ::testing::Test {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  VirtualControls controls;
  UiActions actions;
  Application application;
  Scene scene{runtime};
  ExitGameScr* quit = nullptr;
  Object* panel = nullptr;

  void SetUp() override {
    runtime.Provide(&controls);
    runtime.Provide(&actions);
    runtime.Provide(&application);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    Object* root = resources.Instantiate(scene, "ui/QuitPanel");
    quit = root->GetComponent<ExitGameScr>();
    // The component sits on the root and only this child is shown or hidden, so the root stays
    // active while the panel is closed.
    panel = root->FindChild("Panel");
  }
  void PressBack() {
    controls.Script().PressFor(Key::Escape);
    // Frames are run even with game time stopped, which is how the second press can close the
    // panel.
    for (int i = 0; i < 3; ++i) runtime.Frame(scene, 1.0 / 60);
  }
  Button& ButtonNamed(const char* name) { return *panel->FindChild(name)->GetComponent<Button>(); }
};

}  // namespace

TEST_F(QuitPanel, StartsClosedAndTheBackKeyTogglesItAndThePause) {
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  // Half speed, not full, so that closing to a fixed scale of 1 would fail the test.
  runtime.GetTime().SetTimeScale(0.5f);
  PressBack();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(runtime.GetTime().TimeScale(), 0);
  PressBack();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(runtime.GetTime().TimeScale(), 0.5f) << "twice restores the scale in force before the first press";
}

TEST_F(QuitPanel, OpenedWhileAnotherMenuPausedItRestoresThePause) {
  // A named hold is separate from the panel's own, so closing the panel must leave it in force.
  runtime.GetTime().HoldPause("pause menu");
  quit->OpenCloseMenu();
  quit->OpenCloseMenu();
  EXPECT_EQ(runtime.GetTime().TimeScale(), 0);
}

TEST_F(QuitPanel, ASlowMotionThatEndsBehindThePanelLeavesFullSpeedWhenItCloses) {
  runtime.GetTime().SetTimeScale(0.2f);  // a knock-down's slow motion
  quit->OpenCloseMenu();
  // The new scale is kept beneath the pause: reads give 0 until the panel closes, then 1 rather
  // than the 0.2 found on opening.
  runtime.GetTime().SetTimeScale(1);  // its window runs out while the panel is open
  EXPECT_EQ(runtime.GetTime().TimeScale(), 0) << "the street stays stopped behind the panel";
  quit->OpenCloseMenu();
  EXPECT_EQ(runtime.GetTime().TimeScale(), 1) << "and does not go on slowed";
}

TEST_F(QuitPanel, LeavingTheSceneWithThePanelOpenLetsGoOfItsPause) {
  quit->OpenCloseMenu();
  // The panel is never toggled shut here; deactivating its object has to release the pause.
  quit->GetObject().SetActive(false);
  EXPECT_FALSE(runtime.GetTime().IsPaused());
}

TEST_F(QuitPanel, ButtonsCloseThePanelOrEndTheGame) {
  quit->OpenCloseMenu();
  ButtonNamed("Back").Click();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(runtime.GetTime().TimeScale(), 1);
  EXPECT_FALSE(application.QuitRequested());
  // Opened again because Back has just closed it. Quit only raises a request, which the test can
  // read.
  quit->OpenCloseMenu();
  ButtonNamed("Quit").Click();
  EXPECT_TRUE(application.QuitRequested());
}
