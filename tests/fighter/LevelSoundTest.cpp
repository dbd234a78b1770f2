// The Level street's sound: the "Game" track and the fighter's footsteps, jump and landing, on
// a captured mix (CITRUS_RECORD_MIX=<file.wav> also writes the ten seconds heard); the powered
// mode's voice and track, and the track after it.
#include "audio/GiveMeTheMusic.h"
#include "audio/MakeNoise.h"
#include "config/DataFunctions.h"
#include "config/SaveDefaults.h"
#include "controllers/EnemyControl.h"
#include "controllers/PlayerControl.h"
#include "fighter/CharacterControl.h"
#include "fighter/PowerUpScript.h"
#include "camera/CamFollow.h"
#include "level/GamePlayManager.h"
#include "level/LevelDesignScript.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"

#include "support/LevelServices.h"
#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace {

using namespace engine;

// Runs the street one frame at a time and pulls the matching slice of sound from a captured mixer,
// so that sound can be checked as samples as well as by tags and clip names. The fixture's Frame
// does both steps, and the tests read the sound tags after each call because a tag tells only the
// present. This one rate serves the mixer, the clip cache, the slice size and the WAV header; they
// must agree or the recording would play at the wrong speed. It divides evenly by 60, giving 800
// stereo pairs a frame.
constexpr int kRate = 48000;

// Expects interleaved left and right samples and writes 16-bit PCM. The number fields are copied
// straight from memory, which gives WAV's little-endian layout on a little-endian machine.
void WriteWav(const std::string& path, const std::vector<float>& stereo) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // Each float becomes two bytes: ten seconds hold 960000 samples, so 1920000 bytes of data.
  const auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
  // The comma operator runs these writes left to right, which fixes the header's field order. The
  // 36 counts the header bytes that follow the size field, and the byte rate is 48000 * 4 =
  // 192000, four bytes being one stereo pair.
  out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(kRate),
      u32(kRate * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
  // Clamping comes before scaling, so 1.2 is written as 32767 rather than going out of the 16-bit
  // range. The last cast keeps the bits of a negative sample unchanged.
  for (float s : stereo) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

// The scene manager sits behind a pointer so that SetUp can build it after the saved defaults and
// the services are in place. Declared after them, it is also destroyed before them, and before the
// scratch progress.
struct LevelSound : ::testing::Test {
  AudioMixer mixer{MixerSettings{MixerMode::Captured, kRate}};
  AudioClipCache clips{std::string(CITRUS_CONTENT_DIR), kRate};
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  VirtualControls controls;
  std::unique_ptr<SceneManager> scenes;
  std::vector<float> mix;

  void SetUp() override {
    game::SaveDefaults::WriteWhereAbsent();
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    citrus_test::ProvideLevelServices(runtime, resources, assets, controls);
    scenes = std::make_unique<SceneManager>(runtime, resources);
    scenes->SetSceneSetup([](Scene& scene) { PhysicsWorld::Of(scene); });
  }
  // One frame of the game and of the mix.
  void Frame() {
    scenes->RunFrame(1.0 / 60);
    // The game has already run, so a sound started in this frame can be in its slice. The buffer
    // grows by 1600 floats and only that new tail is mixed into; the span is taken after the
    // resize because growing can move the data.
    const std::size_t at = mix.size();
    mix.resize(at + 2 * kRate / 60);
    mixer.Mix(std::span<float>(mix.data() + at, mix.size() - at));
  }
};

}  // namespace

TEST_F(LevelSound, TheStreetPlaysItsTrackAndTheFightersSteps) {
  ASSERT_TRUE(scenes->LoadScene("Level"));
  auto* noise = scenes->Active().FindComponent<game::MakeNoise>();
  auto* music = scenes->Active().FindComponent<game::GiveMeTheMusic>();
  ASSERT_NE(noise, nullptr);
  ASSERT_NE(music, nullptr);
  // The enemies stand still: the walk and the jump are the test's alone, whatever the level's
  // enemies would make of them.
  for (game::EnemyControl* enemy : scenes->Active().FindComponents<game::EnemyControl>(true)) {
    enemy->_seeDistance = 0;
    enemy->_iSaw = false;
  }

  // Walk right, jump, walk back: ten seconds.
  controls.Script().HoldAxisAt(Axis::LeftRight, 1, 30, 150);
  // The entries are a start frame and a length: right over frames 30 to 179, the jump at 200, left
  // over 300 to 539. The gaps leave time to land before the walk back, and 600 frames cover it
  // all.
  controls.Script().PressAt(Key::Space, 200, 2);
  controls.Script().HoldAxisAt(Axis::LeftRight, -1, 300, 240);
  std::set<std::string> heard;
  for (int frame = 0; frame < 600; ++frame) {
    Frame();
    // Tags are gathered every frame, so a sound that is over before the end still counts; the set
    // drops repeats.
    for (std::size_t c = 0; c < noise->Sources().size(); ++c) heard.insert(noise->TagOf(c));
  }
  for (const char* sound : {"Footstep", "Jump", "Land"}) EXPECT_TRUE(heard.count(sound)) << sound;
  ASSERT_TRUE(music->_source);
  EXPECT_TRUE(music->_source->IsPlaying());
  ASSERT_TRUE(music->_source->Clip());
  EXPECT_EQ(music->_source->Clip()->Name(), "music/Game");

  double sum = 0;
  float peak = 0;
  for (float s : mix) {
    sum += double(s) * s;
    peak = std::max(peak, std::abs(s));
  }
  // Ten times the logarithm of the mean square equals twenty times that of the RMS. The limit of
  // -30 dB is a mean square of 0.001, an RMS of about 0.032.
  const double rmsDb = 10 * std::log10(sum / double(mix.size()));
  EXPECT_GT(rmsDb, -30) << "the mix is audible";
  EXPECT_LT(peak, 1.0f) << "and never clips";
  // The checks above do not stop the test when they fail, so a mix that is too quiet or too loud
  // is still written for listening.
  if (const char* path = std::getenv("CITRUS_RECORD_MIX")) WriteWav(path, mix);
}

