/*
 * Builds the settings panel once, hidden, then shows, hides and repaints it. A button calls a
 * handler that stores the new value, passes it to the service concerned and ends in Refresh, which
 * rereads the stored state instead of trusting what the labels show. Two pieces of state decide
 * what Escape means: a waiting slot in _capture takes it first, then touch editing, and only then
 * does it close the panel. Key capture is a small loop over frames, begun by StartRebind and
 * carried on by OnUpdate until a press is accepted or the wait is cancelled.
 */
#include "frontend/SettingsScreen.h"

#include "config/Config.h"
#include "config/DataFunctions.h"
#include "frontend/ControlHints.h"
#include "frontend/SettingsEffects.h"
#include "frontend/MenuManager.h"
#include "frontend/UiBuilder.h"
#include "presentation/HUDScript.h"
#include "platform/app/Application.h"
#include "platform/app/BindingsFile.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/KeyCodes.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/input/VirtualControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(SettingsScreen);

using engine::Color;
using engine::Key;
using engine::Vec2;

namespace {

const Color kFrame(0.12f, 0.11f, 0.18f, 0.97f);
const Color kTitle(1, 0.72f, 0.1f);
const Color kLabel(0.92f, 0.92f, 0.96f);
const Color kButton(0.25f, 0.28f, 0.45f);
const Color kOn(0.2f, 0.55f, 0.25f);
const Color kOff(0.38f, 0.36f, 0.42f);
const Color kTabShown(0.85f, 0.5f, 0.1f);
const Color kConflict(0.75f, 0.2f, 0.18f);
const Color kConflictText(1, 0.5f, 0.45f);
const Color kWaiting(0.85f, 0.6f, 0.1f);

// The General page, in two columns of seven rows.
constexpr std::array<Setting, 13> kGeneralRows = {
    Setting::MusicVolume, Setting::EffectsVolume,     Setting::UiScale,          Setting::TextScale,
    Setting::Fullscreen,  Setting::Vsync,             Setting::ScreenShake,      Setting::Flashes,
    Setting::Rumble,      Setting::ColorBlindPalette, Setting::PauseOnFocusLoss, Setting::SponsorBreaks,
    Setting::Analytics,
};
// Thirteen settings fill indices 0 to 12, which leaves index 13, the last place of the second
// column, for the touch stick row.
constexpr int kRowsPerColumn = 7;

// The index is not checked: callers keep it from 0 to 3, and more slots per action would need more
// titles here.
const char* ColumnTitle(int column) {
  static const char* titles[] = {"Key", "Second key", "Pad", "Second pad"};
  return titles[column];
}

// Columns list the key slots first and the pad slots after them. With two slots each, column 3 is
// a pad column and its slot is 3 % 2 = 1, the second pad control.
bool IsPadColumn(int column) { return column >= engine::InputBindings::Slots; }
int SlotOf(int column) { return column % engine::InputBindings::Slots; }

// Accepts null so that callers can pass the result of a Ref's Get directly; a button without an
// Image keeps its look.
void SetColor(engine::Button* button, const Color& color) {
  if (!button) return;
  if (auto* image = button->GetObject().GetComponent<engine::Image>()) image->SetColor(color);
}

}  // namespace

// A Canvas or RectTransform already on the object is kept as it is set up. Only the "Screen" child
// is hidden, not this component's own object, so the component can still answer the open action.
void SettingsScreen::OnCreate() {
  if (!GetObject().GetComponent<engine::Canvas>()) GetObject().AddComponent<engine::Canvas>()->SetSortOrder(40);
  if (!GetObject().GetComponent<engine::RectTransform>()) GetObject().AddComponent<engine::RectTransform>();
  Build();
  if (engine::Object* screen = _screen.Get()) screen->SetActive(false);
  if (auto* actions = GetRuntime().Service<engine::UiActions>())
    actions->Register(kOpenAction, [this](engine::Button&) { Open(); });
}

// A page named on the command line replaces _openAtStart entirely: if that name matches none of
// the three pages, nothing opens, even when _openAtStart holds a valid one. Each name is accepted
// with a capital or a small first letter only.
void SettingsScreen::OnStart() {
  std::string page = _openAtStart;
  if (const auto* app = GetRuntime().Service<engine::Application>(); app && !app->StartSettingsPage().empty())
    page = app->StartSettingsPage();
  if (page == "General" || page == "general") Open(Page::General);
  if (page == "Controls" || page == "controls") Open(Page::Controls);
  if (page == "Touch" || page == "touch") Open(Page::Touch);
}

