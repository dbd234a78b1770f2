// Sound content: every effect and music track listed in content/sounds/manifest.json exists,
// decodes through the engine's clip cache, has a sane length and the loudness of its category,
// and every track loops without a click. Also checks that the names the game plays are there.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 48000;
const fs::path kSounds = fs::path(CITRUS_CONTENT_DIR) / "sounds";

double Db(double linear) { return 20.0 * std::log10(std::max(linear, 1e-9)); }

const nlohmann::json& Manifest() {
  static const nlohmann::json manifest = [] {
    std::ifstream in(kSounds / "manifest.json");
    if (!in) throw std::runtime_error("missing " + (kSounds / "manifest.json").string());
    return nlohmann::json::parse(in);
  }();
  return manifest;
}

// Mean of both sides; the loader makes every clip stereo.
std::vector<float> MonoOf(const AudioClip& clip) {
  std::vector<float> out(static_cast<std::size_t>(clip.FrameCount()));
  for (int f = 0; f < clip.FrameCount(); ++f) out[static_cast<std::size_t>(f)] = 0.5f * (clip.Left(f) + clip.Right(f));
  return out;
}

double Peak(const AudioClip& clip) {
  double peak = 0;
  for (int i = 0; i < clip.FrameCount() * 2; ++i)
    peak = std::max(peak, static_cast<double>(std::fabs(clip.Frames()[i])));
  return peak;
}

double Rms(const std::vector<float>& x, std::size_t begin, std::size_t end) {
  double sum = 0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, end - begin)));
}

// Loudest 50 ms window, 5 ms hop: how loud a short effect sounds.
double WindowRmsPeak(const std::vector<float>& x) {
  const std::size_t window = kRate / 20, hop = kRate / 200;
  double best = 0;
  for (std::size_t start = 0;; start += hop) {
    const std::size_t end = std::min(x.size(), start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) sum += static_cast<double>(x[i]) * x[i];
    best = std::max(best, std::sqrt(sum / window));
    if (end == x.size()) break;
  }
  return best;
}

// How a loop joins its end to its start, per side:
// - `jump`: the step from the last sample to the first, against `localStep`, the largest step
//   between neighbours in the 2 ms either side, which a clean join does not exceed by much;
// - `clickRatio`: the energy of the sample-to-sample differences (the high frequencies, where a
//   click lives) in 1 ms straddling the join, against the louder of the 1 ms before and after;
// - `endDb` / `startDb`: the last and first 50 ms against the whole loop, so a gap of silence
//   at either edge shows.
struct Join {
  double jump = 0, localStep = 0, clickRatio = 0;
  double endDb = 0, startDb = 0;
};

Join MeasureJoin(const AudioClip& clip) {
  Join j;
  const int n = clip.FrameCount();
  const int near = kRate / 500;
  const int ms = kRate / 1000;
  for (int side = 0; side < 2; ++side) {
    auto at = [&](long f) {
      f = ((f % n) + n) % n;  // the loop goes round
      return static_cast<double>(side == 0 ? clip.Left(static_cast<int>(f)) : clip.Right(static_cast<int>(f)));
    };
    j.jump = std::max(j.jump, std::fabs(at(0) - at(n - 1)));
    for (int f = 0; f < near; ++f) {
      j.localStep = std::max(j.localStep, std::fabs(at(f + 1) - at(f)));
      j.localStep = std::max(j.localStep, std::fabs(at(n - 2 - f) - at(n - 1 - f)));
    }
    auto diffEnergy = [&](long begin) {
      double sum = 1e-12;
      for (long f = begin; f < begin + ms; ++f) sum += (at(f + 1) - at(f)) * (at(f + 1) - at(f));
      return sum;
    };
    const double across = diffEnergy(-ms / 2);
    const double neighbours = std::max(diffEnergy(-ms / 2 - ms), diffEnergy(ms / 2));
    j.clickRatio = std::max(j.clickRatio, across / neighbours);
  }
  const std::vector<float> mono = MonoOf(clip);
  const double whole = Rms(mono, 0, mono.size());
  const std::size_t edge = kRate / 20;
  j.endDb = Db(Rms(mono, mono.size() - edge, mono.size())) - Db(whole);
  j.startDb = Db(Rms(mono, 0, edge)) - Db(whole);
  return j;
}