namespace {

// Gives an empty string for no source, no clip or a stopped source, so a match with a track's name
// also proves that it is playing.
std::string Track(const game::GiveMeTheMusic& music) {
  const AudioSource* source = music._source.Get();
  return source && source->Clip() && source->IsPlaying() ? source->Clip()->Name() : "";
}

}  // namespace

TEST_F(LevelSound, ThePoweredModeHasItsVoiceAndTrackAndTheStreetsTrackComesBackUnlessTheGameIsOver) {
  ASSERT_TRUE(scenes->LoadScene("Level"));
  auto* level = scenes->Active().FindComponent<game::GamePlayManager>();
  auto* noise = scenes->Active().FindComponent<game::MakeNoise>();
  auto* music = scenes->Active().FindComponent<game::GiveMeTheMusic>();
  ASSERT_TRUE(level && noise && music && level->_powerUpScript);
  game::PlayerControl& player = *level->_playerControl;
  std::set<std::string> heard;
  auto frames = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Frame();
      for (std::size_t c = 0; c < noise->Sources().size(); ++c) heard.insert(noise->TagOf(c));
    }
  };
  const auto powerUp = [&] {
    // The value is a change to the bar, not a level: 1 fills it from any level and -1 empties it.
    level->_powerUpScript->SetPowerUpBarValue(1);
    frames(60);
    ASSERT_TRUE(player._poweredUp);
    EXPECT_EQ(Track(*music), "music/PowerUp");
  };
  frames(30);
  EXPECT_EQ(Track(*music), "music/Game");
  powerUp();
  frames(60);
  for (const char* sound : {"PowerUp", "Whoosh"}) EXPECT_TRUE(heard.count(sound)) << sound;
  level->_powerUpScript->SetPowerUpBarValue(-1);
  // The mode must end within the call itself, before another frame; the track gets two frames to
  // follow.
  EXPECT_FALSE(player._poweredUp);
  frames(2);
  EXPECT_EQ(Track(*music), "music/Game") << "the street's track again";

  // With a boss in play the boss's track and framing come back; in a special-boss level its own.
  level->_bossInTheScene = true;
  powerUp();
  // With the 60 frames inside powerUp, the camera has three seconds to settle, as the next check
  // allows only rounding error.
  frames(120);
  EXPECT_FLOAT_EQ(level->_camFollow->_distanceToTargetT, level->_camFollow->_distanceToTargetB);
  level->_powerUpScript->SetPowerUpBarValue(-1);
  frames(2);
  EXPECT_EQ(Track(*music), "music/Boss");
  level->_levelDesignScript->_specialBossScene = true;
  powerUp();
  level->_powerUpScript->SetPowerUpBarValue(-1);
  frames(2);
  EXPECT_EQ(Track(*music), "music/SPBoss");
  // Both flags are cleared so that the last part starts from an ordinary street.
  level->_levelDesignScript->_specialBossScene = level->_bossInTheScene = false;

  // The player goes down powered and the bar runs dry before the game-over screen: the track
  // is left alone until the screen brings its own.
  powerUp();
  game::PowerUpScript& bar = *level->_powerUpScript;
  // Leaves exactly 0.02 in the bar: from 0.9 the change is -0.88. The rest drains by itself in the
  // frames below.
  bar.SetPowerUpBarValue(0.02f - bar.Value());
  game::CharacterControl& fighter = *player._characterControl;
  // Health also takes a change, and minus the maximum is enough to use up whatever is left.
  fighter.SetHealth(-fighter._maximumHealth);
  fighter.IsDeath();
  frames(60);
  EXPECT_FALSE(player._poweredUp);
  EXPECT_EQ(Track(*music), "music/PowerUp");
  // Waits at most ten seconds and stops as soon as the screen is set, then gives the track two
  // frames to change.
  for (int i = 0; i < 600 && !level->_gameOverScreen; ++i) frames(1);
  frames(2);
  EXPECT_EQ(Track(*music), "music/GameOver");
}
