// AudioMixer: the app's sound output. It owns the audio device (when there is one) and mixes
// every channel's voices into it. The app creates one and provides it through
// Runtime::Provide<AudioMixer>(); channels and AudioSource components find it there.
#pragma once

#include "platform/audio/AudioChannel.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class MixerCore;

enum class MixerMode {
  Device,    // open an SDL audio device; fall back to the "dummy" driver, then to no device
  Captured,  // never open a device: the caller renders the mix with Mix() (tests, tools)
};

struct MixerSettings {
  MixerMode mode = MixerMode::Device;
  int sampleRate = 48000;  // device and clip rate
  int bufferFrames = 512;  // device buffer, also the chunk Advance() renders in
};

class AudioMixer {
public:
  explicit AudioMixer(MixerSettings settings = {});
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int SampleRate() const;
  // True when an SDL device is open and its thread does the mixing.
  bool HasDevice() const { return _device != nullptr; }
  // The SDL driver in use ("pulseaudio", "alsa", "dummy"), or "" without a device.
  const std::string& DriverName() const { return _driverName; }

  // Scales the whole mix, 0..1.
  void SetMasterVolume(float volume);
  float MasterVolume() const;
  // Scales every channel of a group (the player's music and effect volumes), 0..1, at once.
  void SetGroupVolume(AudioGroup group, float volume);
  float GroupVolume(AudioGroup group) const;

  // Without a device: renders the next frames of the mix (interleaved stereo, size / 2
  // frames) into the caller's buffer. With a device the audio thread owns the timeline, so this
  // only fills silence and reports the misuse.
  void Mix(std::span<float> interleavedStereo);

  // Called by the app once per frame with the real frame time. With a device it frees the
  // clips of voices that have ended; without one it moves the voices on by that much without mixing
  // them, so sounds still end on time and IsPlaying stays truthful in headless runs.
  void Advance(double seconds);

  // Voices sounding after the latest mix (main voices and one-shots of all channels).
  int ActiveVoiceCount() const;

  // Engine side: what channels post their commands to.
  const std::shared_ptr<MixerCore>& Core() const { return _core; }

private:
  class Device;
  void OpenDevice(const MixerSettings& settings);
  void CollectFinished();

  std::shared_ptr<MixerCore> _core;  // shared with channels, which may outlive the mixer
  std::unique_ptr<Device> _device;   // null without a device
  std::string _driverName;
  int _bufferFrames = 512;
  double _pendingFrames = 0;    // fraction of a frame Advance() still owes
};

}  // namespace engine
