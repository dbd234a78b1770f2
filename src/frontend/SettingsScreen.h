// SettingsScreen: the settings and the controls, one panel any scene can open (the quit panel's
// and the menus' "Settings" buttons name the action "OpenSettings"). The General page holds the
// volumes, the window, the interface and text size, the shake, flash, rumble, palette and focus
// switches and the moving stick; the Controls page rebinds every move on the keyboard and the
// pad, two slots each, with conflicts shown. Every change is stored and applies at once.
// While open the game holds a pause of its own, and the back key closes it (or, while a slot
// waits for its key, cancels the wait).
#pragma once

#include "config/GameSettings.h"
#include "platform/core/Component.h"
#include "platform/input/InputBindings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Button;
class Scene;
class Text;
}  // namespace engine

namespace game {

class SettingsScreen : public engine::Component {
public:
  COMPONENT_TYPE(SettingsScreen)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(_openAtStart); }

  static constexpr const char* kOpenAction = "OpenSettings";
  static constexpr const char* kPauseName = "Settings";
  enum class Page { General, Controls, Touch };
  static constexpr const char* kTouchLayoutKey = "TouchLayout";  // the preferences key of the layout
  static constexpr int SlotColumns = 2 * engine::InputBindings::Slots;  // two keys, two pad controls

  void OnCreate() override;   // builds the screen, hidden; offers "OpenSettings"
  void OnStart() override;    // opens when asked to at start (_openAtStart or the command line)
  void OnUpdate() override;   // the back key; a slot waiting for its key
  void OnDisable() override;  // its pause leaves with it
  void OnDestroy() override;  // withdraws the action

  void Open(Page page = Page::General);
  void Close();
  bool IsOpen() const;
  Page CurrentPage() const { return _page; }
  void ShowPage(Page page);
  // While open, and in the frame it closed: the back key that closed it must open nothing else.
  bool HoldsBackKey() const;
  static bool AnyHoldsBackKey(const engine::Scene& scene);

  // What the rows do (the buttons call these).
  void StepSetting(Setting setting, int steps);
  void ToggleSetting(Setting setting);
  void ToggleMovingStick();
  // Column 0, 1: keys; 2, 3: pad controls. The next key (or pad control) pressed goes there;
  // Backspace empties the slot, the back key cancels.
  void StartRebind(engine::Key action, int column);
  bool IsWaitingForKey() const { return _capture.has_value(); }
  void ResetControls();
  // The touch page: the screen steps aside, the on-screen controls show, a finger drags them;
  // Smaller, Bigger and Reset act on the layout, Done (or the back key) keeps it.
  void StartTouchEditing();
  void FinishTouchEditing();
  bool IsEditingTouch() const { return _editingTouch; }

  // What the screen shows, for the labels (and tests).
  std::string ValueText(Setting setting) const;
  std::string SlotText(engine::Key action, int column) const;
  std::string ConflictText() const;

  std::string _openAtStart;  // "", "General" or "Controls": opens at start (a settings scene)

private:
  struct Capture {
    engine::Key action;
    int column;
    std::int64_t frame;  // the frame it began; presses of that frame belong to the click
  };
  struct Row {
    Setting setting;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Button> toggle;  // switches: the button showing On/Off
  };

  void Build();
  void BuildGeneral(engine::Object& page);
  void BuildControls(engine::Object& page);
  void Refresh();
  void UpdateCapture();
  void StoreBindings(const engine::InputBindings& bindings);
  std::int64_t Frame() const;

  engine::Ref<engine::Object> _screen;    // everything shown while open
  engine::Ref<engine::Object> _general;   // the General page
  engine::Ref<engine::Object> _controls;  // the Controls page
  std::array<engine::Ref<engine::Button>, 3> _tabs;
  engine::Ref<engine::Object> _touch;     // the Touch page
  engine::Ref<engine::Object> _dim;       // the backdrop
  engine::Ref<engine::Object> _frame;     // the panel itself
  engine::Ref<engine::Object> _toolbar;   // shown while editing the touch layout
  bool _editingTouch = false;
  int _modeBeforeEditing = 0;             // the on-screen controls' mode to go back to
  std::vector<Row> _rows;
  engine::Ref<engine::Text> _stickValue;
  std::array<std::array<engine::Ref<engine::Button>, SlotColumns>, engine::ActionCount> _slots;
  engine::Ref<engine::Text> _status;  // conflicts, or what a waiting slot wants
  Page _page = Page::General;
  std::optional<Capture> _capture;
  std::int64_t _closedFrame = -1;
};

}  // namespace game
