/*
 * Chooses between an authored colour and a fixed replacement, asking the player's setting on each
 * call. Nothing is remembered, so callers must ask again after the setting changes, and must pass
 * the authored colour rather than the one now shown, or switching back could not restore it.
 */
#include "presentation/Palette.h"

#include "config/GameSettings.h"

#include <array>

namespace game {

namespace {

// Easy sky blue, Normal yellow, Hard orange, Insane vermilion: lighter to darker as it gets harder.
constexpr std::array<engine::Color, 4> kDifficulty = {{
    {0.34f, 0.71f, 0.91f},
    {0.94f, 0.89f, 0.26f},
    {0.90f, 0.62f, 0.0f},
    {0.84f, 0.37f, 0.0f},
}};
constexpr engine::Color kPlayer{0.0f, 0.45f, 0.70f};  // blue
constexpr engine::Color kEnemy{0.84f, 0.37f, 0.0f};   // vermilion

}  // namespace

bool Palette::ColorBlind(const engine::Runtime& runtime) { return GameSettings::IsOn(runtime, Setting::ColorBlindPalette); }

engine::Color Palette::Difficulty(const engine::Runtime& runtime, int index, const engine::Color& authored) {
  // An index outside the four entries keeps its authored colour even with the setting on.
  if (!ColorBlind(runtime) || index < 0 || index >= static_cast<int>(kDifficulty.size())) return authored;
  return kDifficulty[static_cast<std::size_t>(index)];
}

engine::Color Palette::PlayerHealth(const engine::Runtime& runtime, const engine::Color& authored) {
  return ColorBlind(runtime) ? kPlayer : authored;
}

engine::Color Palette::EnemyHealth(const engine::Runtime& runtime, const engine::Color& authored) {
  return ColorBlind(runtime) ? kEnemy : authored;
}

}  // namespace game