// The join is clean: no step or burst of high frequencies beyond what the music does around it,
// and no silence at either edge.
::testing::AssertionResult LoopsCleanly(const AudioClip& clip) {
  const Join j = MeasureJoin(clip);
  if (j.jump > 2.0 * j.localStep + 0.002)
    return ::testing::AssertionFailure() << "click at the loop join: step " << j.jump << " against local steps up to "
                                         << j.localStep;
  if (j.clickRatio > 4.0)
    return ::testing::AssertionFailure() << "click at the loop join: " << j.clickRatio
                                         << " times the high-frequency energy of the milliseconds around it";
  if (j.endDb < -35 || j.startDb < -35)
    return ::testing::AssertionFailure() << "silence at the join: last 50 ms " << j.endDb << " dB, first 50 ms "
                                         << j.startDb << " dB against the loop's RMS";
  return ::testing::AssertionSuccess();
}

struct Category {
  double peakDb, rmsDb, minSeconds, maxSeconds;
};

Category CategoryOf(const std::string& name) {
  const auto& c = Manifest().at("categories").at(name);
  return {c.at("peakDb"), c.at("rmsDb"), c.at("minSeconds"), c.at("maxSeconds")};
}

std::set<std::string> EffectNames() {
  std::set<std::string> names;
  for (const auto& e : Manifest().at("effects")) names.insert(e.at("name").get<std::string>());
  return names;
}

}  // namespace

TEST(SoundContent, ManifestHoldsEveryNameTheGamePlays) {
  // Effects the game code plays by a fixed name, and the voices of both sexes.
  const char* fixed[] = {"Pick",    "HeavyHit",  "NormalHit",   "DefendHit",  "Whoosh",     "Drop",
                         "GunShot", "BossDeath", "HandPointer", "CharSelect", "ButtonStart"};
  const char* voices[] = {"Jump", "Land", "Hurt", "PlayerKO", "EnemyKO", "PowerUp", "PlayerDeath", "EnemyDeath"};
  const std::set<std::string> names = EffectNames();
  for (const char* name : fixed) EXPECT_TRUE(names.count(name)) << name;
  for (const char* name : voices) {
    EXPECT_TRUE(names.count(name)) << name;
    EXPECT_TRUE(names.count(std::string("F") + name)) << "F" << name;
  }
  std::set<std::string> tracks;
  for (const auto& m : Manifest().at("music")) tracks.insert(m.at("name").get<std::string>());
  EXPECT_EQ(tracks, (std::set<std::string>{"Menu", "Game", "Boss", "SPBoss", "PowerUp", "GameOver"}));
  EXPECT_EQ(names.size(), Manifest().at("effects").size()) << "an effect name is listed twice";
}

TEST(SoundContent, EveryListedFileExistsAndNoFileIsUnlisted) {
  std::set<std::string> listed;
  for (const auto& e : Manifest().at("effects")) {
    ASSERT_FALSE(e.at("clips").empty()) << e.at("name");
    for (const auto& clip : e.at("clips")) listed.insert(clip.get<std::string>() + ".wav");
  }
  for (const auto& m : Manifest().at("music")) listed.insert(m.at("clip").get<std::string>() + ".ogg");
  std::set<std::string> present;
  for (const char* folder : {"sfx", "music"})
    for (const auto& entry : fs::directory_iterator(kSounds / folder))
      present.insert(std::string(folder) + "/" + entry.path().filename().string());
  EXPECT_EQ(listed, present);
}

TEST(SoundContent, EffectsDecodeWithSaneLengthAndTheirCategoryLoudness) {
  AudioClipCache cache(CITRUS_CONTENT_DIR, kRate);
  for (const auto& e : Manifest().at("effects")) {
    const Category category = CategoryOf(e.at("category"));
    for (const auto& path : e.at("clips")) {
      SCOPED_TRACE(path.get<std::string>());
      const auto clip = cache.Load(path.get<std::string>());
      ASSERT_TRUE(clip);
      EXPECT_GE(clip->LengthSeconds(), category.minSeconds);
      EXPECT_LE(clip->LengthSeconds(), category.maxSeconds);
      const std::vector<float> mono = MonoOf(*clip);
      const double peak = Peak(*clip);
      EXPECT_LE(Db(peak), category.peakDb + 0.2);
      EXPECT_NEAR(Db(WindowRmsPeak(mono)), category.rmsDb, 1.5);
      // A sound must start when it is played and must not stop on a step.
      double early = 0;
      for (std::size_t i = 0; i < kRate * 3 / 100; ++i)
        early = std::max(early, static_cast<double>(std::fabs(mono[i])));
      EXPECT_GT(early, peak * 0.1) << "not under way 30 ms after it is played";
      EXPECT_LT(std::fabs(mono.back()), peak * 0.01) << "ends on a step";
      double mean = 0;
      for (float v : mono) mean += v;
      EXPECT_LT(std::fabs(mean / mono.size()), 0.005) << "DC offset";
    }
  }
}

