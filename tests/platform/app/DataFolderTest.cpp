// The game binary when its files cannot be written: it starts and plays, says once that
// progress will not be saved, and a screenshot that cannot be written fails the run.
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "support/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// Runs `command` through the shell; returns its exit status and output.
int RunShell(const std::string& command, std::string& output) {
  return citrus_test::RunCommand(command + " 2>&1", output);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Named after the process too: other checkouts may run the same tests at the same time.
std::string FreshFolder(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "citrus-data-" + name + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

const std::string kGame = CITRUS_GAME_BINARY;
const std::string kPlay = " --headless --scene Example --frames 30 --dt 1/60";
const std::string kNotice = "Progress will not be saved";

}  // namespace

// A file-size limit of zero makes every write fail, the way a full disk does on a first start;
// the signal it raises must not end the game.
TEST(GameWithoutSaving, PlaysUnderAFileSizeLimitAndSaysSoOnce) {
  const std::string dir = FreshFolder("limited");
  std::string output;
  const int status = RunShell("ulimit -f 0 && exec " + kGame + " --data-dir " + dir + kPlay, output);
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(Count(output, kNotice), 1u) << output;
  EXPECT_NE(output.find("File too large"), std::string::npos) << output;
  EXPECT_NE(output.find("ran 30 frames"), std::string::npos) << output;
  std::filesystem::remove_all(dir);
}

// A read-only data folder with readable saves: the saves are read and left untouched.
TEST(GameWithoutSaving, PlaysFromAReadOnlyFolderAndLeavesItsSavesAlone) {
  const std::string dir = FreshFolder("read-only");
  {
    engine::EncryptedStore store{engine::DataPaths(dir)};
    ASSERT_TRUE(store.SetInt("Oranges", 7));
  }
  const auto before = std::filesystem::last_write_time(dir + "/save.dat");

  std::string output;
  const std::string game = kGame + " --data-dir " + dir;
  const std::string readOnly = "unshare -m sh -c 'mount --make-rprivate / && mount --bind " + dir + " " + dir +
                               " && mount -o remount,bind,ro " + dir + " && " + game + " --print-save && exec " + game +
                               kPlay + "'";
  const int status = RunShell(readOnly, output);
  if (output.find("Read-only file system") == std::string::npos && status != 0)
    GTEST_SKIP() << "no private read-only mounts here: " << output;
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("\"Oranges\": 7"), std::string::npos) << "the saves are read: " << output;
  EXPECT_NE(output.find("ran 30 frames"), std::string::npos) << output;
  EXPECT_EQ(Count(output, kNotice), 2u) << "once per run: " << output;
  EXPECT_EQ(std::filesystem::last_write_time(dir + "/save.dat"), before);
  std::filesystem::remove_all(dir);
}

TEST(GameWithoutSaving, AScreenshotThatCannotBeWrittenFailsTheRunWithTheReason) {
  const std::string dir = FreshFolder("screenshot");
  std::filesystem::create_directories(dir + "/shots/taken.png");  // a folder where the file should go
  std::string output;
  const int status = RunShell(kGame + " --data-dir " + dir + kPlay + " --screenshot " + dir + "/shots/taken.png", output);
  if (status != 0 && output.find("screenshot") == std::string::npos && std::getenv("CITRUS_REQUIRE_GL") == nullptr)
    GTEST_SKIP() << "no GL here: " << output;
  EXPECT_NE(status, 0) << output;
  EXPECT_NE(output.find("Is a directory"), std::string::npos) << output;
  EXPECT_NE(output.find("was not written"), std::string::npos) << output;
  std::filesystem::remove_all(dir);
}
