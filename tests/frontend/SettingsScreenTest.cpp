// The settings screen as a player uses it: volumes and a rebinding made by pressing its
// buttons survive a restart; conflicts show; the back key closes it without closing the quit
// panel beneath; the pause on focus loss; the control hints follow rebinding and device.
#include "frontend/ControlHints.h"
#include "frontend/ExitGameScr.h"
#include "frontend/SettingsEffects.h"
#include "frontend/SettingsScreen.h"
#include "platform/app/Application.h"
#include "platform/app/BindingsFile.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/KeyCodes.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiScaling.h"
#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace engine;
using game::ControlHints;
using game::ExitGameScr;
using game::GameSettings;
using game::Setting;
using game::SettingsScreen;
namespace fs = std::filesystem;

namespace {

// One run of the game's services over a folder that outlives it, as a restart needs.
struct GameRun {
  // The runtime is given the addresses of the members below, and its frame callback captures this
  // object, so a GameRun has to stay where it was built and must not be copied.
  Runtime runtime;
  PlainPreferences prefs;
  BindingsFile bindings;
  VirtualControls controls;
  AudioMixer mixer{MixerSettings{MixerMode::Captured}};
  UiActions actions;
  UiScaling scaling;
  Application application;
  Resources resources{CITRUS_CONTENT_DIR};
  std::unique_ptr<Scene> scene;

  // Preferences and bindings live in files in this folder. A second GameRun over the same folder
  // therefore starts with what the first one saved.
  explicit GameRun(const fs::path& dir) : prefs(dir / "prefs.json"), bindings(dir / BindingsFile::FileName) {
    // The services are registered before the start-up effects and the scene are set up, as both
    // work through the runtime.
    runtime.Provide(&prefs);
    runtime.Provide(&bindings);
    runtime.Provide(&controls);
    runtime.Provide(&mixer);
    runtime.Provide(&actions);
    runtime.Provide(&scaling);
    runtime.Provide(&application);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    // What the app does at start.
    controls.SetBindings(bindings.Load());
    game::SettingsEffects::ApplyAtStart(runtime);
    scene = std::make_unique<Scene>(runtime);
  }
  // The scene goes first, while the services its objects may use still exist, whatever order the
  // members are declared in.
  ~GameRun() { scene.reset(); }

