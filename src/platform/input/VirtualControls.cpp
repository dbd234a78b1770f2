// Combines the input sources into the frame's keys and axes.
#include "platform/input/VirtualControls.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

VirtualControls::VirtualControls() = default;

void VirtualControls::HandleEvent(const void* sdlEvent) {
  if (auto event = TranslateEvent(sdlEvent)) HandleInput(*event);
}

std::optional<InputEvent> VirtualControls::TranslateEvent(const void* sdlEvent) {
  // Finger positions are scaled by the on-screen controls' own size, so touches land in the same
  // space as the stick and buttons.
  return _translator.Translate(sdlEvent, _onScreen.ScreenSize());
}

void VirtualControls::HandleInput(const InputEvent& event) {
  switch (event._type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      _keyboard.HandleKey(event._keyCode, event._type == InputEventType::KeyDown, _bindings);
      // A release changes neither the last device nor the capture, so letting go of a key that was
      // down when StartCapture ran is not taken as the new binding.
      if (event._type == InputEventType::KeyDown) {
        _lastDevice = InputDevice::Keyboard;
        _capturedKey = event._keyCode;
      }
      return;
    case InputEventType::PointerDown:
      // Noted before the on-screen controls see the press, so a press the UI takes counts as well.
      _lastDevice = event._touch ? InputDevice::Touch : InputDevice::Keyboard;
      _onScreen.PointerDown(event._pointer, event._position, event._touch);
      return;
    case InputEventType::PointerMove:
      _onScreen.PointerMove(event._pointer, event._position);
      return;
    case InputEventType::PointerUp:
      _onScreen.PointerUp(event._pointer);
      return;
    case InputEventType::FocusLost:
      // Only these two sources let go; pads and the script keep what they hold.
      _keyboard.ReleaseAll();
      _onScreen.ReleaseAll();
      return;
    case InputEventType::GamepadAdded:
    case InputEventType::GamepadRemoved:
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp:
    case InputEventType::GamepadAxisMotion:
      HandlePad(event);
      return;
  }
}

void VirtualControls::HandlePad(const InputEvent& event) {
  Gamepad* pad = FindPad(event._gamepad);
  if (event._type == InputEventType::GamepadAdded) {
    if (pad) pad->Disconnect();  // the same id again: a stale entry; let its keys go first
    // This may move the vector's storage and leave `pad` dangling, so nothing may use it after
    // this line.
    _pads.emplace_back(event._gamepad);
    return;
  }
  if (!pad) {
    Log::WarnOnce("VirtualControls.UnknownPad", "Input: event from a gamepad that was never connected");
    return;
  }
  switch (event._type) {
    case InputEventType::GamepadRemoved:
      // The entry stays in the list so that its releases are still seen; BeginFrame erases it once
      // it is spent.
      pad->Disconnect();
      return;
    case InputEventType::GamepadButtonDown:
      pad->SetButton(event._button, true, _bindings);
      NotePadUse(event._gamepad, PadControlOf(event._button));
      return;
    case InputEventType::GamepadButtonUp:
      pad->SetButton(event._button, false, _bindings);
      return;
    case InputEventType::GamepadAxisMotion: {
      // Read before SetAxis changes it. A trigger sends many motion events during one pull, and
      // only the step from up to down counts as a use and is captured.
      const bool triggerWasDown = event._axis == GamepadAxis::LeftTrigger    ? pad->IsDown(PadControl::LeftTrigger)
                                  : event._axis == GamepadAxis::RightTrigger ? pad->IsDown(PadControl::RightTrigger)
                                                                             : false;
      pad->SetAxis(event._axis, event._value, _bindings);
      // The left stick counts as a use only beyond half its travel, so small drift does not switch
      // the on-screen prompts to the gamepad. It passes no control, so it is never captured.
      if (event._axis == GamepadAxis::LeftTrigger && !triggerWasDown && pad->IsDown(PadControl::LeftTrigger))
        NotePadUse(event._gamepad, PadControl::LeftTrigger);
      else if (event._axis == GamepadAxis::RightTrigger && !triggerWasDown && pad->IsDown(PadControl::RightTrigger))
        NotePadUse(event._gamepad, PadControl::RightTrigger);
      else if (std::abs(event._value) > 0.5f && (event._axis == GamepadAxis::LeftX || event._axis == GamepadAxis::LeftY))
        NotePadUse(event._gamepad, std::nullopt);
      return;
    }
    default:
      return;
  }
}

