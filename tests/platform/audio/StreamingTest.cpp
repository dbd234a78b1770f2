// Streamed clips (long Ogg files decoded while they play): they must sound exactly as the same
// file decoded whole, through loops, buffers that do not line up with the decoder's blocks,
// and voices moved on without mixing; the cache streams only long files; damaged files stay
// inside their bounds.
#include "AudioTestSupport.h"

#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioClipCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace engine;
using namespace audiotest;

namespace {

const std::string kFixtures = std::string(CITRUS_SOURCE_DIR) + "/tests/data/audio/";

std::vector<std::byte> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> chars{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto bytes = std::as_bytes(std::span(chars));
  return {bytes.begin(), bytes.end()};
}

// One mixer playing the clip decoded whole, one playing it streamed, driven alike.
struct Pair {
  CapturedMixer whole, streamed;
  AudioChannel wholeChannel{&whole.mixer}, streamedChannel{&streamed.mixer};

  Pair(const std::string& file, bool loop) {
    const std::vector<std::byte> bytes = ReadBytes(file);
    wholeChannel.SetClip(AudioClip::DecodeOgg(bytes, file, kRate, "whole"));
    streamedChannel.SetClip(AudioClip::StreamOgg(bytes, file, kRate, "streamed"));
    for (AudioChannel* c : {&wholeChannel, &streamedChannel}) {
      c->SetLoop(loop);
      c->Play();
    }
  }
  void Advance(double seconds) {
    whole.mixer.Advance(seconds);
    streamed.mixer.Advance(seconds);
  }
  void ExpectSameMix(int frames, const std::string& what) {
    const std::vector<float> a = whole.Mix(frames);
    const std::vector<float> b = streamed.Mix(frames);
    for (std::size_t i = 0; i < a.size(); ++i)
      ASSERT_NEAR(b[i], a[i], 1e-6f) << what << ", sample " << i;
  }
};

}  // namespace

TEST(StreamedClip, SoundsAsTheFileDecodedWhole) {
  // Mono at 22 050 Hz (converted to stereo and resampled on the way) and stereo at the mixer's
  // rate (copied), each looped across several lengths in odd-sized buffers, moved on without
  // mixing part way (the reader seeks), and played to its end once.
  for (const char* name : {"tone440.ogg", "chord48k.ogg"}) {
    SCOPED_TRACE(name);
    const std::string file = kFixtures + name;
    {
      Pair looped(file, true);
      ASSERT_EQ(looped.streamedChannel.Clip()->FrameCount(), looped.wholeChannel.Clip()->FrameCount());
      EXPECT_TRUE(looped.streamedChannel.Clip()->IsStreamed());
      EXPECT_EQ(looped.streamedChannel.Clip()->Frames(), nullptr) << "nothing decoded in memory";
      const int length = looped.wholeChannel.Clip()->FrameCount();
      for (int mixed = 0; mixed < length * 5 / 2; mixed += 333) looped.ExpectSameMix(333, "looping");
      looped.Advance(0.0371);  // nobody listening: moved on, not decoded
      looped.ExpectSameMix(length, "after moving on");
    }
    {
      Pair once(file, false);
      const int length = once.wholeChannel.Clip()->FrameCount();
      once.ExpectSameMix(length + 700, "to its end and past it");
      EXPECT_FALSE(once.streamedChannel.IsPlaying());
      EXPECT_FALSE(once.wholeChannel.IsPlaying());
    }
  }
}

TEST(StreamedClip, TheCacheStreamsOnlyLongOggFiles) {
  TempFolder root("audio-stream");
  std::filesystem::create_directories(root.path / "sounds" / "music");
  std::filesystem::copy_file(kFixtures + "chord48k.ogg", root.path / "sounds" / "music" / "Long.ogg");  // 0.5 s
  std::filesystem::copy_file(kFixtures + "tone440.ogg", root.path / "sounds" / "music" / "Short.ogg");  // 0.1 s
  AudioClipCache cache(root.path.string(), kRate, 0.3);
  const auto longClip = cache.Load("music/Long");
  EXPECT_TRUE(longClip->IsStreamed());
  EXPECT_EQ(longClip->Name(), "music/Long");
  EXPECT_NEAR(longClip->LengthSeconds(), 0.5, 0.002);
  EXPECT_FALSE(cache.Load("music/Short")->IsStreamed());
  EXPECT_FALSE(AudioClipCache(root.path.string(), kRate).Load("music/Long")->IsStreamed())
      << "half a second is no music: the game's cache decodes it whole";
}

TEST(StreamedClip, DamagedFilesAreRefusedNamingTheFileOrPlayInRange) {
  const std::vector<std::byte> good = ReadBytes(kFixtures + "chord48k.ogg");
  ASSERT_GT(good.size(), 500u);
  const std::string what = "damaged.ogg";
  int refused = 0;
  auto play = [&](std::vector<std::byte> bytes, const std::string& label) {
    SCOPED_TRACE(label);
    std::shared_ptr<const AudioClip> clip;
    try {
      clip = AudioClip::StreamOgg(std::move(bytes), what, kRate, "damaged");
    } catch (const std::runtime_error& e) {
      ++refused;
      EXPECT_NE(std::string(e.what()).find(what), std::string::npos) << e.what();
      return;
    }
    // Whatever opened plays to its length without a sample out of range (and, in the sanitize
    // build, without reading outside the file).
    auto reader = clip->OpenStream();
    if (!reader) return;
    std::vector<float> out(static_cast<std::size_t>(clip->FrameCount()) * 2, 0.0f);
    reader->MixInto(out.data(), 0, clip->FrameCount(), 1);
    reader->MixInto(out.data(), 0, std::min(100, clip->FrameCount()), 0);  // back to the start
    for (float s : out) ASSERT_LE(std::fabs(s), 1.0f);
  };
  for (std::size_t cut : {std::size_t{0}, std::size_t{27}, good.size() / 3, good.size() - 1})
    play({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}, "cut at " + std::to_string(cut));
  for (std::size_t at = 0; at < good.size(); at += 11) {
    auto bad = good;
    bad[at] ^= std::byte{0x5a};
    play(bad, "byte " + std::to_string(at) + " flipped");
  }
  EXPECT_GE(refused, 3) << "at least the files cut inside their headers are refused";
}