// Without this, disabling the component while the panel is open would leave the game paused under
// a name that only this screen releases.
void SettingsScreen::OnDisable() { GetRuntime().GetTime().ReleasePause(kPauseName); }

// The registered action captures this, so it must not outlive the component.
void SettingsScreen::OnDestroy() {
  if (auto* actions = GetRuntime().Service<engine::UiActions>()) actions->Unregister(kOpenAction);
}

// The frame number comes from the input service, so captures and closing are timed by the same
// counter as the key presses they are compared with.
std::int64_t SettingsScreen::Frame() const {
  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  return controls ? controls->FrameCount() : 0;
}

// Also works when the panel is already open, where it amounts to a change of page. ShowPage comes
// last and refreshes the labels, so values changed elsewhere since the last visit show correctly.
void SettingsScreen::Open(Page page) {
  engine::Object* screen = _screen.Get();
  if (!screen) return;
  screen->SetActive(true);
  GetRuntime().GetTime().HoldPause(kPauseName);
  ShowPage(page);
}

// Touch editing is finished first, because that saves the layout and brings back the backdrop and
// frame; otherwise the next Open would show the toolbar instead of the panel. The early return
// keeps a call on a closed panel from marking this frame as the closing one.
void SettingsScreen::Close() {
  engine::Object* screen = _screen.Get();
  if (!screen || !screen->ActiveSelf()) return;
  if (_editingTouch) FinishTouchEditing();
  _capture.reset();
  screen->SetActive(false);
  GetRuntime().GetTime().ReleasePause(kPauseName);
  _closedFrame = Frame();
}

bool SettingsScreen::IsOpen() const {
  const engine::Object* screen = _screen.Get();
  return screen && screen->ActiveSelf();
}

// The frame test covers components updated after this one: they see the panel already closed while
// the same Escape press still counts as down.
bool SettingsScreen::HoldsBackKey() const { return IsOpen() || _closedFrame == Frame(); }

bool SettingsScreen::AnyHoldsBackKey(const engine::Scene& scene) {
  for (const SettingsScreen* screen : scene.FindComponents<SettingsScreen>(true))
    if (screen->HoldsBackKey()) return true;
  return false;
}

// Changing page abandons a slot that was waiting, so no key press is taken for a slot the player
// can no longer see. The three pages stay built and only their active state changes.
void SettingsScreen::ShowPage(Page page) {
  _page = page;
  _capture.reset();
  if (engine::Object* general = _general.Get()) general->SetActive(page == Page::General);
  if (engine::Object* controls = _controls.Get()) controls->SetActive(page == Page::Controls);
  if (engine::Object* touch = _touch.Get()) touch->SetActive(page == Page::Touch);
  SetColor(_tabs[0].Get(), page == Page::General ? kTabShown : kButton);
  SetColor(_tabs[1].Get(), page == Page::Controls ? kTabShown : kButton);
  SetColor(_tabs[2].Get(), page == Page::Touch ? kTabShown : kButton);
  Refresh();
}

void SettingsScreen::OnUpdate() {
  if (!IsOpen()) return;
  // Capture runs first and returns, so the Escape that cancels a waiting slot does not also close
  // the panel in the same frame.
  if (_capture) {
    UpdateCapture();
    return;
  }
  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (controls && controls->GetKeyDown(Key::Escape)) _editingTouch ? FinishTouchEditing() : Close();
}

// --- Touch ---

void SettingsScreen::StartTouchEditing() {
  auto* controls = GetRuntime().Service<engine::VirtualControls>();
  // A second call while editing would record the temporary mode as the one to go back to, so it is
  // refused.
  if (!controls || _editingTouch) return;
  _editingTouch = true;
  // Read before the controls are forced visible, since FinishTouchEditing restores this mode.
  _modeBeforeEditing = static_cast<int>(controls->OnScreen().Mode());
  controls->SetOnScreenControlsVisible(true);
  controls->SetTouchLayoutEditing(true);
  for (auto* part : {_dim.Get(), _frame.Get()})
    if (part) part->SetActive(false);
  if (engine::Object* toolbar = _toolbar.Get()) toolbar->SetActive(true);
}

