// Palette: the HUD's meaningful colours, as authored or, with the colour-blind palette switched
// on, from a set that stays apart for every common kind of colour blindness (blue, sky blue,
// yellow, orange and vermilion, told apart by lightness as well as hue).
#pragma once

#include "platform/core/Math.h"

namespace engine {
class Runtime;
}

namespace game {

class Palette {
public:
  static bool ColorBlind(const engine::Runtime& runtime);
  // The colour of a difficulty's name (index 0 Easy … 3 Insane): `authored`, or the safe ramp.
  static engine::Color Difficulty(const engine::Runtime& runtime, int index, const engine::Color& authored);
  // The player's and the enemy's health bars.
  static engine::Color PlayerHealth(const engine::Runtime& runtime, const engine::Color& authored);
  static engine::Color EnemyHealth(const engine::Runtime& runtime, const engine::Color& authored);
};

}  // namespace game