void VirtualControls::BeginFrame() {
  // Every source has to move on to the new frame before any is read below. The script gets the
  // count before it is raised, so its first frame is 0.
  _keyboard.Advance();
  _onScreen.Advance();
  for (Gamepad& pad : _pads) pad.Advance();
  _script.BeginFrame(_frameCount);

  // Saved before _held is rewritten, because GetKeyDown and GetKeyUp compare the two.
  _wasHeld = _held;
  AxisValues axes = _keyboard.Axes();
  axes.Combine(_onScreen.Axes());
  for (const Gamepad& pad : _pads) axes.Combine(pad.Axes());
  axes.Combine(_script.Axes());
  _axes = axes;
  for (int i = 0; i < KeyCount; ++i) {
    Key key = static_cast<Key>(i);
    // With a key held on both keyboard and pad, letting go of one leaves it held, and no release
    // is seen.
    bool held = _keyboard.Held(key) || _onScreen.Held(key) || _script.Held(key);
    for (const Gamepad& pad : _pads) held = held || pad.Held(key);
    _held[i] = held;
  }
  // Done after the pads are read, so that a removed pad still takes part in this frame.
  std::erase_if(_pads, [](const Gamepad& pad) { return pad.IsSpent(); });
  ++_frameCount;
}

void VirtualControls::OverrideFrame(const ControlFrame& frame) {
  // _wasHeld is left alone: it holds the previous frame's final keys, overridden or not, so
  // presses and releases follow from the replayed frames.
  for (int i = 0; i < KeyCount; ++i) _held[i] = frame.Held(static_cast<Key>(i));
  // Emptied first, since Combine keeps the larger value and a device's axis could otherwise win
  // over the recorded one.
  _axes = AxisValues{};
  _axes.Combine(frame._axes);  // clamped and cleaned like any source
}

ControlFrame VirtualControls::CurrentFrame() const {
  ControlFrame frame;
  for (int i = 0; i < KeyCount; ++i) frame.SetHeld(static_cast<Key>(i), _held[i]);
  frame._axes = _axes;
  return frame;
}

float VirtualControls::GetAxis(std::string_view name) const {
  if (auto axis = AxisFromName(name)) return GetAxis(*axis);
  Log::WarnOnce("VirtualControls.GetAxis." + std::string(name), "Input: no axis named '" + std::string(name) + "'");
  return 0;
}

void VirtualControls::SetScreenSize(float width, float height) {
  // Written as a negated test so that NaN is refused too; `width <= 0` would let it through.
  if (!(width > 0 && height > 0)) {
    Log::Warn("Input: screen size {}x{} ignored", width, height);
    return;
  }
  _onScreen.SetScreenSize({width, height});
}

void VirtualControls::SetOnScreenControlsVisible(bool visible) {
  _onScreen.SetMode(visible ? OnScreenControlsMode::Shown : OnScreenControlsMode::Hidden);
}

void VirtualControls::SetIsPointerOverUi(std::function<bool(float x, float y)> isPointerOverUi) {
  // An empty function must be passed on as empty. Wrapped in the lambda below it would look like a
  // real test and throw when called.
  if (!isPointerOverUi) {
    _onScreen.SetUiTest({});
    return;
  }
  _onScreen.SetUiTest([test = std::move(isPointerOverUi)](std::int64_t, Vec2 p) { return test(p.x, p.y); });
}

void VirtualControls::SetIsPointerTakenByUi(
    std::function<bool(std::int64_t pointer, Vec2 position)> isPointerTakenByUi) {
  // Shares one slot with SetIsPointerOverUi, so the later call replaces the earlier test.
  _onScreen.SetUiTest(std::move(isPointerTakenByUi));
}

void VirtualControls::NotePadUse(std::int32_t pad, std::optional<PadControl> control) {
  _lastDevice = InputDevice::Gamepad;
  _lastPad = pad;
  // A stick push comes without a control and must not wipe one captured before it.
  if (control) _capturedPad = control;
}

void VirtualControls::SetBindings(const InputBindings& bindings) {
  _bindings = bindings;
  // The sources are rebound after the copy, so keys held now move to their new meaning without a
  // fresh press.
  _keyboard.Rebind(_bindings);
  for (Gamepad& pad : _pads) pad.Rebind(_bindings);
}

void VirtualControls::StartCapture() {
  _capturedKey.reset();
  _capturedPad.reset();
}

bool VirtualControls::Rumble(float strength, double seconds) {
  // The last pad may have been unplugged since; the translator then no longer finds it and also
  // answers false.
  if (!_lastPad) return false;
  return _translator.Rumble(*_lastPad, strength, seconds);
}

int VirtualControls::ConnectedGamepads() const {
  // The list can still hold removed pads waiting for their releases, so its size would be too
  // high.
  return static_cast<int>(std::count_if(_pads.begin(), _pads.end(), [](const Gamepad& p) { return p.IsConnected(); }));
}

Gamepad* VirtualControls::FindPad(std::int32_t id) {
  // The newest entry wins: a reconnected id's stale entry sits earlier, draining its releases.
  for (auto it = _pads.rbegin(); it != _pads.rend(); ++it) {
    if (it->Id() == id) return &*it;
  }
  return nullptr;
}

}  // namespace engine