// Both Done and Escape end here, and both keep the layout; there is no way to discard the drags.
// The panel is restored even when the input service is gone, so the player is not left with the
// toolbar alone.
void SettingsScreen::FinishTouchEditing() {
  auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!_editingTouch) return;
  _editingTouch = false;
  if (controls) {
    controls->SetTouchLayoutEditing(false);
    controls->SetOnScreenControlsMode(static_cast<engine::OnScreenControlsMode>(_modeBeforeEditing));
    if (auto* prefs = GetRuntime().Service<engine::PlainPreferences>()) {
      // Saved as text under the key that SettingsEffects::ApplyAtStart reads at the next start.
      prefs->SetString(kTouchLayoutKey, controls->GetTouchLayout().ToText());
      prefs->Save();
    }
  }
  for (auto* part : {_dim.Get(), _frame.Get()})
    if (part) part->SetActive(true);
  if (engine::Object* toolbar = _toolbar.Get()) toolbar->SetActive(false);
}

// --- General ---

void SettingsScreen::StepSetting(Setting setting, int steps) {
  GameSettings::StepBy(GetRuntime(), setting, steps);
  // Apply reads the value from GameSettings, so it has to follow the step.
  SettingsEffects::Apply(GetRuntime(), setting);
  Refresh();
}

// The palette is not handled by SettingsEffects::Apply, so the objects that draw with it are told
// here: each HUD and each menu found in the scene.
void SettingsScreen::ToggleSetting(Setting setting) {
  GameSettings::Toggle(GetRuntime(), setting);
  SettingsEffects::Apply(GetRuntime(), setting);
  if (setting == Setting::ColorBlindPalette)  // the display behind the screen changes colours at once
    for (HUDScript* hud : GetScene().FindComponents<HUDScript>(true)) hud->ApplyPalette();
  if (setting == Setting::ColorBlindPalette)
    for (MenuManager* menu : GetScene().FindComponents<MenuManager>(true)) menu->ShowDifficulty();
  Refresh();
}

void SettingsScreen::ToggleMovingStick() {
  // Any stored value other than 1 counts as fixed, so the first toggle from an unset or odd value
  // gives 1, and the next gives 0.
  const int dynamic = DataFunctions::GetIntData(Config::PP_DynmJoy) == 1 ? 0 : 1;
  DataFunctions::SaveData(Config::PP_DynmJoy, dynamic);
  if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) controls->SetStickDynamic(dynamic == 1);
  Refresh();
}

// Refresh compares this text with "On" to choose a switch's colour, so a change of wording here
// must be made there too.
std::string SettingsScreen::ValueText(Setting setting) const {
  const SettingInfo& info = GameSettings::Info(setting);
  const float value = GameSettings::Get(GetRuntime(), setting);
  if (info.IsSwitch()) return value >= 0.5f ? "On" : "Off";
  // Rounded, not cut off: a float that comes to 34.99999 after the multiplication still shows as
  // 35%.
  return std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

// --- Controls ---

void SettingsScreen::StartRebind(Key action, int column) {
  // An action that cannot be bound or a column outside the table is ignored, and a wait already
  // running is left alone. A valid call made during a wait moves that wait to the new slot.
  if (!engine::IsBindable(action) || column < 0 || column >= SlotColumns) return;
  auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!controls) return;
  controls->StartCapture();
  // The frame is kept so that UpdateCapture can tell the click that began the wait from the press
  // it is waiting for.
  _capture = Capture{action, column, Frame()};
  Refresh();
}

void SettingsScreen::UpdateCapture() {
  auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!controls) return;
  // A copy, because the branches below reset _capture before they use the action and column.
  const Capture capture = *_capture;
  // The press that clicked the slot (Return, a pad's A) is not the key asked for.
  if (Frame() <= capture.frame + 1) {
    // Restarting drops whatever was caught so far. A wait begun in frame 100 discards frames 100
    // and 101, and the first press that can count is read in frame 102.
    controls->StartCapture();
    return;
  }
  // The bindings are edited locally and reach the game only through StoreBindings, so a cancelled
  // or refused press changes nothing.
  engine::InputBindings bindings = controls->Bindings();
  const int slot = SlotOf(capture.column);
  const bool pad = IsPadColumn(capture.column);
  if (const auto key = controls->CapturedKey()) {
    // Escape and Backspace are tested before SetKey, so neither can be bound to an action from
    // this screen. They work for pad columns too, where every other key is passed over and the
    // wait goes on.
    if (*key == engine::KeyCodes::Escape) {
      _capture.reset();
    } else if (*key == engine::KeyCodes::Backspace) {
      _capture.reset();
      pad ? bindings.SetPad(capture.action, slot, std::nullopt) : bindings.SetKey(capture.action, slot, std::nullopt);
      StoreBindings(bindings);
    } else if (!pad && bindings.SetKey(capture.action, slot, *key)) {
      _capture.reset();
      StoreBindings(bindings);
    }
  } else if (const auto control = controls->CapturedPad(); control && pad) {
    // The wait ends before the result of SetPad is known: a refused pad control leaves the old
    // binding and closes the wait, whereas a refused key keeps it open.
    _capture.reset();
    if (bindings.SetPad(capture.action, slot, *control)) StoreBindings(bindings);
  }
  // Also reached when nothing was pressed this frame, or when the press came from the wrong
  // device, such as a pad button for a key column.
  if (_capture) {
    controls->StartCapture();  // something that cannot go there: keep waiting
  }
  Refresh();
}