  // The panel is built on first use and then kept, so repeated calls work on one screen. Before
  // that first call the scene has no settings screen.
  SettingsScreen& Settings() {
    if (!_settings) _settings = resources.Instantiate(*scene, "ui/SettingsPanel")->GetComponent<SettingsScreen>();
    return *_settings;
  }
  // Presses the button directly, without a pointer and without running a frame. Tests that depend
  // on the next frame must run it themselves.
  void Click(const std::string& name) {
    Object* object = Settings().GetObject().FindDescendant(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<Button>()->Click();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(*scene, 1.0 / 60);
  }
  // Press and release each get a frame of their own, so the game sees the key go down in one frame
  // and up in the next.
  void Key(int code) {
    controls.HandleInput(InputEvent::Keyboard(code, true));
    Frames(1);
    controls.HandleInput(InputEvent::Keyboard(code, false));
    Frames(1);
  }

private:
  SettingsScreen* _settings = nullptr;
};

struct SettingsScreenTest : ::testing::Test {
  citrus_test::ScratchProgress progress;
  fs::path dir = progress.dir / "player";
  // The folder has to exist before a GameRun puts its files there.
  void SetUp() override { fs::create_directories(dir); }
};

}  // namespace

TEST_F(SettingsScreenTest, ChangedVolumesAndABindingSurviveARestart) {
  {
    // The inner block destroys this run before the second one opens the same files, as quitting
    // and starting again would.
    GameRun run(dir);
    run.Settings().Open(SettingsScreen::Page::General);
    for (int i = 0; i < 3; ++i) run.Click("MusicVolumeDown");  // 80 % -> 50 %
    for (int i = 0; i < 4; ++i) run.Click("EffectsVolumeDown");  // 100 % -> 60 %
    EXPECT_NEAR(run.mixer.GroupVolume(AudioGroup::Music), 0.5f, 1e-5f) << "applied at once";
    EXPECT_NEAR(run.mixer.GroupVolume(AudioGroup::Effects), 0.6f, 1e-5f);
    // One press adds 0.05 to the starting scale of 1.
    run.Click("UiScaleUp");
    EXPECT_NEAR(run.scaling.uiScale, 1.05f, 1e-5f);

    run.Settings().ShowPage(SettingsScreen::Page::Controls);
    // Button names join the move and its slot: slots 0 and 1 take keys, slot 2 takes a pad
    // control.
    run.Click("Punch0");
    EXPECT_TRUE(run.Settings().IsWaitingForKey());
    // Moves are named by their default key, so Key::Z stands for Punch whatever is bound to it;
    // the dots show that its slot is waiting.
    EXPECT_EQ(run.Settings().SlotText(Key::Z, 0), "...");
    // Lets the click's own frames pass before the new key arrives.
    run.Frames(2);
    run.Key('j');
    EXPECT_FALSE(run.Settings().IsWaitingForKey());
    run.Click("Jump2");  // the pad's jump
    run.Frames(2);
    run.controls.HandleInput(InputEvent::PadConnection(4, true));
    run.controls.HandleInput(InputEvent::PadButton(4, GamepadButton::Y, true));
    run.Frames(1);
    EXPECT_EQ(run.Settings().SlotText(Key::Space, 2), "Y");
  }
  GameRun restarted(dir);
  // No settings screen has been opened in this run, so the volumes must come from the effects
  // applied at the start.
  EXPECT_NEAR(restarted.mixer.GroupVolume(AudioGroup::Music), 0.5f, 1e-5f);
  EXPECT_NEAR(restarted.mixer.GroupVolume(AudioGroup::Effects), 0.6f, 1e-5f);
  EXPECT_NEAR(restarted.scaling.uiScale, 1.05f, 1e-5f);
  // This is the real key J, while the check below asks for the game's Punch, so the saved binding
  // has to translate one into the other.
  restarted.controls.HandleInput(InputEvent::Keyboard('j', true));
  restarted.Frames(1);
  EXPECT_TRUE(restarted.controls.GetKeyDown(Key::Z)) << "J punches after the restart";
  // Slot 2 on the screen is the first pad control of the move, hence index 0 here.
  EXPECT_EQ(restarted.controls.Bindings().PadAt(Key::Space, 0), PadControl::Y);
  EXPECT_EQ(restarted.Settings().SlotText(Key::Z, 0), "J");
}

TEST_F(SettingsScreenTest, WaitingSlotsTakeOnlyWhatFitsAndConflictsAreShown) {
  GameRun run(dir);
  SettingsScreen& settings = run.Settings();
  settings.Open(SettingsScreen::Page::Controls);
  // Return pressed with the click (keyboard activation) is the click's, not the new key.
  run.Click("Kick1");
  run.controls.HandleInput(InputEvent::Keyboard(KeyCodes::Return, true));
  run.Frames(1);
  run.controls.HandleInput(InputEvent::Keyboard(KeyCodes::Return, false));
  run.Frames(1);
  EXPECT_TRUE(settings.IsWaitingForKey());
  // A pad button cannot go into a key slot; Z can, and then both moves share Z.
  run.controls.HandleInput(InputEvent::PadConnection(4, true));
  run.controls.HandleInput(InputEvent::PadButton(4, GamepadButton::A, true));
  run.Frames(1);
  EXPECT_TRUE(settings.IsWaitingForKey());
  run.Key('z');
  EXPECT_EQ(settings.ConflictText(), "Z is bound to Punch and Kick");

  // The back key while waiting cancels the wait, and leaves the screen open.
  run.Click("Kick0");
  run.Frames(2);
  // Key runs two frames, so the wait must end on the press and the screen must still be open after
  // the release.
  run.Key(KeyCodes::Escape);
  EXPECT_FALSE(settings.IsWaitingForKey());
  EXPECT_TRUE(settings.IsOpen());
  // The cancelled wait puts back the key that was there before.
  EXPECT_EQ(settings.SlotText(Key::X, 0), "X");
  // Backspace empties a slot; Reset brings the defaults back.
  run.Click("Kick1");
  run.Frames(2);
  run.Key(KeyCodes::Backspace);
  EXPECT_EQ(settings.SlotText(Key::X, 1), "-");
  // The shared Z sat in the slot just emptied, so the conflict goes with it.
  EXPECT_EQ(settings.ConflictText(), "");
  run.Click("ResetControls");
  // The reset has to reach both the bindings in use and the saved file, which the next check loads
  // afresh.
  EXPECT_EQ(run.controls.Bindings(), InputBindings::Defaults());
  EXPECT_EQ(run.bindings.Load(), InputBindings::Defaults());
}

TEST_F(SettingsScreenTest, TheBackKeyClosesTheSettingsButNotTheQuitPanelBeneath) {
  GameRun run(dir);
  Object* quitRoot = run.resources.Instantiate(*run.scene, "ui/QuitPanel");
  ExitGameScr* quit = quitRoot->GetComponent<ExitGameScr>();
  Object* panel = quitRoot->FindChild("Panel");
  SettingsScreen& settings = run.Settings();
  // One method both opens and closes the panel, so it has to be closed at this point for the call
  // to open it.
  quit->OpenCloseMenu();
  panel->FindChild("Settings")->GetComponent<Button>()->Click();  // the quit panel's button
  EXPECT_TRUE(settings.IsOpen());
  run.Frames(2);
  run.Key(KeyCodes::Escape);
  EXPECT_FALSE(settings.IsOpen());
  EXPECT_TRUE(panel->ActiveSelf()) << "the same press must not also close the quit panel";
  EXPECT_TRUE(run.runtime.GetTime().IsPaused());
  // With the settings gone the second press reaches the quit panel, which closes and lets the time
  // run again.
  run.Key(KeyCodes::Escape);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(run.runtime.GetTime().IsPaused());
}

TEST_F(SettingsScreenTest, LosingTheWindowPausesTheFightUnlessSwitchedOff) {
  GameRun run(dir);
  Object* quitRoot = run.resources.Instantiate(*run.scene, "ui/QuitPanel");
  Object* panel = quitRoot->FindChild("Panel");
  run.Frames(1);
  run.application.SetFocused(false);
  run.Frames(1);
  EXPECT_TRUE(panel->ActiveSelf());
  // The frames still run while paused; only the game's time stands still.
  EXPECT_EQ(run.runtime.GetTime().TimeScale(), 0);
  run.application.SetFocused(true);
  run.Frames(3);
  EXPECT_TRUE(panel->ActiveSelf()) << "the pause holds until the player goes back to the fight";
  // The panel is open here, so the same toggle closes it and the second half starts from a running
  // fight.
  quitRoot->GetComponent<ExitGameScr>()->OpenCloseMenu();

  GameSettings::Set(run.runtime, Setting::PauseOnFocusLoss, 0);
  run.application.SetFocused(false);
  run.Frames(2);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(SettingsScreenTest, TheTouchLayoutIsEditedOnScreenAndKept) {
  {
    GameRun run(dir);
    // Positions are saved as parts of the screen, so the size must be known first: 320 of 1280 and
    // 180 of 720 both give 0.25.
    run.controls.SetScreenSize(1280, 720);
    run.Settings().Open(SettingsScreen::Page::Touch);
    run.Click("EditTouch");
    EXPECT_TRUE(run.controls.OnScreenControlsVisible()) << "the controls show while they are placed";
    // The button is found by the move it is bound to, so the test does not depend on where the
    // default layout puts it.
    Vec2 jump{};
    for (const TouchButton& button : run.controls.OnScreen().Buttons())
      if (button.BoundKey() == Key::Space) jump = button.Center();
    // All three events carry finger number 1, which makes them one drag. It starts at the button's
    // centre, so the centre ends where the finger does.
    run.controls.HandleInput(InputEvent::Finger(InputEventType::PointerDown, 1, jump));
    run.controls.HandleInput(InputEvent::Finger(InputEventType::PointerMove, 1, {320, 180}));
    run.controls.HandleInput(InputEvent::Finger(InputEventType::PointerUp, 1, {320, 180}));
    // No button is named here: the one just dragged is the one that grows, from 1 to 1.15.
    run.Click("Bigger");
    run.Click("DoneTouch");
    EXPECT_FALSE(run.Settings().IsEditingTouch());
    EXPECT_EQ(run.controls.OnScreen().Mode(), OnScreenControlsMode::Automatic) << "back to the mode it had";
  }
  GameRun restarted(dir);
  restarted.controls.SetScreenSize(1280, 720);
  const auto& jump = restarted.controls.GetTouchLayout().buttons[2];
  // The entry may be empty when no own place was saved, so it is tested before the checks below
  // read through it.
  ASSERT_TRUE(jump) << "the layout came back after the restart";
  EXPECT_NEAR(jump->at.x, 0.25f, 1e-4f);
  EXPECT_NEAR(jump->at.y, 0.25f, 1e-4f);
  EXPECT_NEAR(jump->scale, 1.15f, 1e-4f);
}

TEST(ControlHints, ShowTheBoundControlsOfTheDeviceUsedLast) {
  InputBindings bindings = InputBindings::Defaults();
  EXPECT_EQ(ControlHints::HintText(bindings, InputDevice::Keyboard, " | "),
            "Punch Z | Kick X | Jump Space | Guard V | Grab C | Power P | Pause Esc");
  EXPECT_EQ(ControlHints::HintText(bindings, InputDevice::Gamepad, " | "),
            "Punch X | Kick Y | Jump A | Guard LB | Grab B | Power RB | Pause Start");
  bindings.SetKey(Key::Z, 0, std::nullopt);
  // The first slot is now empty and the second is filled, so the hint has to go on to the second
  // instead of dropping the move.
  bindings.SetKey(Key::Z, 1, KeyCodes::LeftShift);
  bindings.SetPad(Key::C, 0, std::nullopt);
  // Both pad slots must be empty before the move disappears from the hint.
  bindings.SetPad(Key::C, 1, std::nullopt);
  const std::string keyboard = ControlHints::HintText(bindings, InputDevice::Keyboard, " | ");
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for the beginning of the text.
  EXPECT_EQ(keyboard.rfind("Punch Left Shift | ", 0), 0u) << keyboard;
  EXPECT_EQ(ControlHints::HintText(bindings, InputDevice::Gamepad, " | ").find("Grab"), std::string::npos)
      << "an unbound move is left out";
  EXPECT_NE(ControlHints::HintText(bindings, InputDevice::Touch).find("thumb"), std::string::npos);
}

// The label is only rewritten when something it shows changed, and then in the same frame.
TEST(ControlHints, TheLabelFollowsRebindingAndTheDeviceAtOnce) {
  Runtime runtime;
  VirtualControls controls;
  runtime.Provide(&controls);
  Scene scene{runtime};
  Object* label = scene.CreateObject("hints");
  auto* text = label->AddComponent<Text>();
  label->AddComponent<ControlHints>()->_separator = " | ";
  // Runs one frame and returns the label after it, so each check below allows exactly one frame
  // for a change to appear.
  const auto frame = [&] {
    runtime.Frame(scene, 1.0 / 60);
    return text->GetText();
  };
  InputBindings bindings = InputBindings::Defaults();
  EXPECT_EQ(frame().rfind("Punch Z | ", 0), 0u);
  // The foreign text works as a marker: if the label were rewritten each frame, it would be gone
  // after the next one.
  text->SetText("written over");
  EXPECT_EQ(frame(), "written over") << "nothing it shows changed";
  bindings.SetKey(Key::Z, 0, KeyCodes::LeftShift);
  // The bindings here are a separate copy, so the label can follow the change only once they are
  // handed to the controls.
  controls.SetBindings(bindings);
  EXPECT_EQ(frame().rfind("Punch Left Shift | ", 0), 0u);
  InputEvent finger;
  finger._type = InputEventType::PointerDown;
  finger._pointer = 1;
  finger._touch = true;
  // The touch becomes the device used last, so the label must change although the bindings stay
  // the same.
  controls.HandleInput(finger);
  EXPECT_EQ(frame(), ControlHints::HintText(bindings, InputDevice::Touch, " | "));
}

TEST_F(SettingsScreenTest, ThePauseMenuOpensTheSettingsScreen) {
  GameRun run(dir);
  Object* menus = run.resources.Instantiate(*run.scene, "ui/LevelMenus");
  // Built before the click, so that the pause menu's button has a settings screen in the scene to
  // open.
  SettingsScreen& settings = run.Settings();
  // Goes through the pause menu first, so that a Settings button elsewhere in the level's menus
  // cannot be picked by mistake.
  Object* button = menus->FindDescendant("Pause")->FindChild("Settings");
  ASSERT_NE(button, nullptr);
  button->GetComponent<Button>()->Click();
  EXPECT_TRUE(settings.IsOpen());
}
