// AudioSource: binding the channel to the app's mixer and clips, and following the object's
// life cycle.
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

void AudioSource::OnCreate() {
  Runtime& runtime = GetRuntime();
  auto* mixer = runtime.Service<AudioMixer>();
  if (!mixer) Log::WarnOnce("AudioSource/no mixer", "audio: no AudioMixer service; audio sources stay silent");
  // Runs with a null mixer too, so the rest of the setup is the same with or without the service.
  _channel.SetMixer(mixer);
  _channel.SetVolume(_volume);
  _channel.SetLoop(_loop);
  // SetClip may have run before creation. It fills both _clip and the channel, so a clip already
  // in the channel is kept rather than looked up by its name.
  if (!_clip.empty() && !_channel.Clip()) {
    // Find turns a load failure into a null clip and a warning, so a missing sound does not throw
    // out of creation.
    if (auto* clips = runtime.Service<AudioClipCache>())
      _channel.SetClip(clips->Find(_clip));
    else
      Log::WarnOnce("AudioSource/no clips", "audio: no AudioClipCache service; clip '" + _clip + "' of '" +
                                                GetObject().Name() + "' not loaded");
  }
}

void AudioSource::OnEnable() {
  if (_playOnEnable) _channel.Play();
}

void AudioSource::OnDisable() { _channel.Stop(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // The name has to be read before the next line moves the pointer away.
  _clip = clip ? clip->Name() : std::string();
  _channel.SetClip(std::move(clip));
}

void AudioSource::SetVolume(float volume) {
  _channel.SetVolume(volume);
  // Reads the volume back so that the field matches what the channel holds, not the raw argument.
  _volume = _channel.Volume();
}

void AudioSource::SetLoop(bool loop) {
  _channel.SetLoop(loop);
  _loop = loop;
}

}  // namespace engine