// Takes the whole set of bindings, not one slot: the running game gets it first, then the file, so
// the change works at once even where no BindingsFile service exists.
void SettingsScreen::StoreBindings(const engine::InputBindings& bindings) {
  if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) controls->SetBindings(bindings);
  if (const auto* file = GetRuntime().Service<engine::BindingsFile>()) file->Save(bindings);
}

void SettingsScreen::ResetControls() {
  // Dropped first, so a slot that was waiting cannot write over the defaults with the next press.
  _capture.reset();
  StoreBindings(engine::InputBindings::Defaults());
  Refresh();
}

// The waiting slot is recognised by action and column together, as an action has four slots and
// only one of them shows the dots.
std::string SettingsScreen::SlotText(Key action, int column) const {
  if (_capture && _capture->action == action && _capture->column == column) return "...";
  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!controls) return "-";
  return ControlHints::SlotName(controls->Bindings(), action, IsPadColumn(column), SlotOf(column));
}

std::string SettingsScreen::ConflictText() const {
  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  if (!controls) return {};
  std::string text;
  for (const auto& conflict : controls->Bindings().Conflicts()) {
    // The code is a pad control or a key code depending on the pad flag, so the flag must be
    // checked before the code is turned into a name.
    std::string line = conflict.pad ? "Pad " + ControlHints::PadName(static_cast<engine::PadControl>(conflict.code))
                                    : engine::KeyCodeName(conflict.code);
    line += " is bound to ";
    for (std::size_t i = 0; i < conflict.actions.size(); ++i) {
      // The last name is joined with "and", earlier ones with commas: two actions give "A and B",
      // three give "A, B and C".
      if (i > 0) line += i + 1 == conflict.actions.size() ? " and " : ", ";
      line += engine::ActionName(conflict.actions[i]);
    }
    // The newline goes before each line but the first, so the text has no trailing break and stays
    // empty when there are no conflicts.
    text += (text.empty() ? "" : "\n") + line;
  }
  return text;
}

// --- building and showing ---

