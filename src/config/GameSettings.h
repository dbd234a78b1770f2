// GameSettings: the player's settings that are no part of the saved progress — volumes, the
// window, interface and text size, screen shake, flashes, rumble, the colour-blind palette and
// the pause on focus loss, sponsor breaks and play statistics. Kept in the plain preferences (prefs.json, a file a person can
// read), each under its own key; every change is written at once.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

enum class Setting : int {
  MusicVolume,        // 0..1, the music's share of the mix
  EffectsVolume,      // 0..1, the sound effects' and voices' share
  Fullscreen,         // on/off
  Vsync,              // on/off: wait for the display's refresh
  UiScale,            // 0.8..1.25, the size of the whole interface
  TextScale,          // 0.85..1.4, the size of every text on top
  ScreenShake,        // on/off: the camera shakes on blows and landings
  Flashes,            // on/off: hit and guard flashes, blinking fighters
  Rumble,             // on/off: the pad rumbles on hits
  ColorBlindPalette,  // on/off: the HUD and difficulty colours in a colour-blind-safe palette
  PauseOnFocusLoss,   // on/off: the fight pauses when the window loses the focus
  SponsorBreaks,      // on/off: sponsor breaks between fights and videos for revives and doubled oranges
  Analytics,          // on/off: play statistics written to a file in the data folder (nothing is sent)
};
inline constexpr int SettingCount = 13;

struct SettingInfo {
  Setting setting;
  std::string_view key;    // the preferences key
  std::string_view label;  // what the settings screen calls it
  float defaultValue;
  float min, max, step;    // a switch is 0..1 in steps of 1
  bool IsSwitch() const { return min == 0 && max == 1 && step == 1; }
};

class GameSettings {
public:
  static const SettingInfo& Info(Setting setting);
  static const std::array<SettingInfo, SettingCount>& All();

  // The stored value, brought into the setting's range; the default when nothing is stored
  // (or the runtime has no preferences, as in tests without them).
  static float Get(const engine::Runtime& runtime, Setting setting);
  static bool IsOn(const engine::Runtime& runtime, Setting setting) { return Get(runtime, setting) >= 0.5f; }
  // Brings `value` into the range, onto the nearest step, stores and writes it; returns the
  // value stored. Without preferences nothing is kept.
  static float Set(engine::Runtime& runtime, Setting setting, float value);
  // Flips a switch; returns the new state.
  static bool Toggle(engine::Runtime& runtime, Setting setting);
  // One step up or down, stopping at the ends.
  static float StepBy(engine::Runtime& runtime, Setting setting, int steps);
};

}  // namespace game
