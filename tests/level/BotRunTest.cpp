// The self-playing player, run as the game binary the way the balance tool runs it: it plays
// levels to their end on easy, the same seed gives the same report byte for byte, and a recorded
// bot run plays back from its controls alone — so the bot reaches the game only through them.
#include "support/RunCommand.h"
#include "support/ScratchPath.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A folder of this test and process: other checkouts run the same tests at the same time.
fs::path Scratch(const std::string& name) {
  const fs::path dir = citrus_test::ScratchPath("citrus-bot-", name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game headless with a fresh data folder; returns its exit status, output in `out`.
int RunGame(const std::string& args, std::string& out) {
  const fs::path data = Scratch("data");
  const std::string command =
      std::string(CITRUS_GAME_BINARY) + " --headless --log-level error --data-dir " + data.string() + " " + args + " 2>&1";
  return citrus_test::RunCommand(command, out);
}

// One bot run to the level's end; the report's text.
std::string BotReport(int level, const std::string& seed, const fs::path& dir, const std::string& name,
                      const std::string& extra = "") {
  const fs::path report = dir / (name + ".json");
  std::string out;
  const int status = RunGame("--bot --until-end --level " + std::to_string(level) + " --difficulty easy --seed " + seed +
                                 " --report " + report.string() + " " + extra,
                             out);
  EXPECT_EQ(status, 0) << out;
  return ReadFile(report);
}

struct EasyRun {
  int level;
  const char* seed;
};

TEST(BotRun, PlaysEasyLevelsToTheEndAndTheSameSeedGivesTheSameReport) {
  const fs::path dir = Scratch("reports");
  for (const EasyRun run : {EasyRun{1, "2"}, EasyRun{24, "9"}}) {  // the first street and the last yard
    SCOPED_TRACE("level " + std::to_string(run.level));
    const std::string first = BotReport(run.level, run.seed, dir, "first");
    const std::string second = BotReport(run.level, run.seed, dir, "second");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second) << "the same seed, level, difficulty and fighter play the same run";
    const nlohmann::json report = nlohmann::json::parse(first);
    EXPECT_EQ(report["outcome"], "completed") << first;
    EXPECT_EQ(report["bot"], true);
    EXPECT_EQ(report["enemies_defeated"], report["enemies_created"]) << first;
  }
  fs::remove_all(dir);
}

TEST(BotRun, ARecordedBotRunPlaysBackFromItsControlsAlone) {
  const fs::path dir = Scratch("replay");
  const std::string recorded = BotReport(1, "3", dir, "recorded", "--record " + (dir / "run.json").string());
  ASSERT_FALSE(recorded.empty());

  // The same replay with the bot left out: nothing but the recorded controls play, and every
  // frame's checksum must still match (a mismatch ends the run with exit code 3).
  nlohmann::json replay = nlohmann::json::parse(ReadFile(dir / "run.json"));
  ASSERT_EQ(replay["options"]["bot"], "1");
  replay["options"].erase("bot");
  std::ofstream(dir / "controls-only.json") << replay.dump();
  std::string out;
  ASSERT_EQ(RunGame("--replay " + (dir / "controls-only.json").string() + " --report " + (dir / "played.json").string(), out), 0)
      << out;
  nlohmann::json played = nlohmann::json::parse(ReadFile(dir / "played.json"));
  nlohmann::json expected = nlohmann::json::parse(recorded);
  EXPECT_EQ(played["bot"], false);
  played.erase("bot");
  expected.erase("bot");
  EXPECT_EQ(played, expected);
  EXPECT_EQ(expected["outcome"], "completed");
  fs::remove_all(dir);
}

}  // namespace
