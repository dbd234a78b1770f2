// The sound and music players on a captured mix: channel choice, tags, settings, track switches.
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/resources/Resources.h"

#include "platform/audio/AudioTestSupport.h"
#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include <unistd.h>

using namespace engine;
using namespace game;

namespace {

// Plays effects and music through a mixer that captures its output, so tests can read channel
// state and single samples. The Players fixture builds both players on one object beside a tagged
// camera, with ramp clips whose sample values reveal the playback position. Audio time moves only
// when a test mixes or advances the mixer, and game time only when it runs a frame. Two tests
// stand apart from the fixture: one loads real files from a temporary folder, the other loads
// altered shipped content. Clips, cache and mixer share this rate, so 48000 frames are one second.
constexpr int kRate = 48000;

// A clip whose every sample is its own index / length, so the mix shows where playback is.
std::shared_ptr<const AudioClip> Ramp(const char* name, int frames) {
  std::vector<float> samples(static_cast<std::size_t>(frames));
  // Half scale: the ramp climbs from 0 to just under 0.5, and frame 24000 of 48000 holds 0.25.
  for (int i = 0; i < frames; ++i) samples[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / frames;
  return std::make_shared<AudioClip>(name, samples, 1, kRate, kRate);
}

// The scene is the last owner declared, so it goes first, while the runtime, clips and mixer its
// components use still exist.
struct Players : ::testing::Test {
  AudioMixer mixer{MixerSettings{MixerMode::Captured, kRate}};
  AudioClipCache clips{"", kRate};
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  std::unique_ptr<Scene> scene;
  MakeNoise* noise = nullptr;
  GiveMeTheMusic* music = nullptr;

  void SetUp() override {
    DataFunctions::SaveData(Config::PP_Sound, 1);
    DataFunctions::SaveData(Config::PP_Music, 1);
    for (const char* name : {"sfx/Pick", "sfx/Hit", "music/Game", "music/GameB", "music/Boss"}) clips.Add(name, Ramp(name, kRate));
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    scene = std::make_unique<Scene>(runtime);
    // The camera has to be there before the players are built, because the effect pool is attached
    // to it.
    scene->CreateObject("Main Camera")->SetTag("MainCamera");
    Object* manager = scene->CreateObject("Manager");
    // Both players come up when this scope closes, after their tables are filled in.
    Scene::ConstructionScope building(*scene);
    noise = manager->AddComponent<MakeNoise>();
    noise->AudioList = {{"Pick", 0.8f, false, {"sfx/Pick"}}, {"Hit", 1.0f, false, {"sfx/Hit"}}};
    music = manager->AddComponent<GiveMeTheMusic>();
    music->AudioList = {{"Game", 1.0f, true, {"music/Game"}}, {"Boss", 0.5f, true, {"music/Boss"}}};
  }
  AudioSource& Channel(std::size_t i) { return *noise->Sources().at(i).Get(); }
  // Mixes a single stereo frame and returns its left sample, which also moves playback on by
  // 1/48000 of a second.
  float MixOne() {
    float frame[2];
    mixer.Mix(frame);
    return frame[0];
  }
  void Frame() { runtime.Frame(*scene, 1.0 / 60); }
};

}  // namespace

TEST_F(Players, PoolSitsOnTheCameraAndStartsIdle) {
  ASSERT_EQ(noise->Sources().size(), 10u);
  EXPECT_EQ(Channel(0).GetObject().Parent()->Name(), "Main Camera");
  // Index 9 is the last of the ten channels, and "Audio" is the tag of an idle one.
  EXPECT_EQ(noise->TagOf(9), "Audio");
}

TEST_F(Players, SoundSwitchedOffChangesNoChannel) {
  // The setting changes after the player was built, so this also shows that it is read at each
  // play.
  DataFunctions::SaveData(Config::PP_Sound, 0);
  const float before = Channel(0).Volume();
  noise->PlaySFX("Pick");
  EXPECT_EQ(noise->TagOf(0), "Audio");
  EXPECT_FALSE(Channel(0).IsPlaying());
  EXPECT_EQ(Channel(0).Volume(), before);
}

TEST_F(Players, TheSameEffectRestartsOnItsChannelInsteadOfOverlapping) {
  noise->PlaySFX("Hit");
  noise->PlaySFX("Pick");
  noise->PlaySFX("Pick");
  EXPECT_EQ(noise->TagOf(0), "Hit");
  EXPECT_EQ(noise->TagOf(1), "Pick");
  // The second "Pick" finds the channel already tagged with its name and starts over there.
  // Overlapping would give 2 one-shots, or put channel 2 to work.
  EXPECT_EQ(Channel(1).Channel().OneShotsPlaying(), 1);
  EXPECT_FALSE(Channel(2).IsPlaying());
  EXPECT_FLOAT_EQ(Channel(1).Volume(), 0.8f);
  // An unknown name is ignored and takes no channel.
  noise->PlaySFX("Nothing by this name");
  EXPECT_FALSE(Channel(2).IsPlaying());
}

TEST_F(Players, WithEveryChannelBusyAnEffectGoesOverTheFirst) {
  noise->AudioList.push_back({"Other", 1.0f, false, {"sfx/Hit"}});
  for (int i = 0; i < 10; ++i) {
    // Ten different names are needed to fill ten channels, since a repeated name would reuse its
    // own. They all share one clip, which shows that channels are matched by entry name and not by
    // clip.
    noise->AudioList.push_back({"Busy" + std::to_string(i), 0.3f, false, {"sfx/Hit"}});
    noise->PlaySFX("Busy" + std::to_string(i));
  }
  noise->PlaySFX("Pick");
  EXPECT_EQ(noise->TagOf(0), "Pick");
  EXPECT_EQ(Channel(0).Channel().OneShotsPlaying(), 2);  // mixed over what played there
  // Volume belongs to the channel, so the busy sound mixed there goes from 0.3 to 0.8 along with
  // the new one.
  EXPECT_FLOAT_EQ(Channel(0).Volume(), 0.8f);
}

TEST_F(Players, IdleChannelsAreTaggedAudioAgain) {
  noise->PlaySFX("Pick");
  // 70 steps of 1/60 s are about 1.17 s, just past the clip's end. The mixer must advance before
  // the frame, so that the player finds the channel idle and resets its tag.
  for (int i = 0; i < 70; ++i) {  // the one-second clip ends
    mixer.Advance(1.0 / 60);
    Frame();
  }
  EXPECT_EQ(noise->TagOf(0), "Audio");
}

TEST_F(Players, ThePlayingTrackCarriesOnWithoutARestart) {
  music->PlayMusic("Game");
  for (int i = 0; i < 24000; ++i) MixOne();
  music->PlayMusic("Game");
  // After 24000 frames the ramp stands at 0.25, and the music level of 0.75 makes that 0.1875. A
  // restart would read close to 0.
  EXPECT_NEAR(MixOne(), 0.25f * 0.75f, 0.01f);  // halfway along the ramp, not back at its start
  music->PlayMusic("Boss");
  // A different track does start from its beginning, where the ramp is 0.
  EXPECT_NEAR(MixOne(), 0.0f, 0.001f);
  // The entry's own volume of 0.5 times the music level gives 0.375.
  EXPECT_FLOAT_EQ(music->currentSourceVolume, 0.5f * 0.75f);
}

TEST_F(Players, MusicOffSilencesTheTrackWithoutStoppingIt) {
  // Music is already off when the track is asked for, yet it must start, so that switching on
  // later finds it running.
  DataFunctions::SaveData(Config::PP_Music, 0);
  music->PlayMusic("Game");
  AudioSource& channel = *music->_source.Get();
  EXPECT_TRUE(channel.IsPlaying());
  EXPECT_FLOAT_EQ(channel.Volume(), 0);
  DataFunctions::SaveData(Config::PP_Music, 1);
  // Applies the stored setting to the track that is already playing.
  music->ChangeVolumeImmediate();
  EXPECT_FLOAT_EQ(channel.Volume(), 0.75f);
  EXPECT_TRUE(channel.IsPlaying());
}

TEST_F(Players, ATrackWithTwoClipsMaySwitchBetweenThem) {
  music->AudioList = {{"Game", 1.0f, true, {"music/Game", "music/GameB"}}};
  std::set<std::string> heard;
  // Which clip plays is left to chance, so the track is requested 40 times and the set keeps the
  // distinct names. Both must turn up.
  for (int i = 0; i < 40; ++i) {
    music->PlayMusic("Game");
    heard.insert(music->_source->Clip()->Name());
  }
  EXPECT_EQ(heard.size(), 2u);
}

// An effect's clip is decoded as the player is built (while the level loads), not in the frame
// of its first play: once built, the player plays its table with the files gone.
TEST(SoundPlayersLoading, TheEffectsAreDecodedWhenThePlayerIsBuilt) {
  audiotest::TempFolder root("sfx-preload");
  std::filesystem::create_directories(root.path / "sounds" / "sfx");
  for (const char* name : {"Pick", "Hit", "Hit2"})
    audiotest::WriteWav(root.path / "sounds" / "sfx" / (std::string(name) + ".wav"), 1, 16, 1, kRate,
                        std::vector<float>(4800, 0.25f));
  AudioMixer mixer{MixerSettings{MixerMode::Captured, kRate}};
  AudioClipCache clips{root.path.string(), kRate};
  citrus_test::ScratchProgress progress;
  DataFunctions::SaveData(Config::PP_Sound, 1);
  Runtime runtime;
  runtime.Provide(&mixer);
  runtime.Provide(&clips);
  Scene scene(runtime);
  MakeNoise* noise = nullptr;
  {
    // The inner block ends this scope before the checks. The player is built at that point, with
    // its table complete, and decodes its clips then.
    Scene::ConstructionScope building(scene);
    noise = scene.CreateObject("Manager")->AddComponent<MakeNoise>();
    noise->AudioList = {{"Pick", 1.0f, false, {"sfx/Pick"}}, {"Hit", 1.0f, false, {"sfx/Hit", "sfx/Hit2"}}};
  }
  // One variant for "Pick" and two for "Hit" make 3.
  EXPECT_EQ(clips.Size(), 3u) << "every variant of every entry";
  // With the files gone, the plays below can only succeed from clips already in the cache.
  std::filesystem::remove_all(root.path / "sounds");
  noise->PlaySFX("Pick");
  noise->PlaySFX("Hit");
  EXPECT_TRUE(noise->Sources().at(0)->IsPlaying());
  EXPECT_TRUE(noise->Sources().at(1)->IsPlaying());
}

// The shipped sound players with a pool size no mixer can play: refused at load, naming the
// file and the field, where it used to run the machine out of memory.
TEST(SoundPlayersContent, AnImpossiblePoolSizeIsRefusedNamingFileAndField) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("sound-players-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "audio");
  std::ifstream in(std::string(CITRUS_CONTENT_DIR) + "/audio/SoundPlayers.json");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string shipped = "\"_sourceCount\": 10";
  // Stops the test here if the shipped text has changed, since the replacement below needs a valid
  // position.
  ASSERT_NE(text.find(shipped), std::string::npos);
  text.replace(text.find(shipped), shipped.size(), "\"_sourceCount\": 2000000000");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Resources reads it.
  std::ofstream(root / "audio" / "SoundPlayers.json") << text;

  Runtime runtime;
  Scene scene(runtime);
  Resources resources(root);
  // Stays empty if nothing is thrown, and then every search below fails.
  std::string error;
  try {
    resources.Instantiate(scene, "audio/SoundPlayers");
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  for (const char* mention : {"audio/SoundPlayers.json", "MakeNoise", "\"_sourceCount\"", "2000000000"})
    EXPECT_NE(error.find(mention), std::string::npos) << error;
  std::filesystem::remove_all(root);
}
