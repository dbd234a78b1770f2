// AudioSource: an audio channel on a scene object. Where the object is does not matter (sound
// is not spatial); switching the object off or removing it stops its sounds.
//
// Authored fields:
//   _clip          resource path of the clip, resolved through the AudioClipCache service
//   _volume        channel volume, 0..1
//   _loop          loop flag of the main voice
//   _playOnEnable  play the clip each time the component is switched on
#pragma once

#include "platform/audio/AudioChannel.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace engine {

class AudioSource : public Component {
public:
  COMPONENT_TYPE(AudioSource)

  void DescribeFields(FieldVisitor& visitor) override {
    FIELD(_clip);
    FIELD(_volume);
    FIELD(_loop);
    FIELD(_playOnEnable);
  }

  // Binds the channel to the AudioMixer service and loads _clip (a missing clip is logged).
  void OnCreate() override;
  void OnEnable() override;   // plays when _playOnEnable is set
  void OnDisable() override;  // stops every voice of the channel

  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return _channel.Clip(); }
  void SetVolume(float volume);
  float Volume() const { return _channel.Volume(); }
  void SetLoop(bool loop);
  bool Loop() const { return _channel.Loop(); }

  void Play() { _channel.Play(); }
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1) {
    _channel.PlayOneShot(std::move(clip), volumeScale);
  }
  void Stop() { _channel.Stop(); }
  void Pause() { _channel.Pause(); }
  void UnPause() { _channel.UnPause(); }
  bool IsPlaying() const { return _channel.IsPlaying(); }

  AudioChannel& Channel() { return _channel; }
  const AudioChannel& Channel() const { return _channel; }

private:
  std::string _clip;           // resource path; empty for none
  float _volume = 1;           // 0..1
  bool _loop = false;          // main voice wraps around
  bool _playOnEnable = false;  // play when switched on
  AudioChannel _channel;       // what actually plays; bound to the mixer at creation
};

}  // namespace engine
