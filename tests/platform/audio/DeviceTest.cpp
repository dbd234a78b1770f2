// The SDL device path: the dummy driver opens and its thread mixes, and a driver that cannot
// start falls back to the dummy one.
#include "AudioTestSupport.h"

#include "platform/audio/AudioChannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace engine;
using namespace audiotest;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverEnv {
public:
  explicit AudioDriverEnv(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _old = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverEnv() {
    if (_old.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", _old.c_str(), 1);
  }

private:
  std::string _old;
};

}  // namespace

TEST(AudioDevice, OpensOnTheDummyDriverAndItsThreadMixes) {
  // "no-such-driver" makes SDL fail to start, as ALSA does on a machine without a sound card.
  // First, so that no earlier mixer has started SDL audio on the dummy driver already.
  for (const char* driver : {"no-such-driver", "dummy"}) {
    SCOPED_TRACE(driver);
    AudioDriverEnv env(driver);
    AudioMixer mixer({MixerMode::Device, kRate, 512});
    ASSERT_TRUE(mixer.HasDevice());
    EXPECT_EQ(mixer.DriverName(), "dummy");

    AudioChannel channel(&mixer);
    channel.SetClip(ConstantClip(0.5f, kRate / 20));  // 50 ms
    channel.Play();
    EXPECT_TRUE(channel.IsPlaying());
    // The dummy driver calls back at the pace of real time; allow a slow machine plenty.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (channel.IsPlaying() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      mixer.Advance(0.005);
    }
    EXPECT_FALSE(channel.IsPlaying()) << "the audio thread mixed the clip to its end";

    std::vector<float> out(64, 1.0f);
    mixer.Mix(out);  // the device owns the timeline: silence, and a warning
    EXPECT_EQ(out, std::vector<float>(64, 0.0f));
  }
}
