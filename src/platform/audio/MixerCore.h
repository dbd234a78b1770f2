// MixerCore: the mixer's state shared by the game thread and the audio thread. The game
// thread posts commands; the audio thread (or Mix() when there is no device) takes them,
// mixes the voices and reports back through atomics. Engine side only: game code uses
// AudioMixer and AudioChannel.
//
// Threading: one short mutex guards the command list and the list of finished voices; it is
// held only to append a command or to swap those lists, never while mixing. Everything else
// the audio thread touches (the voices) belongs to it alone. Finished voices are handed back to
// the game thread (Collect) so that clips are freed there, not on the audio thread.
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace engine {

// What a channel shares with the audio thread. The game thread writes the settings; the audio
// thread writes the counters.
struct ChannelState {
  std::atomic<float> volume{1};                 // channel volume, 0..1, applies to every voice
  std::atomic<bool> loop{false};                // the main voice wraps around at its end
  std::atomic<std::uint8_t> group{0};           // the AudioGroup whose volume also applies
  std::atomic<bool> paused{false};              // voices of the channel hold their place
  std::atomic<std::uint64_t> mainEnded{0};      // generation of the last main voice that ran out
  std::atomic<std::uint64_t> oneShotsEnded{0};  // one-shots that ran out or were stopped
};

struct MixerCommand {
  enum class Kind {
    PlayMain,  // replace the channel's main voice with `clip` from its start
    OneShot,   // add a voice playing `clip` once at `scale`, over whatever plays
    StopAll,   // end every voice of the channel (also sent when a channel goes away)
  };
  Kind kind = Kind::StopAll;
  std::shared_ptr<ChannelState> channel;
  std::shared_ptr<const AudioClip> clip;
  float scale = 1;               // one-shot volume scale
  std::uint64_t generation = 0;  // main voice: the channel's play count
};

class MixerCore {
public:
  static constexpr int kMaxVoices = 256;  // a one-shot beyond this is dropped (and reported)

  explicit MixerCore(int sampleRate);

  int SampleRate() const { return _sampleRate; }

  // Game thread.
  void Post(MixerCommand command);
  void SetMasterVolume(float volume) { _master.store(volume, std::memory_order_relaxed); }
  float MasterVolume() const { return _master.load(std::memory_order_relaxed); }
  void SetGroupVolume(int group, float volume) { _groups[group].store(volume, std::memory_order_relaxed); }
  float GroupVolume(int group) const { return _groups[group].load(std::memory_order_relaxed); }
  // Frees finished voices' clips here; returns how many one-shots were dropped since last time.
  int Collect();
  int ActiveVoiceCount() const { return _activeVoices.load(std::memory_order_relaxed); }

  // Audio thread (or the game thread when there is no device): renders interleaved stereo.
  void Render(std::span<float> out);
  // Moves every voice on by `frames` as Render would, without computing a sample (a run with
  // nobody listening keeps its sounds' timing for the price of a counter).
  void Skip(int frames);

private:
  struct Voice {
    std::shared_ptr<ChannelState> channel;
    std::shared_ptr<const AudioClip> clip;
    int position = 0;              // next frame of the clip to mix
    float scale = 1;               // one-shot volume scale (1 for the main voice)
    bool main = false;             // the channel's main voice (loops, reports mainEnded)
    std::uint64_t generation = 0;  // main voice only
    std::unique_ptr<AudioStreamReader> stream;  // streamed clip: opened when first mixed
  };

  // Takes commands, moves the voices on (mixing into `out` unless it is null), retires ended ones.
  void Step(float* out, int frames);
  void TakeCommands();
  void Apply(MixerCommand& command);
  void Retire(std::size_t index, bool ranOut);
  // Adds the voice's frames to out (only moves it on when out is null); true when it ran out.
  // A streamed clip is decoded here, as it is mixed; moving it on decodes nothing.
  bool MixVoice(Voice& voice, float* out, int frames);

  const int _sampleRate;
  std::atomic<float> _master{1};
  std::array<std::atomic<float>, 2> _groups{1.0f, 1.0f};  // by AudioGroup
  std::atomic<int> _activeVoices{0};
  std::atomic<int> _dropped{0};

  std::mutex _lock;                    // guards _pending and _finished only
  std::vector<MixerCommand> _pending;  // posted, not yet taken
  std::vector<Voice> _finished;        // handed back to the game thread
  std::vector<Voice> _collecting;      // game thread: swapped with _finished to free outside the lock

  // Audio thread only.
  std::vector<MixerCommand> _taking;  // commands being applied
  std::vector<Voice> _voices;         // sounding
  std::vector<Voice> _retired;        // ended since the last hand-back
};

}  // namespace engine
