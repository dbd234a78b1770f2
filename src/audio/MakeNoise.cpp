/*
 * Plays sound effects by name on a fixed pool of channels. Each channel has a tag at the same
 * index, holding the name of the effect last started on it until an update finds it idle. PlaySFX
 * finds the entry, has ChooseChannel pick a channel, then sets its tag, volume and loop flag
 * before starting a drawn variant. The pool and its tags must be built before anything can play.
 */
#include "audio/MakeNoise.h"

#include "audio/SoundChannels.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <stdexcept>

namespace game {

using namespace engine;

REGISTER_COMPONENT(MakeNoise);

namespace {
// More channels than the mixer can usefully play at once; every one is an object.
constexpr int kMaxSourceCount = 64;
}  // namespace

void MakeNoise::OnCreate() {
  // Too large a pool stops creation with an exception, while one below 1 is raised to 1 with a
  // warning.
  if (_sourceCount > kMaxSourceCount)
    throw std::runtime_error("field \"_sourceCount\": " + std::to_string(_sourceCount) + " channels; at most " +
                             std::to_string(kMaxSourceCount) + " play at once");
  if (_sourceCount < 1) {
    Log::Warn("MakeNoise: a pool of {} channels cannot play anything; using 1", _sourceCount);
    _sourceCount = 1;
  }
  _sources.clear();
  // Sized together with the pool, since both are read with the same index.
  _tags.assign(static_cast<std::size_t>(_sourceCount), kIdleTag);
  for (int i = 0; i < _sourceCount; ++i) _sources.emplace_back(MakeChannel(*this, _sourcePrefab, "SFX " + std::to_string(i)));
  // Every effect of the table is decoded now, while the scene loads, rather than inside the
  // frame of its first play in the fight.
  for (const AudioClips& entry : AudioList)
    for (const std::string& variant : entry.clip) FindClip(*this, variant);
}

void MakeNoise::OnUpdate() {
  for (std::size_t i = 0; i < _sources.size(); ++i)
    if (auto* s = _sources[i].Get(); !s || !s->IsPlaying()) _tags[i] = kIdleTag;
}

// Takes the first channel in pool order that is idle or carries this name; dead references are
// passed over. When all live channels are busy with other effects the answer is 0, and that
// channel is not stopped here.
std::size_t MakeNoise::ChooseChannel(const std::string& name) {
  for (std::size_t i = 0; i < _sources.size(); ++i) {
    AudioSource* s = _sources[i].Get();
    if (!s) continue;
    const bool idle = !s->IsPlaying();
    if (idle || _tags[i] == name) {
      if (!idle) s->Stop();  // the same effect restarts rather than overlaps itself
      return i;
    }
  }
  return 0;
}

void MakeNoise::PlaySFX(const std::string& name) {
  const int setting = DataFunctions::GetIntData(Config::PP_Sound);
  // The empty pool has to be caught here, because ChooseChannel returns 0 even then and the index
  // would be out of range.
  if (setting == 0 || _sources.empty()) return;
  for (const AudioClips& entry : AudioList) {
    if (entry.name != name) continue;
    if (entry.clip.empty()) {
      Log::WarnOnce("sfx-empty-" + name, "MakeNoise: the entry \"" + name + "\" has no clip");
      continue;
    }
    const std::size_t channel = ChooseChannel(name);
    AudioSource* source = _sources[channel].Get();
    // Index 0 is also the answer when no channel is alive, so the reference still needs this test.
    if (!source) continue;
    _tags[channel] = name;
    source->SetVolume(entry.volume * sfxVolume * static_cast<float>(setting));
    source->SetLoop(entry.loop);
    const std::string& variant = entry.clip[static_cast<std::size_t>(GetRandom().Range(0, static_cast<int>(entry.clip.size())))];
    if (auto clip = FindClip(*this, variant)) source->PlayOneShot(std::move(clip));
  }
}

// Multiplies the volume already on each channel: a setting of 0 silences it, 1 leaves it alone.
// PlaySFX sets the volume afresh, so a silenced channel can be heard again from its next play.
void MakeNoise::ChangeVolumeImmediate() {
  const float setting = static_cast<float>(DataFunctions::GetIntData(Config::PP_Sound));
  for (auto& ref : _sources)
    if (AudioSource* s = ref.Get()) s->SetVolume(s->Volume() * setting);
}

}  // namespace game
