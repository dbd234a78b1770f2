// Turns the app's SDL events into input events, and opens and closes the gamepads SDL reports.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine {

// Keys are read by position (scancode, US layout), so Z/X/C and W/A/S/D stay together on any
// keyboard layout; the Android back key is Escape. Mouse events that SDL makes up from touches,
// and touches it makes up from the mouse, are dropped so one finger is never two pointers.
// Gamepads need SDL's game-controller subsystem (SDL_INIT_GAMECONTROLLER): on a device-added
// event the pad is opened here and kept open until it is removed.
class SdlEventTranslator {
public:
  SdlEventTranslator();
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  // `sdlEvent` points to an SDL_Event; `screenSize` scales finger positions (SDL reports them
  // 0..1). Empty for events the controls do not use.
  std::optional<InputEvent> Translate(const void* sdlEvent, Vec2 screenSize);
  // Rumbles an open pad (both motors at `strength` 0..1); false when it is not open or has no
  // motors.
  bool Rumble(std::int32_t pad, float strength, double seconds);

private:
  struct Devices;
  std::unique_ptr<Devices> _devices;  // the open gamepads
};

}  // namespace engine
