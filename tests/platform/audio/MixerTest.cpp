// Mixing, checked on the rendered buffer of a mixer without a device: volumes, loops, ends,
// one-shot overlays, stopping, pausing and the limiter.
#include "AudioTestSupport.h"

#include "platform/audio/AudioChannel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;
using namespace audiotest;

namespace {

// Each fixture test drives channels on a mixer that has no device, renders a chosen number of
// frames with Mix and compares the interleaved stereo result with a formula per frame. Voices keep
// their place between calls, so the frames of earlier Mix or Advance calls count towards where the
// next buffer starts, and the order of calls is part of each test. The mixer sits in a base class,
// so it is built before the channel that points to it and destroyed after it.
struct MixerFixture : ::testing::Test, CapturedMixer {
  AudioChannel channel{&mixer};
};

// Left samples sit at even indices and right ones at odd, so sample 7 is frame 3, right. A
// mismatch ends only this helper, and the calling test goes on to its next line.
void ExpectFrames(const std::vector<float>& mix, const std::function<float(int, int)>& expected, const char* what) {
  for (std::size_t i = 0; i < mix.size(); ++i) {
    const int frame = static_cast<int>(i / 2);
    const int side = static_cast<int>(i % 2);
    ASSERT_NEAR(mix[i], expected(frame, side), 1e-6f) << what << ", frame " << frame << (side ? " right" : " left");
  }
}

}  // namespace

TEST_F(MixerFixture, ChannelAndMasterVolumeScaleTheOutput) {
  struct Case {
    float volume, master, expected;
  };
  // The output is 0.6 * volume * master, so two halves give 0.15. The last case sets a volume of 2
  // and still expects 0.6: volumes above 1 count as 1.
  const Case cases[] = {{1, 1, 0.6f}, {0.5f, 1, 0.3f}, {1, 0.5f, 0.3f}, {0.5f, 0.5f, 0.15f}, {0, 1, 0}, {2, 1, 0.6f}};
  channel.SetClip(ConstantClip(0.6f));
  // Looping keeps the voice sounding through all six renders of 300 frames, whatever the clip's
  // length.
  channel.SetLoop(true);
  channel.Play();
  for (const Case& c : cases) {
    channel.SetVolume(c.volume);  // changes a voice that is already sounding
    mixer.SetMasterVolume(c.master);
    ExpectFrames(
        Mix(300), [&](int, int) { return c.expected; }, "volume");
  }
}

TEST_F(MixerFixture, EachGroupFollowsItsOwnVolume) {
  AudioChannel music(&mixer);
  music.SetGroup(AudioGroup::Music);
  for (AudioChannel* c : {&channel, &music}) {
    c->SetClip(ConstantClip(0.25f));
    c->SetLoop(true);
    c->Play();
  }
  struct Case {
    float effects, music, expected;
  };
  // Each voice adds 0.25 times its group's volume: 0.5 and 0.2 give 0.125 + 0.05 = 0.175. Group
  // volumes are held to 0..1, so -1 and 3 act as 0 and 1 and leave 0.25.
  const Case cases[] = {{1, 1, 0.5f}, {0, 1, 0.25f}, {1, 0, 0.25f}, {0.5f, 0.2f, 0.175f}, {0, 0, 0}, {-1, 3, 0.25f}};
  for (const Case& c : cases) {
    mixer.SetGroupVolume(AudioGroup::Effects, c.effects);
    mixer.SetGroupVolume(AudioGroup::Music, c.music);
    ExpectFrames(
        Mix(200), [&](int, int) { return c.expected; }, "groups");
  }
  // A channel moved to the other group follows that group's volume at once.
  mixer.SetGroupVolume(AudioGroup::Effects, 1);
  mixer.SetGroupVolume(AudioGroup::Music, 0);
  // With Music at 0, a sum of 0.5 needs both voices under Effects, which is also the group of a
  // channel that was never given one.
  music.SetGroup(AudioGroup::Effects);
  ExpectFrames(
      Mix(50), [](int, int) { return 0.5f; }, "moved");
}

