// AudioChannel: one sound source of the game. It has a clip, a volume and a loop flag, plays
// its clip as the main voice, and can lay one-shots over it. Game-thread only; the mixing
// happens elsewhere, so every call returns at once and never waits for the audio thread.
//
// Voices of a channel:
//   main voice  Play() starts the clip from its beginning (replacing the previous main voice);
//               it loops while the loop flag is set, otherwise it ends after the clip.
//   one-shots   PlayOneShot() adds a voice that plays once over whatever the channel plays,
//               without cutting it; any number may overlap.
// Stop() ends them all, so a channel that is stopped is silent. The channel volume (and
// pausing) applies to every voice, also to one-shots already sounding.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class AudioMixer;
class MixerCore;
struct ChannelState;

// Which of the player's two volumes a channel's sounds follow (AudioMixer::SetGroupVolume).
enum class AudioGroup : std::uint8_t {
  Effects,  // sound effects and voices (every channel unless told otherwise)
  Music,    // the music track
};
inline constexpr int AudioGroupCount = 2;

class AudioChannel {
public:
  // Without a mixer the channel keeps its settings but plays nothing (see SetMixer).
  explicit AudioChannel(AudioMixer* mixer = nullptr);
  ~AudioChannel();  // stops everything the channel plays
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  // Stops what played through the previous mixer; settings are kept.
  void SetMixer(AudioMixer* mixer);
  bool HasMixer() const { return _core != nullptr; }

  void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
  const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  void SetVolume(float volume);  // clamped to 0..1; takes effect at once
  float Volume() const;
  void SetGroup(AudioGroup group);  // takes effect at once, also for voices already sounding
  AudioGroup Group() const;
  void SetLoop(bool loop);  // read by the main voice each time it reaches its end
  bool Loop() const;

  void Play();  // main voice: the clip from its beginning
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void Stop();   // main voice and every one-shot
  void Pause();  // every voice holds its place
  void UnPause();
  bool IsPaused() const { return _paused; }

  // True while the main voice or any one-shot still sounds (false while paused). Exact to the
  // sample: a clip that has been mixed to its end no longer plays.
  bool IsPlaying() const { return IsMainVoicePlaying() || OneShotsPlaying() > 0; }
  bool IsMainVoicePlaying() const;
  int OneShotsPlaying() const;

private:
  std::shared_ptr<MixerCore> _core;        // null without a mixer
  std::shared_ptr<ChannelState> _state;    // shared with the audio thread
  std::shared_ptr<const AudioClip> _clip;  // what Play() plays
  std::uint64_t _generation = 0;           // Play() count; names the current main voice
  bool _mainRequested = false;             // Play() since the last Stop()
  std::uint64_t _oneShotsStarted = 0;      // PlayOneShot() count
  std::uint64_t _oneShotsStoppedAt = 0;    // _oneShotsStarted at the last Stop()
  bool _paused = false;
};

}  // namespace engine
