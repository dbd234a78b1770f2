/*
 * Plays one music track at a time on a single channel. PlayMusic looks the name up in the table,
 * draws a variant and sets the channel up for it. The volume heard is the entry's volume times the
 * master volume times the stored setting. The first two factors are kept as one number, so a
 * changed setting can be applied to the running track alone.
 */
#include "audio/GiveMeTheMusic.h"

#include "audio/SoundChannels.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

using namespace engine;

REGISTER_COMPONENT(GiveMeTheMusic);

void GiveMeTheMusic::OnCreate() {
  _source = MakeChannel(*this, _sourcePrefab, "Music");
  // The player's music volume, apart from the effects'.
  if (engine::AudioSource* source = _source.Get()) source->Channel().SetGroup(engine::AudioGroup::Music);
  // Comes after the channel is built, because PlayMusic returns at once without one.
  if (_menu) PlayMusic("Menu");
}

void GiveMeTheMusic::PlayMusic(const std::string& name) {
  AudioSource* source = _source.Get();
  if (!source) return;
  for (const AudioClips& entry : AudioList) {
    if (entry.name != name) continue;
    if (entry.clip.empty()) {
      Log::WarnOnce("music-empty-" + name, "GiveMeTheMusic: the entry \"" + name + "\" has no clip");
      continue;
    }
    const std::string& variant = entry.clip[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(entry.clip.size())))];
    _currentClip = FindClip(*this, variant);
    // The drawn clip is compared, not the name, so asking again for an entry with several variants
    // may switch tracks.
    if (source->Clip() == _currentClip && source->IsPlaying()) return;  // the same track carries on
    source->Stop();
    // Kept without the stored setting: 0.8 × 0.75 gives 0.6, which ChangeVolumeImmediate
    // multiplies by 0 or 1.
    currentSourceVolume = entry.volume * musicVolume;
    source->SetLoop(entry.loop);
    source->SetClip(_currentClip);
    source->SetVolume(currentSourceVolume * static_cast<float>(DataFunctions::GetIntData(Config::PP_Music)));
    source->Play();
  }
}

void GiveMeTheMusic::ChangeVolumeImmediate() {
  if (AudioSource* source = _source.Get())
    source->SetVolume(currentSourceVolume * static_cast<float>(DataFunctions::GetIntData(Config::PP_Music)));
}

}  // namespace game