TEST_F(MixerFixture, LoopWrapsWithoutAGap) {
  const auto clip = RampClip(100);
  channel.SetClip(clip);
  channel.SetLoop(true);
  channel.Play();
  // Buffer sizes that do not line up with the clip, so wraps fall inside buffers and on edges.
  std::vector<float> mix;
  // The buffers end at frames 37, 165, 228, 328, 329 and 600. The last one wraps twice inside, at
  // 400 and 500, and stops exactly on the clip's edge.
  for (int frames : {37, 128, 63, 100, 1, 271}) {
    auto part = Mix(frames);
    mix.insert(mix.end(), part.begin(), part.end());
  }
  ExpectFrames(
      mix, [&](int f, int side) { return side ? clip->Right(f % 100) : clip->Left(f % 100); }, "clip repeated");
  EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(MixerFixture, NonLoopingClipEndsExactlyAfterItsLength) {
  // Each split adds up to 100, so the voice must still play with one frame left and be gone after
  // the last frame, without a further buffer to notice the end.
  const std::vector<std::vector<int>> splits = {{100}, {60, 40}, {99, 1}, {1, 99}};
  const auto clip = RampClip(100);
  for (const auto& split : splits) {
    channel.SetClip(clip);
    channel.Play();
    int mixed = 0;
    for (int frames : split) {
      EXPECT_TRUE(channel.IsPlaying()) << "after " << mixed << " frames";
      Mix(frames);
      mixed += frames;
    }
    EXPECT_FALSE(channel.IsPlaying()) << "once all 100 frames are mixed";
    EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
    ExpectFrames(
        Mix(50), [](int, int) { return 0.0f; }, "after the end");
  }
  // Longer than the clip in one buffer: the clip, then silence.
  channel.Play();
  // The channel keeps its clip after the end, so Play alone starts it again.
  ExpectFrames(
      Mix(150), [&](int f, int side) { return f >= 100 ? 0
                                              : side   ? clip->Right(f)
                                                       : clip->Left(f); },
      "clip then silence");
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(MixerFixture, PlayRestartsFromTheBeginning) {
  const auto clip = RampClip(100);
  channel.SetClip(clip);
  channel.Play();
  Mix(30);
  channel.Play();
  // The restart replaces the old voice. If that one went on, its frames 30 to 99 would be added to
  // the first 70 frames here.
  ExpectFrames(
      Mix(100), [&](int f, int side) { return side ? clip->Right(f) : clip->Left(f); }, "restarted");
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(MixerFixture, OneShotAddsOverThePlayingVoiceWithoutCuttingIt) {
  channel.SetClip(ConstantClip(0.2f));
  channel.SetLoop(true);
  channel.SetVolume(0.5f);
  channel.Play();
  Mix(10);
  channel.PlayOneShot(ConstantClip(0.4f, 50), 0.5f);
  EXPECT_EQ(channel.OneShotsPlaying(), 1);
  // main 0.2 * 0.5, one-shot 0.4 * 0.5 (scale) * 0.5 (channel volume)
  ExpectFrames(
      Mix(80), [](int f, int) { return f < 50 ? 0.1f + 0.1f : 0.1f; }, "overlay then main alone");
  EXPECT_TRUE(channel.IsMainVoicePlaying());
  EXPECT_EQ(channel.OneShotsPlaying(), 0);

  // Overlays stack, and a restart of the main voice leaves them sounding.
  channel.PlayOneShot(ConstantClip(0.1f, 40));
  channel.PlayOneShot(ConstantClip(0.1f, 20));
  channel.Play();
  // The main voice gives 0.2 * 0.5 = 0.1 and each overlay 0.1 * 0.5 = 0.05, so the sum steps from
  // 0.2 to 0.15 at frame 20 and to 0.1 at frame 40.
  ExpectFrames(
      Mix(60), [](int f, int) { return 0.1f + (f < 40 ? 0.05f : 0) + (f < 20 ? 0.05f : 0); }, "stacked overlays");
}

TEST_F(MixerFixture, OneShotOnAnIdleChannelPlaysOnceAndIgnoresTheLoopFlag) {
  channel.SetLoop(true);
  channel.PlayOneShot(ConstantClip(0.3f, 40));
  // IsPlaying counts one-shots too; IsMainVoicePlaying does not.
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_FALSE(channel.IsMainVoicePlaying());
  ExpectFrames(
      Mix(100), [](int f, int) { return f < 40 ? 0.3f : 0; }, "once");
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(MixerFixture, StopSilencesEveryVoiceAtOnce) {
  channel.SetClip(ConstantClip(0.2f));
  channel.SetLoop(true);
  channel.Play();
  // Long enough to have 990 frames left at the stop, so the silence cannot come from the clip
  // running out.
  channel.PlayOneShot(ConstantClip(0.3f, 1000));
  Mix(10);
  channel.Stop();
  EXPECT_FALSE(channel.IsPlaying()) << "before the mixer has even seen the stop";
  EXPECT_EQ(channel.OneShotsPlaying(), 0);
  ExpectFrames(
      Mix(100), [](int, int) { return 0.0f; }, "stopped");
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
  // A one-shot right after a stop is not counted as stopped.
  channel.Stop();
  // No buffer is mixed between the stop and this call, so the mixer meets both at once and must
  // still tell the new voice from the stopped ones.
  channel.PlayOneShot(ConstantClip(0.3f, 10));
  EXPECT_EQ(channel.OneShotsPlaying(), 1);
  ExpectFrames(
      Mix(20), [](int f, int) { return f < 10 ? 0.3f : 0; }, "after the second stop");
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(MixerFixture, PauseHoldsThePlace) {
  const auto clip = RampClip(100);
  channel.SetClip(clip);
  channel.Play();
  Mix(30);
  channel.Pause();
  EXPECT_FALSE(channel.IsPlaying());
  ExpectFrames(
      Mix(20), [](int, int) { return 0.0f; }, "paused");
  channel.UnPause();
  EXPECT_TRUE(channel.IsPlaying());
  // The 20 paused frames use up none of the clip: 30 before and 70 after make its 100.
  ExpectFrames(
      Mix(70), [&](int f, int side) { return side ? clip->Right(30 + f) : clip->Left(30 + f); }, "resumed");
  EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(MixerFixture, ChannelsSumAndARemovedChannelFallsSilent) {
  const auto ramp = RampClip(100);
  channel.SetClip(ramp);
  channel.Play();
  auto other = std::make_unique<AudioChannel>(&mixer);
  other->SetClip(ConstantClip(0.25f));
  other->SetLoop(true);
  other->Play();
  ExpectFrames(
      Mix(100), [&](int f, int side) { return 0.25f + (side ? ramp->Right(f) : ramp->Left(f)); }, "sum");
  // The ramp ended with the last buffer, but this voice loops and would sound for ever if
  // destroying its channel did not end it.
  other.reset();
  ExpectFrames(
      Mix(10), [](int, int) { return 0.0f; }, "after the looping channel went away");
  EXPECT_EQ(mixer.ActiveVoiceCount(), 0);
}

TEST_F(MixerFixture, LoudMixBendsSmoothlyBelowFullScale) {
  // A ramp from silence to three times full scale.
  const int frames = 3000;
  channel.SetClip(MakeClip(
      "loud", frames, [](int i) { return 0.001f * i; }, [](int i) { return -0.001f * i; }));
  channel.Play();
  const auto mix = Mix(frames);
  float previous = 0;
  for (int f = 0; f < frames; ++f) {
    const float left = mix[f * 2];
    const float input = 0.001f * f;
    if (input <= 0.8f) {
      ASSERT_NEAR(left, input, 1e-6f) << "quiet samples pass unchanged";
    }
    ASSERT_LE(left, 1.0f);
    ASSERT_GE(left, previous) << "louder input never comes out quieter, frame " << f;
    // The input rises by 0.001 a frame, so the output may rise no faster, with 0.0001 left for
    // rounding.
    ASSERT_LT(left - previous, 0.0011f) << "no step at the knee, frame " << f;
    ASSERT_FLOAT_EQ(mix[f * 2 + 1], -left) << "symmetric";
    previous = left;
  }
  // This is the last frame, where an input of 2.999 must come out close to full scale.
  EXPECT_GT(previous, 0.99f);
}

TEST_F(MixerFixture, AdvanceWithoutADeviceKeepsTimeSoSoundsEnd) {
  channel.SetClip(ConstantClip(0.5f, kRate / 10));  // 0.1 s: six frames of 1/60 s
  channel.Play();
  for (int frame = 1; frame <= 5; ++frame) {
    mixer.Advance(1.0 / 60);
    EXPECT_TRUE(channel.IsPlaying()) << "frame " << frame;
  }
  // The sixth step must reach the clip's end exactly; time lost to rounding, even one frame, would
  // leave the voice playing.
  mixer.Advance(1.0 / 60);
  EXPECT_FALSE(channel.IsPlaying());
}

// A measured clip has no samples: mixed anyway, it is silence for exactly its length.
TEST_F(MixerFixture, ALengthOnlyClipMixesAsSilenceForItsLength) {
  TempFolder folder("audio-length-only");
  const auto path = folder.path / "beep.wav";
  // The file holds 0.5 throughout, so samples read from it would show as 0.75 in the mix below.
  WriteWav(path, 1, 16, 1, kRate, std::vector<float>(100, 0.5f));
  channel.SetClip(AudioClip::LoadFile(path.string(), kRate, {}, AudioClip::kNeverStream, ClipContent::LengthOnly));
  channel.Play();
  channel.PlayOneShot(ConstantClip(0.25f, 150));
  ExpectFrames(
      Mix(99), [](int, int) { return 0.25f; }, "the one-shot alone");
  EXPECT_EQ(mixer.ActiveVoiceCount(), 2);
  Mix(1);
  EXPECT_EQ(mixer.ActiveVoiceCount(), 1) << "the measured clip ends after its 100 frames";
}

TEST_F(MixerFixture, AdvanceMovesALoopOnAsMixingWould) {
  const auto clip = RampClip(100);
  channel.SetClip(clip);
  channel.SetLoop(true);
  channel.Play();
  mixer.Advance(0.001);     // 48 frames at 48 kHz, nobody listening
  mixer.Advance(1.0 / 60);  // 848: eight times round the loop and 48 into it
  // Starting 48 frames into the clip, this buffer wraps at its frame 52.
  ExpectFrames(
      Mix(150), [&](int f, int side) { return side ? clip->Right((848 + f) % 100) : clip->Left((848 + f) % 100); },
      "the loop after skipped frames");
}

TEST(AudioChannel, WithoutAMixerKeepsSettingsAndStaysSilent) {
  AudioChannel channel;
  channel.SetVolume(0.25f);
  channel.SetClip(ConstantClip(0.5f));
  channel.Play();
  channel.PlayOneShot(ConstantClip(0.5f));
  EXPECT_FALSE(channel.IsPlaying());
  EXPECT_FLOAT_EQ(channel.Volume(), 0.25f);

  CapturedMixer captured;
  channel.SetMixer(&captured.mixer);
  channel.SetLoop(true);
  channel.Play();
  EXPECT_TRUE(channel.IsPlaying());
  // The volume and clip set before there was a mixer now apply: 0.5 * 0.25 = 0.125. The earlier
  // one-shot was dropped, not kept waiting, or it would double this.
  EXPECT_NEAR(captured.Mix(4)[0], 0.125f, 1e-6f);
}
