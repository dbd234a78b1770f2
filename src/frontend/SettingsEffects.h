// SettingsEffects: makes the player's settings take effect — the mixer's music and effect
// volumes, the window's fullscreen and vsync, the interface and text size. The settings read
// where they are used (shake, flashes, rumble, palette, focus pause) need nothing here.
#pragma once

#include "config/GameSettings.h"

namespace engine {
class Runtime;
}

namespace game {

class SettingsEffects {
public:
  // At start, after the window opened from the command line: every stored setting applies,
  // except that --fullscreen and --no-vsync keep the upper hand for this run (the window
  // becomes fullscreen when either asks, keeps vsync only when both allow it).
  static void ApplyAtStart(engine::Runtime& runtime);
  // One setting changed by the player: it applies at once.
  static void Apply(engine::Runtime& runtime, Setting setting);
};

}  // namespace game
