// SDL keyboard, mouse, touch, game-controller and window events to input events.
#include "platform/input/SdlEventTranslator.h"

#include "platform/core/Log.h"
#include "platform/input/Key.h"
#include "platform/input/KeyCodes.h"

#include <SDL.h>

#include <unordered_map>

namespace engine {

// Defined here so that the header needs no SDL types. Each entry owns one open reference to its
// controller, closed on removal or with the translator.
struct SdlEventTranslator::Devices {
  std::unordered_map<SDL_JoystickID, SDL_GameController*> _pads;  // open pads by instance id

  // Closing calls into SDL, so the translator must be destroyed before SDL's game-controller
  // subsystem is shut down.
  ~Devices() {
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
  }
};

namespace {

// Maps a key's position to the engine's key code, or to nothing for keys the controls do not know.
// The ranges work because SDL numbers these scancodes in a row: SDL_SCANCODE_C is A + 2 and gives
// 'a' + 2, which is 'c'. Letters come out in lower case whatever Shift is doing.
std::optional<int> KeyCodeForScancode(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'a' + (scancode - SDL_SCANCODE_A);
  // SDL puts 0 after 9, both in the top row and on the keypad, so the zeros cannot join these
  // ranges and have their own cases below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  // Counts on the keypad codes following Keypad0 in order: KP_3 gives Keypad0 + 1 + 2.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return KeyCodes::Keypad0 + 1 + (scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return KeyCodes::Keypad0;
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_BACKSLASH: return '\\';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_BACKSPACE: return KeyCodes::Backspace;
    case SDL_SCANCODE_TAB: return KeyCodes::Tab;
    case SDL_SCANCODE_RETURN: return KeyCodes::Return;
    case SDL_SCANCODE_LSHIFT: return KeyCodes::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCodes::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCodes::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCodes::RightControl;
    case SDL_SCANCODE_LALT: return KeyCodes::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCodes::RightAlt;
    // Not the end of the search: the second switch still has to look for space, escape and the
    // arrows.
    default: break;
  }
  switch (scancode) {
    case SDL_SCANCODE_SPACE:
      return KeyCodes::Space;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      return KeyCodes::Escape;
    case SDL_SCANCODE_UP:
      return KeyCodes::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCodes::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCodes::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCodes::RightArrow;
    default:
      return std::nullopt;
  }
}

// Empty for a button the engine has no name for. Translate then drops the event, so such a button
// neither holds a key nor makes the pad the last used device.
std::optional<GamepadButton> ButtonFor(Uint8 button) {
  switch (static_cast<SDL_GameControllerButton>(button)) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadButton::DpadRight;
    default:
      return std::nullopt;  // paddles, touchpad, misc
  }
}

// Triggers are axes in SDL, not buttons, so they pass through here with the sticks.
std::optional<GamepadAxis> AxisFor(Uint8 axis) {
  switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadAxis::RightTrigger;
    default:
      return std::nullopt;
  }
}

// Scales SDL's signed 16-bit range to -1..1. The negative side is one step longer, so -32768 would
// give slightly less than -1 and is cut; 32767 gives exactly 1. The sign is kept as SDL has it, so
// a stick pushed down has a positive y.
float AxisValue(Sint16 raw) {
  float value = static_cast<float>(raw) / 32767.0f;
  return value < -1 ? -1 : value;
}

std::optional<InputEvent> PointerFromMouse(const SDL_Event& e) {
  // Motion and button events are different members of the SDL_Event union, so the source id has to
  // be read from the member that matches the type.
  Uint32 which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
  if (which == SDL_TOUCH_MOUSEID) return std::nullopt;  // the finger events carry this touch
  if (e.type == SDL_MOUSEMOTION) return InputEvent::Mouse(InputEventType::PointerMove, {e.motion.x, e.motion.y});
  // Motion has already returned above, so the pointer moves with or without a button held, but
  // only the left button presses and releases it.
  if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
  auto type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
  return InputEvent::Mouse(type, {e.button.x, e.button.y});
}

