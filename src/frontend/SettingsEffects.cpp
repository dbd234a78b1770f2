/*
 * Pushes stored setting values into the engine services that act on them: the audio mixer, the
 * window and the interface scaling. One pass at start walks the settings list; after that each
 * change goes through Apply, which reads the value back from GameSettings, so the new value has to
 * be stored before the call. A service the runtime does not supply is skipped.
 */
#include "frontend/SettingsEffects.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/render/Window.h"
#include "platform/ui/UiScaling.h"

namespace game {

// The layout is read under the same key SettingsScreen saves it under; without that key the
// controls keep the layout they have.
void SettingsEffects::ApplyAtStart(engine::Runtime& runtime) {
  // Where the player put the on-screen controls.
  if (const auto* prefs = runtime.Service<engine::PlainPreferences>())
    if (auto* controls = runtime.Service<engine::VirtualControls>(); controls && prefs->HasKey("TouchLayout"))
      controls->SetTouchLayout(engine::TouchLayout::FromText(prefs->GetString("TouchLayout")));
  for (const SettingInfo& info : GameSettings::All()) {
    if (info.setting == Setting::Fullscreen) {
      engine::Window* window = runtime.Service<engine::Window>();
      // Sends only true: Apply would send false for a stored off and so undo a fullscreen window
      // the command line asked for.
      if (window && !window->IsHidden() && GameSettings::IsOn(runtime, info.setting)) window->SetFullscreen(true);
    } else if (info.setting == Setting::Vsync) {
      engine::Window* window = runtime.Service<engine::Window>();
      // The mirror case: only false is sent, so a stored on cannot bring back vsync.
      if (window && !window->IsHidden() && !GameSettings::IsOn(runtime, info.setting)) window->SetVsync(false);
    } else {
      Apply(runtime, info.setting);
    }
  }
}

void SettingsEffects::Apply(engine::Runtime& runtime, Setting setting) {
  const float value = GameSettings::Get(runtime, setting);
  switch (setting) {
    case Setting::MusicVolume:
    case Setting::EffectsVolume:
      if (auto* mixer = runtime.Service<engine::AudioMixer>())
        mixer->SetGroupVolume(setting == Setting::MusicVolume ? engine::AudioGroup::Music : engine::AudioGroup::Effects,
                              value);
      return;
    case Setting::Fullscreen:
      if (auto* window = runtime.Service<engine::Window>(); window && !window->IsHidden())
        window->SetFullscreen(value >= 0.5f);
      return;
    case Setting::Vsync:
      if (auto* window = runtime.Service<engine::Window>(); window && !window->IsHidden()) window->SetVsync(value >= 0.5f);
      return;
    case Setting::UiScale:
      if (auto* scaling = runtime.Service<engine::UiScaling>()) scaling->uiScale = value;
      return;
    case Setting::TextScale:
      if (auto* scaling = runtime.Service<engine::UiScaling>()) scaling->textScale = value;
      return;
    default:
      return;  // read where they are used
  }
}

}  // namespace game