void SettingsScreen::Build() {
  engine::Object& root = GetObject();
  engine::Object* screen = GetScene().CreateObject("Screen", &root);
  screen->AddComponent<engine::RectTransform>()->Set(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  _screen = screen;
  UiBuilder::Cover(*screen, "Dim", Color(0, 0, 0, 0.7f), true);
  engine::Object* frame = UiBuilder::Box(*screen, "Frame", Vec2(0, 0), Vec2(1680, 1000), kFrame);
  UiBuilder::Label(*frame, "Title", Vec2(0, 430), Vec2(900, 100), "Settings", 76, kTitle, "MiddleCenter", true);
  _tabs[0] = UiBuilder::Button(*frame, "GeneralTab", Vec2(-340, 330), Vec2(320, 76), "General", kButton,
                               [this] { ShowPage(Page::General); });
  _tabs[1] = UiBuilder::Button(*frame, "ControlsTab", Vec2(0, 330), Vec2(320, 76), "Controls", kButton,
                               [this] { ShowPage(Page::Controls); });
  _tabs[2] = UiBuilder::Button(*frame, "TouchTab", Vec2(340, 330), Vec2(320, 76), "Touch", kButton,
                               [this] { ShowPage(Page::Touch); });
  UiBuilder::Button(*frame, "Back", Vec2(0, -430), Vec2(320, 84), "Back", kOn, [this] { Close(); }, 44);

  engine::Object* general = GetScene().CreateObject("General", frame);
  general->AddComponent<engine::RectTransform>()->Set(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  _general = general;
  BuildGeneral(*general);
  engine::Object* controls = GetScene().CreateObject("Controls", frame);
  controls->AddComponent<engine::RectTransform>()->Set(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  _controls = controls;
  BuildControls(*controls);

  engine::Object* touch = GetScene().CreateObject("Touch", frame);
  touch->AddComponent<engine::RectTransform>()->Set(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  _touch = touch;
  UiBuilder::Label(*touch, "TouchHelp", Vec2(0, 120), Vec2(1500, 200),
                   "Put the on-screen stick and buttons where your thumbs want them.\n"
                   "Drag a control to move it; Smaller and Bigger resize the one touched last.",
                   38, kLabel);
  UiBuilder::Button(*touch, "EditTouch", Vec2(0, -80), Vec2(520, 90), "Move and resize", kButton,
                    [this] { StartTouchEditing(); }, 42);
  // Takes effect and is saved at once, without entering touch editing and without asking first.
  UiBuilder::Button(*touch, "ResetTouch", Vec2(0, -200), Vec2(520, 80), "Default layout", kButton, [this] {
    if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) controls->SetTouchLayout({});
    if (auto* prefs = GetRuntime().Service<engine::PlainPreferences>()) {
      prefs->SetString(kTouchLayoutKey, engine::TouchLayout{}.ToText());
      prefs->Save();
    }
  }, 38);

  _dim = screen->FindChild("Dim");
  _frame = frame;
  // A child of the screen and not of the frame, so it stays visible when StartTouchEditing hides
  // the frame and the backdrop.
  engine::Object* toolbar = UiBuilder::Box(*screen, "TouchToolbar", Vec2(0, 470), Vec2(1160, 110), kFrame);
  _toolbar = toolbar;
  auto scale = [this](float factor) {
    if (auto* controls = GetRuntime().Service<engine::VirtualControls>()) controls->ScaleSelectedTouchControl(factor);
  };
  // The factors are reciprocal: a size of 100 becomes 115 with Bigger and returns to 100 with
  // Smaller. The buttons copy the scale lambda because the local one ends with Build.
  UiBuilder::Button(*toolbar, "Smaller", Vec2(-420, 0), Vec2(260, 80), "Smaller", kButton, [scale] { scale(1 / 1.15f); });
  UiBuilder::Button(*toolbar, "Bigger", Vec2(-140, 0), Vec2(260, 80), "Bigger", kButton, [scale] { scale(1.15f); });
  UiBuilder::Button(*toolbar, "DoneTouch", Vec2(280, 0), Vec2(420, 80), "Done", kOn, [this] { FinishTouchEditing(); });
  toolbar->SetActive(false);
}

void SettingsScreen::BuildGeneral(engine::Object& page) {
  auto rowPlace = [](int index) {
    const float x = index < kRowsPerColumn ? -400.0f : 400.0f;
    // Index 6 is the bottom of the left column at y = 220 - 90 * 6 = -320, and index 7 starts the
    // right column at y = 220 again.
    const float y = 220.0f - 90.0f * static_cast<float>(index % kRowsPerColumn);
    return Vec2(x, y);
  };
  int index = 0;
  for (Setting setting : kGeneralRows) {
    const Vec2 at = rowPlace(index++);
    const SettingInfo& info = GameSettings::Info(setting);
    const std::string name(info.key);
    UiBuilder::Label(page, name + "Label", at + Vec2(-150, 0), Vec2(400, 70), std::string(info.label), 36, kLabel,
                     "MiddleLeft");
    // A row fills in either toggle or value, never both; Refresh relies on the other one being
    // null. The texts start empty and are written by Refresh when a page is shown.
    Row row{setting, {}, {}};
    if (info.IsSwitch()) {
      row.toggle = UiBuilder::Button(page, name, at + Vec2(230, 0), Vec2(240, 70), "", kOn,
                                     [this, setting] { ToggleSetting(setting); });
    } else {
      UiBuilder::Button(page, name + "Down", at + Vec2(120, 0), Vec2(70, 70), "-", kButton,
                        [this, setting] { StepSetting(setting, -1); }, 48);
      row.value = UiBuilder::Label(page, name + "Value", at + Vec2(230, 0), Vec2(140, 70), "", 38, kLabel);
      UiBuilder::Button(page, name + "Up", at + Vec2(340, 0), Vec2(70, 70), "+", kButton,
                        [this, setting] { StepSetting(setting, 1); }, 48);
    }
    _rows.push_back(row);
  }
  // index is 13 here, the bottom right place. One more setting in kGeneralRows would make it 14,
  // which wraps to y = 220 and covers the first row of the right column.
  const Vec2 at = rowPlace(index);
  UiBuilder::Label(page, "MovingStickLabel", at + Vec2(-150, 0), Vec2(400, 70), "Touch stick", 36, kLabel, "MiddleLeft");
  engine::Button* stick =
      UiBuilder::Button(page, "MovingStick", at + Vec2(230, 0), Vec2(240, 70), "", kButton, [this] { ToggleMovingStick(); });
  _stickValue = UiBuilder::Caption(*stick);
}

void SettingsScreen::BuildControls(engine::Object& page) {
  // One x position per column, in the order of ColumnTitle: two for keys, then two for the pad.
  const float columnX[SlotColumns] = {-260, 20, 300, 580};
  UiBuilder::Label(page, "ActionTitle", Vec2(-620, 250), Vec2(300, 50), "Action", 34, kTitle, "MiddleLeft", true);
  for (int column = 0; column < SlotColumns; ++column)
    UiBuilder::Label(page, std::string(ColumnTitle(column)) + "Title", Vec2(columnX[column], 250), Vec2(260, 50),
                     ColumnTitle(column), 34, kTitle, "MiddleCenter", true);
  for (int i = 0; i < engine::ActionCount; ++i) {
    // Actions are the key codes from 0 to ActionCount - 1, so the loop index serves both as the
    // action and as the row in _slots.
    const Key action = static_cast<Key>(i);
    const float y = 190.0f - 52.0f * static_cast<float>(i);
    const std::string name(engine::ActionName(action));
    UiBuilder::Label(page, name + "Label", Vec2(-620, y), Vec2(300, 48), name, 32, kLabel, "MiddleLeft");
    for (int column = 0; column < SlotColumns; ++column)
      _slots[i][column] = UiBuilder::Button(page, name + std::to_string(column), Vec2(columnX[column], y), Vec2(250, 44),
                                            "", kButton, [this, action, column] { StartRebind(action, column); }, 28);
  }
  _status = UiBuilder::Label(page, "Status", Vec2(0, -345), Vec2(1500, 90), "", 30, kConflictText);
  UiBuilder::Button(page, "ResetControls", Vec2(-560, -430), Vec2(360, 70), "Reset controls", kButton,
                    [this] { ResetControls(); }, 34);
}

// Repaints all pages, including hidden ones, from the stored settings and current bindings.
// Everything that changes a value or the waiting slot has to end here, since the labels are not
// updated elsewhere.
void SettingsScreen::Refresh() {
  for (Row& row : _rows) {
    const std::string text = ValueText(row.setting);
    if (engine::Text* value = row.value.Get()) value->SetText(text);
    if (engine::Button* toggle = row.toggle.Get()) {
      if (engine::Text* caption = UiBuilder::Caption(*toggle)) caption->SetText(text);
      SetColor(toggle, text == "On" ? kOn : kOff);
    }
  }
  if (engine::Text* stick = _stickValue.Get())
    stick->SetText(DataFunctions::GetIntData(Config::PP_DynmJoy) == 1 ? "Moving" : "Fixed");

  const auto* controls = GetRuntime().Service<engine::VirtualControls>();
  for (int i = 0; i < engine::ActionCount; ++i) {
    const Key action = static_cast<Key>(i);
    for (int column = 0; column < SlotColumns; ++column) {
      engine::Button* slot = _slots[i][column].Get();
      if (!slot) continue;
      if (engine::Text* caption = UiBuilder::Caption(*slot)) caption->SetText(SlotText(action, column));
      const bool waiting = _capture && _capture->action == action && _capture->column == column;
      const bool conflict = controls && controls->Bindings().InConflict(action, IsPadColumn(column), SlotOf(column));
      // Waiting outranks conflict, so the slot being rebound stands out even if its present
      // binding clashes with another.
      SetColor(slot, waiting ? kWaiting : conflict ? kConflict : kButton);
    }
  }
  if (engine::Text* status = _status.Get()) {
    // The prompt and the conflict list share one label, so conflicts are out of sight during a
    // wait and return with the refresh that follows it.
    if (_capture) {
      status->SetColor(kWaiting);
      status->SetText(std::string(IsPadColumn(_capture->column) ? "Press a pad button" : "Press a key") + " for " +
                      std::string(engine::ActionName(_capture->action)) + "   (Backspace clears the slot, Esc cancels)");
    } else {
      status->SetColor(kConflictText);
      status->SetText(ConflictText());
    }
  }
}

}  // namespace game
