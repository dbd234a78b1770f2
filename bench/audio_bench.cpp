// Cost of mixing: one second of audio with 32 voices sounding (looping main voices and
// one-shots that keep being restarted), rendered in device-sized buffers.
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

// Synthesises two sine clips, shares them among the channels, and times the mixer filling one
// small buffer after another. Even channels loop the long clip from the start; odd ones get no
// clip of their own and are fed one-shots from inside the timed loop. The mixer is declared before
// the channels that point at it, so it is destroyed after them.
std::shared_ptr<const AudioClip> Tone(float hertz, float seconds, int rate) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.05f * std::sin(6.2831853f * hertz * static_cast<float>(i) / rate);
  return std::make_shared<const AudioClip>("tone", samples, 1, rate, rate);
}

void MixOneSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  const int bufferFrames = 512;
  AudioMixer mixer({MixerMode::Captured, 48000, bufferFrames});
  const int rate = mixer.SampleRate();
  const auto music = Tone(220, 2.0f, rate);
  const auto effect = Tone(880, 0.25f, rate);
  std::vector<std::unique_ptr<AudioChannel>> channels;
  // Half looping main voices, half one-shots, as a busy fight sounds.
  for (int i = 0; i < voices; ++i) {
    auto channel = std::make_unique<AudioChannel>(&mixer);
    channel->SetVolume(0.8f);
    if (i % 2 == 0) {
      channel->SetClip(music);
      channel->SetLoop(true);
      channel->Play();
    }
    channels.push_back(std::move(channel));
  }
  std::vector<float> buffer(static_cast<std::size_t>(bufferFrames) * 2);
  for (auto _ : state) {
    // Rounds up to whole buffers: at 48000 Hz, 94 passes of 512 make 48128 frames.
    for (int mixed = 0; mixed < rate; mixed += bufferFrames) {
      // Checked before each buffer because a 0.25 s effect runs out several times within an
      // iteration.
      for (int i = 1; i < voices; i += 2)
        if (!channels[i]->IsPlaying()) channels[i]->PlayOneShot(effect);
      mixer.Mix(buffer);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["voices"] = voices;
  // An iteration is about one second of audio, so iterations per second reads as times faster than
  // real time: 20 ms each gives 50.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(MixOneSecond)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
