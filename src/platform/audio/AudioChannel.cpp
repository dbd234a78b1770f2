// AudioChannel: the game-thread side of a channel. It keeps what it asked for and reads what
// the audio thread reports, so its queries never wait for the mix.
#include "platform/audio/AudioChannel.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerCore.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

void Send(MixerCore& core, MixerCommand::Kind kind, const std::shared_ptr<ChannelState>& channel,
          std::shared_ptr<const AudioClip> clip = nullptr, float scale = 1, std::uint64_t generation = 0) {
  MixerCommand command;
  command.kind = kind;
  command.channel = channel;
  command.clip = std::move(clip);
  command.scale = scale;
  command.generation = generation;
  core.Post(std::move(command));
}

}  // namespace

AudioChannel::AudioChannel(AudioMixer* mixer) : _state(std::make_shared<ChannelState>()) { SetMixer(mixer); }

AudioChannel::~AudioChannel() { Stop(); }

void AudioChannel::SetMixer(AudioMixer* mixer) {
  Stop();
  auto settings = std::make_shared<ChannelState>();
  settings->volume.store(_state->volume.load());
  settings->loop.store(_state->loop.load());
  settings->paused.store(_paused);
  // A fresh state: the old mixer may still report on the old one.
  _state = std::move(settings);
  _generation = 0;
  _oneShotsStarted = _oneShotsStoppedAt = 0;
  _core = mixer ? mixer->Core() : nullptr;
}

void AudioChannel::SetVolume(float volume) {
  _state->volume.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

float AudioChannel::Volume() const { return _state->volume.load(std::memory_order_relaxed); }

void AudioChannel::SetGroup(AudioGroup group) {
  _state->group.store(static_cast<std::uint8_t>(group), std::memory_order_relaxed);
}

AudioGroup AudioChannel::Group() const { return static_cast<AudioGroup>(_state->group.load(std::memory_order_relaxed)); }

void AudioChannel::SetLoop(bool loop) { _state->loop.store(loop, std::memory_order_relaxed); }

bool AudioChannel::Loop() const { return _state->loop.load(std::memory_order_relaxed); }

void AudioChannel::Play() {
  if (!_clip) {
    Log::WarnOnce("AudioChannel::Play/no clip", "audio: Play() on a channel without a clip");
    return;
  }
  if (!_core) {
    Log::WarnOnce("AudioChannel/no mixer", "audio: a channel played without an audio mixer; it stays silent");
    return;
  }
  ++_generation;
  _mainRequested = true;
  Send(*_core, MixerCommand::Kind::PlayMain, _state, _clip, 1, _generation);
}

void AudioChannel::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::WarnOnce("AudioChannel::PlayOneShot/no clip", "audio: PlayOneShot() without a clip");
    return;
  }
  if (!_core) {
    Log::WarnOnce("AudioChannel/no mixer", "audio: a channel played without an audio mixer; it stays silent");
    return;
  }
  ++_oneShotsStarted;
  Send(*_core, MixerCommand::Kind::OneShot, _state, std::move(clip), std::max(0.0f, volumeScale));
}

void AudioChannel::Stop() {
  const bool sounding = _mainRequested || _oneShotsStarted != _oneShotsStoppedAt;
  _mainRequested = false;
  _oneShotsStoppedAt = _oneShotsStarted;
  if (_core && sounding) Send(*_core, MixerCommand::Kind::StopAll, _state);
}

void AudioChannel::Pause() {
  _paused = true;
  _state->paused.store(true, std::memory_order_relaxed);
}

void AudioChannel::UnPause() {
  _paused = false;
  _state->paused.store(false, std::memory_order_relaxed);
}

bool AudioChannel::IsMainVoicePlaying() const {
  return _mainRequested && !_paused && _state->mainEnded.load(std::memory_order_acquire) < _generation;
}

int AudioChannel::OneShotsPlaying() const {
  if (_paused) return 0;
  // One-shots started before the last Stop() count as ended even before the mixer has seen the
  // Stop; it ends them all before it starts any later one, so its count never passes ours.
  const std::uint64_t ended = std::max(_state->oneShotsEnded.load(std::memory_order_acquire), _oneShotsStoppedAt);
  return static_cast<int>(_oneShotsStarted - std::min(ended, _oneShotsStarted));
}

}  // namespace engine
