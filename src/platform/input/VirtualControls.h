// The virtual controls: the named axes and keys the game reads, fed by the keyboard, the
// on-screen stick and buttons, gamepads and a script. A service the app owns and provides
// through Runtime::Provide<VirtualControls>().
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/ControlFrame.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/KeyboardSource.h"
#include "platform/input/OnScreenControls.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlEventTranslator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class InputDevice : std::uint8_t {
  Keyboard,  // keys or the mouse
  Gamepad,   // a pad's buttons, triggers or stick
  Touch,     // a finger on the screen
};

// Frame semantics. In the input phase the app hands over every pending device event
// (HandleEvent / HandleInput), then calls BeginFrame() once. BeginFrame fixes this frame's
// state: a key is held if any source holds it (so a key held by two sources is pressed once and
// released only when both let go); it is pressed this frame if held now and not in the last
// frame, released if the other way round. Each source shows the game at most one change of a
// key per frame, so a press and release between two frames is pressed in one frame and released
// in the next. An axis is the value with the largest magnitude over all sources, clamped to
// -1..1, raw (no dead zone except the gamepad stick's drift cut).
// Reads between two BeginFrame calls all see the same state.
class VirtualControls {
public:
  VirtualControls();

  // --- input phase (the app) ---
  // `sdlEvent` points to an SDL_Event from the app's pump; events the controls do not use are
  // ignored.
  void HandleEvent(const void* sdlEvent);
  // The translation HandleEvent uses, for an app that also hands pointers to the UI: translate,
  // give the UI its share, then HandleInput. Opens and closes gamepads, so call it once per event.
  std::optional<InputEvent> TranslateEvent(const void* sdlEvent);
  // A device event in the engine's terms (what HandleEvent translates into; tests use it).
  void HandleInput(const InputEvent& event);
  void BeginFrame();
  // Replaces what the sources gave this frame (call right after BeginFrame): a replay plays
  // back the recorded controls whatever the devices do. Pressed and released follow as usual.
  void OverrideFrame(const ControlFrame& frame);
  // This frame's keys and axes, as a replay records them.
  ControlFrame CurrentFrame() const;
  // The number of BeginFrame calls so far; the frame being read is FrameCount() - 1.
  std::int64_t FrameCount() const { return _frameCount; }

  // --- what the game reads ---
  float GetAxis(Axis axis) const { return _axes.Get(axis); }
  // By name ("Keyboard Left-Right", "Keyboard Up-Down"); an unknown name reads 0 and is logged once.
  float GetAxis(std::string_view name) const;
  bool GetKey(Key key) const { return _held[KeyIndex(key)]; }
  bool GetKeyDown(Key key) const { return _held[KeyIndex(key)] && !_wasHeld[KeyIndex(key)]; }
  bool GetKeyUp(Key key) const { return !_held[KeyIndex(key)] && _wasHeld[KeyIndex(key)]; }

  // --- on-screen controls ---
  // In the same units as the pointer positions (window pixels, y down).
  void SetScreenSize(float width, float height);
  // true: always shown; false: hidden and ignoring pointers. Until either is asked, they are
  // hidden until the first touch is seen (desktop with a mouse stays clean).
  void SetOnScreenControlsVisible(bool visible);
  void SetOnScreenControlsMode(OnScreenControlsMode mode) { _onScreen.SetMode(mode); }
  bool OnScreenControlsVisible() const { return _onScreen.IsVisible(); }
  // The dynamic stick (appears under the finger) or the fixed one; switchable at any time.
  void SetStickDynamic(bool dynamic) { _onScreen.SetStickDynamic(dynamic); }
  // The UI's hit test: presses for which it answers true never reach the stick or the buttons.
  // Asked once per press, when the pointer goes down (feed the UI the event first).
  void SetIsPointerOverUi(std::function<bool(float x, float y)> isPointerOverUi);
  // The same, for a UI that knows which pointers it took (by the pointer ids of InputEvent).
  void SetIsPointerTakenByUi(std::function<bool(std::int64_t pointer, Vec2 position)> isPointerTakenByUi);
  // The player's touch layout (moved and resized controls) and its editing.
  void SetTouchLayout(const TouchLayout& layout) { _onScreen.SetTouchLayout(layout); }
  const TouchLayout& GetTouchLayout() const { return _onScreen.GetTouchLayout(); }
  void SetTouchLayoutEditing(bool editing) { _onScreen.SetEditing(editing); }
  void ScaleSelectedTouchControl(float factor) { _onScreen.ScaleSelected(factor); }
  // Positions, radii, pressed state and knob offset, for drawing.
  const OnScreenControls& OnScreen() const { return _onScreen; }

  // --- bindings ---
  // Which keys and pad controls hold each game key; a change applies at once (keys held now
  // hold what they are bound to now).
  const InputBindings& Bindings() const { return _bindings; }
  void SetBindings(const InputBindings& bindings);
  // Rebinding: forgets the last key and pad control pressed; the next ones are kept (raw, before
  // the bindings) until taken or the next StartCapture.
  void StartCapture();
  std::optional<int> CapturedKey() const { return _capturedKey; }
  std::optional<PadControl> CapturedPad() const { return _capturedPad; }

  // --- devices ---
  // The kind of device the player touched last (a key or the mouse, a pad, a finger), for
  // on-screen prompts. Keyboard until anything is seen.
  InputDevice LastDevice() const { return _lastDevice; }
  // Rumbles the pad used last, `strength` 0..1 for `seconds`; false when there is none or it
  // cannot rumble.
  bool Rumble(float strength, double seconds);

  // --- other sources ---
  ScriptedInput& Script() { return _script; }
  int ConnectedGamepads() const;

private:
  Gamepad* FindPad(std::int32_t id);
  void HandlePad(const InputEvent& event);
  void NotePadUse(std::int32_t pad, std::optional<PadControl> control);

  SdlEventTranslator _translator;
  KeyboardSource _keyboard;
  OnScreenControls _onScreen;
  std::vector<Gamepad> _pads;  // connected, and removed ones until their releases are seen
  ScriptedInput _script;
  std::array<bool, KeyCount> _held{};     // this frame
  std::array<bool, KeyCount> _wasHeld{};  // the last frame
  AxisValues _axes;                       // this frame
  std::int64_t _frameCount = 0;
  InputBindings _bindings = InputBindings::Defaults();
  InputDevice _lastDevice = InputDevice::Keyboard;
  std::optional<std::int32_t> _lastPad;     // the pad that pressed or pushed something last
  std::optional<int> _capturedKey;          // since StartCapture
  std::optional<PadControl> _capturedPad;   // since StartCapture
};

}  // namespace engine
