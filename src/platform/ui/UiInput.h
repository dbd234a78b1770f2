// UiInput: routes pointer (mouse, touch) and navigation (keyboard, gamepad) events to the
// buttons of a scene's canvases. The app owns it, provides it through
// Runtime::Provide<UiInput>() and feeds it every event in the input phase of the frame; the
// game's own touch controls ask IsPointerOverUi() so a press a button took does nothing else.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <unordered_map>
#include <vector>

namespace engine {

class Button;
class Object;
class Scene;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  std::int64_t pointerId = 0;  // UiInput::kMousePointer for the mouse, otherwise the finger id
  Vec2 position{0};            // window pixels, origin top-left, y down (as SDL reports them)
  PointerPhase phase = PointerPhase::Down;
};

enum class UiNavigation { Up, Down, Left, Right, Submit, Cancel };

// The keyboard keys that can work the menus; the app maps its key events onto these.
enum class UiKey { Tab, Enter, Space, Up, Down, Left, Right };

// What lies under a point: the topmost element that takes pointers, and the button it
// belongs to (its own or a parent's), if any.
struct UiHit {
  Object* element = nullptr;
  Button* button = nullptr;
  bool buttonInteractable = false;  // the button and every opacity group above it allow presses
};

class UiInput {
public:
  // The same id the input module's events give the mouse, so the app passes ids straight on.
  static constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();

  // The window size in pixels; set it at start and on every resize.
  void SetScreenSize(Vec2 windowPixels) { _screenSize = windowPixels; }
  Vec2 ScreenSize() const { return _screenSize; }

  // Returns true when the event lands on (or belongs to a press held by) the user interface.
  bool HandlePointer(Scene& scene, const PointerEvent& event);
  void HandleNavigation(Scene& scene, UiNavigation navigation);
  // A key press, by the keyboard rules: Tab and Enter take the focus (Tab then moves it down);
  // Space presses the focused button as Enter does; arrows move the focus. Space and the arrows
  // do nothing here while no shown button has the focus, so they keep jumping and walking the
  // fighter. Returns true when the key pressed a button with Space: the game must not jump too.
  bool HandleKey(Scene& scene, UiKey key);
  // A shown, interactable button has the focus.
  bool HasUsableFocus(const Scene& scene) const;

  // The pointer's press was taken by the user interface, or it was last seen over an element.
  bool IsPointerOverUi(std::int64_t pointerId) const;
  // Hit test now at a window position (y down).
  UiHit HitTest(const Scene& scene, Vec2 windowPosition) const;

  // Keyboard/gamepad focus; null when none. A navigation event with no focus focuses the
  // first interactable button in drawing order. Navigation reaches only the buttons a pointer
  // can reach: while a modal backdrop covers the screen, the ones drawn above it.
  Button* Focused() const { return _focused.Get(); }
  void SetFocus(Button* button);

  // Called on UiNavigation::Cancel (menus go back).
  std::function<void()> OnCancel;

private:
  struct PointerState {
    Ref<Button> pressed;      // the button the press went down on
    bool pressTaken = false;  // the press went down on the user interface
    bool overUi = false;      // the last position was over an element
  };
  Vec2 ToLayout(Vec2 windowPosition) const { return {windowPosition.x, _screenSize.y - windowPosition.y}; }
  struct Selectable;
  // Buttons that can take the focus, in drawing order: those a pointer can reach, so none
  // beneath a modal backdrop; `covered` (if given) receives the ones beneath it.
  std::vector<Selectable> Selectables(const Scene& scene, std::vector<Button*>* covered = nullptr) const;
  // The focused button lies beneath a modal backdrop.
  bool FocusIsCovered(const Scene& scene) const;
  void MoveFocus(const std::vector<Selectable>& selectables, Vec2 direction);

  Vec2 _screenSize{1920, 1080};
  std::unordered_map<std::int64_t, PointerState> _pointers;
  Ref<Button> _focused;
};

}  // namespace engine
