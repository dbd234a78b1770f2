// The on-screen stick and buttons: their layout for the screen size, which pointer drives which
// control, and when they are shown.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/KeyLatch.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchStick.h"
#include "platform/input/TouchLayout.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

enum class OnScreenControlsMode : std::uint8_t {
  Automatic,  // hidden until the first touch is seen, then shown (desktop stays clean)
  Shown,      // always shown, also for the mouse (asked for by the app or a setting)
  Hidden,     // never shown; pointers do not reach them (menus, cut-scenes)
};

// Pointer routing, decided when a pointer goes down and kept until it goes up:
//   1. controls hidden, or the UI took the press (the app's UI test): ignored, also
//      when it later slides over a control;
//   2. on a button: a button pointer;
//   3. where the stick accepts it and the stick is free: the stick's, until it goes up, wherever
//      it is dragged;
//   4. anywhere else: a button pointer resting on no button.
// A button pointer presses the button it is over: sliding off a button releases it, sliding
// onto another button presses that one (rolling the thumb from punch to kick).
class OnScreenControls {
public:
  OnScreenControls();

  // Lays the controls out for a screen of `size` pixels; lets go of every pointer.
  void SetScreenSize(Vec2 size);
  Vec2 ScreenSize() const { return _screenSize; }
  void SetMode(OnScreenControlsMode mode);
  OnScreenControlsMode Mode() const { return _mode; }
  bool IsVisible() const;
  // Asked once per press, as the pointer goes down; an empty test means no UI.
  void SetUiTest(std::function<bool(std::int64_t pointer, Vec2 position)> uiTakesPointer);
  void SetStickDynamic(bool dynamic) { _stick.SetDynamic(dynamic); }

  void PointerDown(std::int64_t pointer, Vec2 position, bool touch);
  void PointerMove(std::int64_t pointer, Vec2 position);
  void PointerUp(std::int64_t pointer);
  void ReleaseAll();
  void Advance();

  bool Held(Key key) const { return _keys[KeyIndex(key)].Held(); }
  AxisValues Axes() const;

  // The player's placements over the default layout; applies at once.
  void SetTouchLayout(const TouchLayout& layout);
  const TouchLayout& GetTouchLayout() const { return _layout; }
  // Layout editing: while on, a pointer that goes down on a control drags it (nothing is
  // pressed); the control touched last is the selected one, which ScaleSelected resizes.
  void SetEditing(bool editing);
  bool IsEditing() const { return _editing; }
  int SelectedControl() const { return _selected; }  // -1 none, 0 the stick, 1.. the buttons
  void ScaleSelected(float factor);
  const TouchStick& Stick() const { return _stick; }
  std::span<const TouchButton> Buttons() const { return _buttons; }

private:
  enum class Owner : std::uint8_t { Ui, Stick, Buttons, Edit };
  struct PointerState {
    std::int64_t _id;  // the device's pointer id
    Owner _owner;      // decided on the way down
    int _button;       // the button under a button pointer, or -1
  };

  PointerState* Find(std::int64_t pointer);
  int ButtonAt(Vec2 position) const;
  void MoveToButton(PointerState& state, int button);
  void SyncKeys();
  TouchPlacement CurrentPlacement(int control) const;
  void Place(int control, const TouchPlacement& placement);

  Vec2 _screenSize{1280, 720};  // pixels
  OnScreenControlsMode _mode = OnScreenControlsMode::Automatic;
  bool _touchSeen = false;                                  // a finger has been used since start
  std::function<bool(std::int64_t, Vec2)> _uiTakesPointer;  // the app's UI test, may be empty
  TouchStick _stick;
  std::vector<TouchButton> _buttons;     // fixed set, laid out by SetScreenSize
  std::vector<PointerState> _pointers;   // pointers that are down
  std::array<KeyLatch, KeyCount> _keys;  // the buttons' keys
  TouchLayout _layout;                   // the player's placements
  bool _editing = false;                 // layout editing: pointers drag controls
  int _dragged = -1;                     // the control a pointer drags while editing
  std::int64_t _dragPointer = 0;         // that pointer
  int _selected = -1;                    // the control touched last while editing
};

}  // namespace engine