TEST(SoundContent, EffectsMeasuredForAMixerThatNeverMixesAreAsLongAsDecoded) {
  AudioClipCache decoded(CITRUS_CONTENT_DIR, kRate);
  AudioClipCache measured(CITRUS_CONTENT_DIR, kRate, AudioClipCache::kStreamFromSeconds, ClipContent::LengthOnly);
  for (const auto& e : Manifest().at("effects"))
    for (const auto& path : e.at("clips")) {
      const auto clip = measured.Load(path.get<std::string>());
      EXPECT_TRUE(clip->IsLengthOnly());
      EXPECT_EQ(clip->FrameCount(), decoded.Load(path.get<std::string>())->FrameCount()) << path.get<std::string>();
    }
}

TEST(SoundContent, VariantsOfAnEffectSoundDifferent) {
  // The players draw one clip per play so repeated effects vary; identical variants would not.
  AudioClipCache cache(CITRUS_CONTENT_DIR, kRate);
  for (const auto& e : Manifest().at("effects")) {
    const auto& clips = e.at("clips");
    for (std::size_t i = 1; i < clips.size(); ++i) {
      const auto first = cache.Load(clips[0].get<std::string>());
      const auto other = cache.Load(clips[i].get<std::string>());
      const int n = std::min(first->FrameCount(), other->FrameCount());
      double difference = 0;
      for (int f = 0; f < n; ++f)
        difference = std::max(difference, static_cast<double>(std::fabs(first->Left(f) - other->Left(f))));
      EXPECT_GT(difference, 0.05) << clips[i].get<std::string>() << " sounds like " << clips[0].get<std::string>();
    }
  }
}

TEST(SoundContent, MusicDecodesQuieterThanEffectsAndLoopsCleanly) {
  // Decoded whole here to look at every sample; the game's cache streams the tracks.
  AudioClipCache cache(CITRUS_CONTENT_DIR, kRate, AudioClip::kNeverStream);
  AudioClipCache game(CITRUS_CONTENT_DIR, kRate);
  const Category music = CategoryOf("music");
  for (const char* loud : {"hit", "voice", "pickup", "motion"}) EXPECT_LT(music.rmsDb, CategoryOf(loud).rmsDb) << loud;
  for (const auto& m : Manifest().at("music")) {
    SCOPED_TRACE(m.at("name").get<std::string>());
    const auto clip = cache.Load(m.at("clip").get<std::string>());
    ASSERT_TRUE(clip);
    const auto streamed = game.Load(m.at("clip").get<std::string>());
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->FrameCount(), clip->FrameCount());
    EXPECT_TRUE(m.at("loop").get<bool>());
    EXPECT_NEAR(clip->LengthSeconds(), m.at("seconds").get<double>(), 0.002) << "the loop is exactly its bars";
    EXPECT_GE(clip->LengthSeconds(), music.minSeconds);
    EXPECT_LE(clip->LengthSeconds(), music.maxSeconds);
    const std::vector<float> mono = MonoOf(*clip);
    EXPECT_NEAR(Db(Rms(mono, 0, mono.size())), music.rmsDb, 1.5);
    EXPECT_LE(Db(Peak(*clip)), music.peakDb + 1.0) << "encoding may overshoot a little, not more";
    double mean = 0;
    for (float v : mono) mean += v;
    EXPECT_LT(std::fabs(mean / mono.size()), 0.002) << "DC offset";
    EXPECT_TRUE(LoopsCleanly(*clip));
  }
}

TEST(SoundContent, LoopCheckCatchesACutAndAGap) {
  // A 441 Hz tone: whole cycles join cleanly; cut mid-cycle it clicks; with 0.1 s of silence
  // padded at the end (a loop longer than its bars) the join has a gap.
  auto tone = [](double seconds, double silence) {
    std::vector<float> x(static_cast<std::size_t>((seconds + silence) * kRate), 0.0f);
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * kRate); ++i)
      x[i] = static_cast<float>(0.5 * std::sin(2 * 3.14159265358979 * 441 * static_cast<double>(i) / kRate));
    return AudioClip("tone", x, 1, kRate, kRate);
  };
  EXPECT_TRUE(LoopsCleanly(tone(1.0, 0)));
  EXPECT_FALSE(LoopsCleanly(tone(1.0 + 0.25 / 441, 0)));
  EXPECT_FALSE(LoopsCleanly(tone(1.0, 0.1)));
}