std::optional<InputEvent> PointerFromFinger(const SDL_Event& e, Vec2 screenSize) {
  if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // the mouse events carry this
  auto type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
              : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                       : InputEventType::PointerMove;
  // Finger positions arrive as shares of the window: 0.5 across a screen 1920 wide becomes 960.
  // The finger's id goes along so that several touches stay separate pointers.
  return InputEvent::Finger(type, e.tfinger.fingerId, {e.tfinger.x * screenSize.x, e.tfinger.y * screenSize.y});
}

}  // namespace

SdlEventTranslator::SdlEventTranslator() : _devices(std::make_unique<Devices>()) {}
// Defaulted here rather than in the header because unique_ptr can delete Devices only where the
// struct is complete.
SdlEventTranslator::~SdlEventTranslator() = default;

bool SdlEventTranslator::Rumble(std::int32_t pad, float strength, double seconds) {
  // The pad is looked up by instance id, the same id its input events carry. One that was removed
  // is no longer in the map, so the answer is false.
  auto it = _devices->_pads.find(pad);
  if (it == _devices->_pads.end()) return false;
  const float clamped = strength < 0 ? 0 : strength > 1 ? 1 : strength;
  // Full strength is the largest 16-bit value: 0.5 gives 32767 after truncation. The duration is
  // passed in milliseconds, so 0.25 seconds becomes 250, and a negative time becomes 0.
  const auto motor = static_cast<Uint16>(clamped * 65535.0f);
  const auto ms = static_cast<Uint32>(seconds > 0 ? seconds * 1000.0 : 0);
  return SDL_GameControllerRumble(it->second, motor, motor, ms) == 0;
}

std::optional<InputEvent> SdlEventTranslator::Translate(const void* sdlEvent, Vec2 screenSize) {
  if (!sdlEvent) return std::nullopt;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // SDL sends further key-down events while a key stays down. Only the first is a press; the
      // rest would also count as fresh presses for the last device and the captured key.
      if (e.key.repeat) return std::nullopt;
      auto code = KeyCodeForScancode(e.key.keysym.scancode);
      if (!code) return std::nullopt;
      return InputEvent::Keyboard(*code, e.type == SDL_KEYDOWN);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return PointerFromMouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return PointerFromFinger(e, screenSize);
    case SDL_CONTROLLERDEVICEADDED: {
      // In an added event `which` is a device index, good only for opening the pad. All other pad
      // events carry the instance id.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) {
        Log::Warn("Input: cannot open gamepad {}: {}", e.cdevice.which, SDL_GetError());
        return std::nullopt;
      }
      // The instance id is the map's key and the id handed to the engine, so that later button,
      // axis and removal events find this pad.
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      if (_devices->_pads.contains(id)) {  // reported twice: drop the second reference
        SDL_GameControllerClose(pad);
        // Reporting the pad again would make VirtualControls disconnect its live entry and start a
        // new one, letting go of what the player holds.
        return std::nullopt;
      }
      _devices->_pads[id] = pad;
      Log::Info("Input: gamepad {} connected ({})", id,
                SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
      return InputEvent::PadConnection(id, true);
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Here `which` is already the instance id. The disconnection is reported even if the pad was
      // not in the map.
      auto it = _devices->_pads.find(e.cdevice.which);
      if (it != _devices->_pads.end()) {
        SDL_GameControllerClose(it->second);
        _devices->_pads.erase(it);
      }
      Log::Info("Input: gamepad {} disconnected", e.cdevice.which);
      return InputEvent::PadConnection(e.cdevice.which, false);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto button = ButtonFor(e.cbutton.button);
      if (!button) return std::nullopt;
      return InputEvent::PadButton(e.cbutton.which, *button, e.type == SDL_CONTROLLERBUTTONDOWN);
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto axis = AxisFor(e.caxis.axis);
      if (!axis) return std::nullopt;
      return InputEvent::PadAxis(e.caxis.which, *axis, AxisValue(e.caxis.value));
    }
    case SDL_WINDOWEVENT:
      // VirtualControls answers this by letting go of the keyboard and on-screen controls, as
      // releases made while another window has the focus may not arrive here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return InputEvent::LostFocus();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace engine
