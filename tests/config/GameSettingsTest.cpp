// The player's settings: defaults, ranges and steps, hand-edited values, and a restart.
#include "config/GameSettings.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/PlainPreferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace game;
namespace fs = std::filesystem;

namespace {

// Gives a test its own preferences path, built from the test's name. The folder is emptied before
// the test as well as after it, so a run that broke off before TearDown leaves no values behind
// for the default checks to read.
struct SettingsFixture : ::testing::Test {
  // A folder per test: ctest runs them side by side.
  fs::path file = fs::path(::testing::TempDir()) /
                  (std::string("game-settings-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
                  "prefs.json";
  void SetUp() override {
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
  }
  void TearDown() override { fs::remove_all(file.parent_path()); }
};

}  // namespace

TEST_F(SettingsFixture, DefaultsRangesAndStepsAndARestart) {
  {
    // This runtime and its preferences end with the block, so the second pair below can get its
    // values only from the file.
    engine::Runtime runtime;
    // Has to run before Provide below, while the runtime has no preferences to ask.
    EXPECT_EQ(GameSettings::Get(runtime, Setting::MusicVolume), 0.8f) << "no preferences: the default";
    engine::PlainPreferences prefs(file);
    runtime.Provide(&prefs);
    EXPECT_TRUE(GameSettings::IsOn(runtime, Setting::ScreenShake));
    EXPECT_FALSE(GameSettings::IsOn(runtime, Setting::ColorBlindPalette));

    struct Case {
      Setting setting;
      float asked, stored;
    } cases[] = {{Setting::MusicVolume, 0.34f, 0.3f}, {Setting::MusicVolume, 7, 1}, {Setting::EffectsVolume, -2, 0},
                 {Setting::UiScale, 3, 1.25f},     {Setting::TextScale, 0.5f, 0.85f}, {Setting::Fullscreen, 0.7f, 1}};
    // The cases run in order and their last writes are used further down: MusicVolume ends at 1
    // (first 0.3, then 7 held to the maximum) and EffectsVolume at 0.
    for (const Case& c : cases) {
      EXPECT_NEAR(GameSettings::Set(runtime, c.setting, c.asked), c.stored, 1e-5f) << GameSettings::Info(c.setting).key;
      EXPECT_NEAR(GameSettings::Get(runtime, c.setting), c.stored, 1e-5f);
    }
    // Starts from the 0 that the -2 case left, so three steps of 0.1 make 0.3. Ten steps back
    // would reach -0.7 and stop at 0.
    EXPECT_NEAR(GameSettings::StepBy(runtime, Setting::EffectsVolume, 3), 0.3f, 1e-5f);
    EXPECT_NEAR(GameSettings::StepBy(runtime, Setting::EffectsVolume, -10), 0, 1e-5f) << "stops at the end";
    EXPECT_FALSE(GameSettings::Toggle(runtime, Setting::ScreenShake));
  }
  // A restart reads what was written at each change (no explicit save needed).
  engine::Runtime runtime;
  engine::PlainPreferences prefs(file);
  runtime.Provide(&prefs);
  // 1 is neither the default 0.8 nor the first write 0.3, so it proves that the last write reached
  // the file.
  EXPECT_NEAR(GameSettings::Get(runtime, Setting::MusicVolume), 1, 1e-5f);
  EXPECT_FALSE(GameSettings::IsOn(runtime, Setting::ScreenShake));
  EXPECT_TRUE(GameSettings::IsOn(runtime, Setting::Fullscreen));
}

TEST_F(SettingsFixture, HandEditedValuesAreReadSensibly) {
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // PlainPreferences is given the path.
  std::ofstream(file) << R"({"format": 1, "values": {"Vsync": 0, "UiScale": 9.5, "MusicVolume": "loud"}})";
  engine::Runtime runtime;
  engine::PlainPreferences prefs(file);
  runtime.Provide(&prefs);
  EXPECT_FALSE(GameSettings::IsOn(runtime, Setting::Vsync)) << "a whole number where a float is kept";
  EXPECT_EQ(GameSettings::Get(runtime, Setting::UiScale), 1.25f) << "out of range: the nearest end";
  // The result is 0 and not the default 0.8: a value of the wrong type still counts as present.
  EXPECT_EQ(GameSettings::Get(runtime, Setting::MusicVolume), 0) << "a text: read as 0, never a crash";
  for (const SettingInfo& info : GameSettings::All()) {
    EXPECT_GE(info.defaultValue, info.min) << info.key;
    EXPECT_LE(info.defaultValue, info.max) << info.key;
  }
}
