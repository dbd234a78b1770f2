// Analytics: an event message becomes one JSON line of the analytics file with the platform's
// category, action "e", an empty label and value 0; the setting off writes nothing; a file that
// cannot be written costs one warning and the game goes on.
#include "config/GameSettings.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlainPreferences.h"
#include "services/AnalyticsFile.h"
#include "services/AnalyticsManager.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace engine;
using game::AnalyticsManager;

// Sends events through the static AnalyticsManager into an AnalyticsFile in the test's own scratch
// folder, then judges the result from disk or from the log. Each test builds its file on the stack
// and binds it before the first event, since the manager holds a plain pointer. The log capture
// hangs on spdlog's process-wide default logger, so the destructor takes it off again along with
// the binding, and neither reaches the next test.
struct Analytics : ::testing::Test {
  citrus_test::ScratchProgress progress;
  Runtime runtime;
  PlainPreferences preferences{progress.dir / "prefs.json"};
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);

  Analytics() {
    runtime.Provide(&preferences);
    spdlog::default_logger()->sinks().push_back(log);
  }
  ~Analytics() override {
    // The bound file was a local of the test body and is already gone here, so the manager must
    // let go of its pointer.
    AnalyticsManager::Bind(nullptr);
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
  }
  std::vector<nlohmann::json> Lines(const std::filesystem::path& file) const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // A file that is missing gives no lines, while a line that is not valid JSON throws from parse
    // and fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
};

TEST_F(Analytics, EachEventIsOneLineWithThePlatformsCategory) {
  game::AnalyticsFile file(runtime, progress.dir / game::AnalyticsFile::kFileName);
  AnalyticsManager::Bind(&file);
  AnalyticsManager::SendEventInfo("Hard");
  AnalyticsManager::SendEventInfo("PowerUp");
  const auto lines = Lines(file.Path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["category"], "N_g_Hard");
  EXPECT_EQ(lines[1]["category"], "N_g_PowerUp");
  EXPECT_EQ(lines[1]["action"], "e");
  EXPECT_EQ(lines[1]["label"], "");
  EXPECT_EQ(lines[1]["value"], 0);
  EXPECT_FALSE(lines[1].contains("scene"));
  // Only the length is checked, as the time varies: 10 characters of date, the T, 8 of time and
  // the Z make 20.
  EXPECT_EQ(lines[1]["utc"].get<std::string>().size(), 20u) << "2026-12-24T20:55:00Z";
}

TEST_F(Analytics, TheSettingOffWritesNothing) {
  game::AnalyticsFile file(runtime, progress.dir / game::AnalyticsFile::kFileName);
  AnalyticsManager::Bind(&file);
  game::GameSettings::Set(runtime, game::Setting::Analytics, 0);
  AnalyticsManager::SendEventInfo("Easy");
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST_F(Analytics, AFileThatCannotBeWrittenCostsOneWarningAndNothingElse) {
  const auto blocked = progress.dir / "blocked";
  // A directory at that path makes opening it for writing fail whatever the user's permissions
  // are.
  std::filesystem::create_directories(blocked);  // a folder where the file should be
  game::AnalyticsFile file(runtime, blocked);
  AnalyticsManager::Bind(&file);
  for (const char* message : {"Easy", "Player", "PowerUp"}) AnalyticsManager::SendEventInfo(message);
  const auto lines = log->last_formatted();
  // Three events went out, so a count of 1 shows that the later failures stay silent.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("cannot be written") != std::string::npos; }), 1);
  EXPECT_TRUE(std::filesystem::is_directory(blocked));
}

}  // namespace
