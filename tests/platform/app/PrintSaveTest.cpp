// --print-save: every saved value and preference as one JSON object on standard output, and
// nothing written while printing.
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PrintSave : ::testing::Test {
  // One folder per test and process: other checkouts may run the same test at the same time.
  fs::path dir = fs::path(::testing::TempDir()) /
                 ("citrus-print-save-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game with --print-save; standard output only (the log goes to standard error).
  int Print(std::string& out) { return Run("--print-save", out); }
  int Run(const std::string& args, std::string& out) {
    const std::string command = std::string(CITRUS_GAME_BINARY) + " --data-dir " + dir.string() + " " + args + " 2>/dev/null";
    return citrus_test::RunCommand(command, out);
  }
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(PrintSave, PrintsEveryKeyOfTheStoreAndThePreferencesWithItsType) {
  {
    DataPaths paths(dir.string(), {}, "/");
    EncryptedStore store(paths);
    ASSERT_TRUE(store.SetInt("OC", 42));
    ASSERT_TRUE(store.SetInt("CityLVL", 2));
    ASSERT_TRUE(store.SetFloat("Volume", 0.5f));
    PlainPreferences preferences(paths);
    preferences.SetInt("PlayTime", 3);
    preferences.SetString("Note", "a \"quoted\" text");
    ASSERT_TRUE(preferences.Save());
  }
  const std::string before = Bytes(dir / "save.dat");
  std::string out;
  ASSERT_EQ(Print(out), 0) << out;
  const nlohmann::json printed = nlohmann::json::parse(out);  // the whole output is one object
  const nlohmann::json expected = {{"store", {{"CityLVL", 2}, {"OC", 42}, {"Volume", 0.5}}},
                                   {"preferences", {{"Note", "a \"quoted\" text"}, {"PlayTime", 3}}}};
  EXPECT_EQ(printed, expected) << out;
  EXPECT_TRUE(printed["store"]["OC"].is_number_integer());
  EXPECT_TRUE(printed["store"]["Volume"].is_number_float());
  EXPECT_EQ(Bytes(dir / "save.dat"), before) << "printing must not rewrite the store";
}

TEST_F(PrintSave, AFreshInstallPrintsEmptyTablesAndWritesNoDefaults) {
  std::string out;
  ASSERT_EQ(Print(out), 0) << out;
  EXPECT_EQ(nlohmann::json::parse(out), (nlohmann::json{{"store", nlohmann::json::object()}, {"preferences", nlohmann::json::object()}}));
  EXPECT_FALSE(fs::exists(dir / "save.dat")) << "the first-start settings belong to a real start, not to a print";
  EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

// The splash writes the first-start settings; a first start straight into a street (as support
// asks players to run it) must not leave the game silent, nor undo a player's choice later.
TEST_F(PrintSave, AFirstStartStraightIntoAStreetWritesTheFirstStartSettingsOnce) {
  std::string ignored;
  ASSERT_EQ(Run("--headless --level 1 --frames 3", ignored), 0);
  std::string out;
  ASSERT_EQ(Print(out), 0) << out;
  nlohmann::json store = nlohmann::json::parse(out)["store"];
  EXPECT_EQ(store["So"], 1) << out;
  EXPECT_EQ(store["Mu"], 1) << out;
  EXPECT_EQ(store["Ha"], 1) << out;

  {
    DataPaths paths(dir.string(), {}, "/");
    EncryptedStore player(paths);
    ASSERT_TRUE(player.SetInt("Mu", 0));  // the player turned the music off
  }
  ASSERT_EQ(Run("--headless --level 1 --frames 3", ignored), 0);
  out.clear();
  ASSERT_EQ(Print(out), 0) << out;
  EXPECT_EQ(nlohmann::json::parse(out)["store"]["Mu"], 0) << out;
}
