// AudioMixer: opening the SDL device (with its fallbacks) and pumping the mix without one.
#include "platform/audio/AudioMixer.h"

#include "platform/audio/MixerCore.h"
#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// An open SDL playback device whose callback renders from the core.
class AudioMixer::Device {
public:
  // Opens a device on the driver SDL picks (SDL_AUDIODRIVER decides when set); when that
  // fails, as it does with ALSA on a machine without a sound card, on the "dummy" driver.
  // Null when neither opens.
  static std::unique_ptr<Device> Open(MixerCore& core, const MixerSettings& settings) {
    if (auto device = TryOpen(core, settings)) return device;
    Log::Warn("audio: no playback device on the default driver; trying the dummy driver");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto device = TryOpen(core, settings);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return device;
  }

  Device(SDL_AudioDeviceID id, std::string driver) : _id(id), _driver(std::move(driver)) {}
  ~Device() {
    SDL_CloseAudioDevice(_id);  // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  const std::string& Driver() const { return _driver; }

private:
  static void Callback(void* userData, Uint8* stream, int length) {
    auto* core = static_cast<MixerCore*>(userData);
    core->Render({reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
  }

  static std::unique_ptr<Device> TryOpen(MixerCore& core, const MixerSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warn("audio: cannot start SDL audio: {}", SDL_GetError());
      return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = settings.sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(settings.bufferFrames);
    wanted.callback = &Callback;
    wanted.userdata = &core;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to the device's real format, so clips stay at our rate.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    if (id == 0) {
      Log::Warn("audio: cannot open a playback device on driver '{}': {}", driver ? driver : "?", SDL_GetError());
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    auto device = std::make_unique<Device>(id, driver ? driver : "");
    SDL_PauseAudioDevice(id, 0);
    return device;
  }

  SDL_AudioDeviceID _id;  // open playback device
  std::string _driver;    // SDL driver it was opened on
};

namespace {

MixerSettings Checked(MixerSettings settings) {
  if (settings.sampleRate < 8000 || settings.sampleRate > 192000) {
    Log::Warn("audio: sample rate {} Hz is out of range; using 48000", settings.sampleRate);
    settings.sampleRate = 48000;
  }
  settings.bufferFrames = std::clamp(settings.bufferFrames, 64, 8192);
  return settings;
}

}  // namespace

AudioMixer::AudioMixer(MixerSettings requested) {
  const MixerSettings settings = Checked(requested);
  _core = std::make_shared<MixerCore>(settings.sampleRate);
  _bufferFrames = settings.bufferFrames;
  if (settings.mode == MixerMode::Device) {
    _device = Device::Open(*_core, settings);
    if (_device) {
      _driverName = _device->Driver();
      Log::Info("audio: playing on driver '{}' at {} Hz, {} frames per buffer", _driverName, settings.sampleRate,
                _bufferFrames);
    } else {
      Log::Warn("audio: running without a device; sounds are mixed and dropped");
    }
  }
}

AudioMixer::~AudioMixer() {
  _device.reset();  // stop the audio thread before the core can go away
  CollectFinished();
}

int AudioMixer::SampleRate() const { return _core->SampleRate(); }

void AudioMixer::SetMasterVolume(float volume) { _core->SetMasterVolume(std::clamp(volume, 0.0f, 1.0f)); }

float AudioMixer::MasterVolume() const { return _core->MasterVolume(); }

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
  _core->SetGroupVolume(static_cast<int>(group), std::clamp(volume, 0.0f, 1.0f));
}

float AudioMixer::GroupVolume(AudioGroup group) const { return _core->GroupVolume(static_cast<int>(group)); }

int AudioMixer::ActiveVoiceCount() const { return _core->ActiveVoiceCount(); }

void AudioMixer::Mix(std::span<float> interleavedStereo) {
  if (_device) {
    Log::WarnOnce("AudioMixer::Mix", "audio: Mix() called while a device is mixing; returning silence");
    std::fill(interleavedStereo.begin(), interleavedStereo.end(), 0.0f);
    return;
  }
  _core->Render(interleavedStereo);
  CollectFinished();
}

void AudioMixer::Advance(double seconds) {
  if (!_device && seconds > 0) {
    // Nobody hears this audio: the voices move on without being mixed.
    _pendingFrames += seconds * SampleRate();
    auto due = static_cast<long long>(std::floor(_pendingFrames));
    _pendingFrames -= static_cast<double>(due);
    while (due > 0) {
      const auto chunk = static_cast<int>(std::min<long long>(due, _bufferFrames));
      _core->Skip(chunk);
      due -= chunk;
    }
  }
  CollectFinished();
}

void AudioMixer::CollectFinished() {
  if (const int dropped = _core->Collect(); dropped > 0)
    Log::Warn("audio: {} sound(s) dropped: more than {} voices at once", dropped, MixerCore::kMaxVoices);
}

}  // namespace engine
