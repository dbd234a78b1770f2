/*
 * Reads and writes player settings through the runtime's plain preferences, with one constant
 * table giving each setting its key, default, range and step. Values pass through Normalise both
 * when read and when written, so a stored number outside the range or between steps never reaches
 * a caller. Toggle and StepBy read the current value and hand the new one to Set, which does the
 * saving.
 */
#include "config/GameSettings.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/PlainPreferences.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Rows must stand in the order of the Setting enum, because Info uses the enum value as the index.
constexpr std::array<SettingInfo, SettingCount> kSettings = {{
    {Setting::MusicVolume, "MusicVolume", "Music volume", 0.8f, 0, 1, 0.1f},
    {Setting::EffectsVolume, "EffectsVolume", "Effects volume", 1.0f, 0, 1, 0.1f},
    {Setting::Fullscreen, "Fullscreen", "Fullscreen", 0, 0, 1, 1},
    {Setting::Vsync, "Vsync", "Vsync", 1, 0, 1, 1},
    {Setting::UiScale, "UiScale", "Interface size", 1, 0.8f, 1.25f, 0.05f},
    {Setting::TextScale, "TextScale", "Text size", 1, 0.85f, 1.4f, 0.05f},
    {Setting::ScreenShake, "ScreenShake", "Screen shake", 1, 0, 1, 1},
    {Setting::Flashes, "Flashes", "Flashes", 1, 0, 1, 1},
    {Setting::Rumble, "Rumble", "Pad rumble", 1, 0, 1, 1},
    {Setting::ColorBlindPalette, "ColorBlindPalette", "Colour-blind palette", 0, 0, 1, 1},
    {Setting::PauseOnFocusLoss, "PauseOnFocusLoss", "Pause when away", 1, 0, 1, 1},
    {Setting::SponsorBreaks, "SponsorBreaks", "Sponsor breaks", 1, 0, 1, 1},
    {Setting::Analytics, "Analytics", "Play statistics", 1, 0, 1, 1},
}};

float Normalise(const SettingInfo& info, float value) {
  // NaN would slip through the clamp and the rounding, so it is caught first.
  if (!std::isfinite(value)) return info.defaultValue;
  value = std::clamp(value, info.min, info.max);
  // Steps count from min, not from 0: an interface size of 0.93 is 2.6 steps above 0.8, rounds to
  // 3 and becomes 0.95.
  const float steps = std::round((value - info.min) / info.step);
  return std::clamp(info.min + steps * info.step, info.min, info.max);
}

}  // namespace

const SettingInfo& GameSettings::Info(Setting setting) { return kSettings[static_cast<int>(setting)]; }

const std::array<SettingInfo, SettingCount>& GameSettings::All() { return kSettings; }

float GameSettings::Get(const engine::Runtime& runtime, Setting setting) {
  const SettingInfo& info = Info(setting);
  const auto* prefs = runtime.Service<engine::PlainPreferences>();
  if (!prefs) return info.defaultValue;
  const std::string key(info.key);
  // A hand-edited file may hold a whole number ("Vsync": 0) where a float is kept.
  const float value = prefs->HasKey(key) ? prefs->GetFloat(key, static_cast<float>(prefs->GetInt(key, 0)))
                                         : info.defaultValue;
  return Normalise(info, value);
}

float GameSettings::Set(engine::Runtime& runtime, Setting setting, float value) {
  const SettingInfo& info = Info(setting);
  const float stored = Normalise(info, value);
  if (auto* prefs = runtime.Service<engine::PlainPreferences>()) {
    prefs->SetFloat(std::string(info.key), stored);
    prefs->Save();
  }
  return stored;
}

bool GameSettings::Toggle(engine::Runtime& runtime, Setting setting) {
  // Without preferences the current state is always the default, so repeated toggles return the
  // same result.
  return Set(runtime, setting, IsOn(runtime, setting) ? 0.0f : 1.0f) >= 0.5f;
}

float GameSettings::StepBy(engine::Runtime& runtime, Setting setting, int steps) {
  return Set(runtime, setting, Get(runtime, setting) + static_cast<float>(steps) * Info(setting).step);
}

}  // namespace game
