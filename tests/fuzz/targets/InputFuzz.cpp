// The input event translator: raw SDL events (any type, any field values) into the controls.
#include "fuzz/FuzzTarget.h"

#include "platform/input/SdlEventTranslator.h"
#include "platform/input/VirtualControls.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

CITRUS_FUZZ_TARGET(Input) {
  static engine::SdlEventTranslator translator;
  engine::VirtualControls controls;
  // Device events would open real gamepads; the translator is given them, but SDL's
  // game-controller subsystem is not started here, so opening fails as on a machine without one.
  for (std::size_t at = 0; at < size; at += sizeof(SDL_Event)) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    std::memcpy(&event, data + at, std::min(sizeof event, size - at));
    // SDL only ever reports scancodes it knows; a value outside the enumeration is not an
    // event the game can receive (and reading one is undefined), so it is folded into range.
    Uint32 scancode;
    std::memcpy(&scancode, &event.key.keysym.scancode, sizeof scancode);
    scancode %= SDL_NUM_SCANCODES;
    std::memcpy(&event.key.keysym.scancode, &scancode, sizeof scancode);
    if (auto input = translator.Translate(&event, engine::Vec2(1280, 720))) controls.HandleInput(*input);
    controls.BeginFrame();
  }
  return 0;
}
