// The log file: each run starts a new file and keeps the last few runs' files beside it.
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Runs the log against real files in the temporary folder, under names that carry the process id
// so that parallel runs stay apart. One round of OpenFile, Info and CloseFile stands for one run
// of the program.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(LogFile, EachRunRotatesAndTheLastRunsAreKept) {
  const fs::path dir = fs::path(testing::TempDir()) / ("log-file-test-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Two runs more than the current file and the kept ones can hold, so the two oldest must be
  // dropped.
  const int runs = Log::KeptFiles + 3;
  for (int run = 1; run <= runs; ++run) {
    ASSERT_TRUE(Log::OpenFile(dir));
    Log::Info("run number {}", run);
    Log::CloseFile();
  }
  EXPECT_NE(Read(dir / Log::FileName).find("run number " + std::to_string(runs)), std::string::npos);
  EXPECT_NE(Read(dir / "citrus-brawl.1.log").find("run number " + std::to_string(runs - 1)), std::string::npos);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1 + Log::KeptFiles) << "older runs are dropped";

  Log::Info("after closing, nothing more reaches the file");
  EXPECT_EQ(Read(dir / Log::FileName).find("after closing"), std::string::npos);
  fs::remove_all(dir);
}

TEST(LogFile, AFolderThatCannotHoldTheFileIsReportedNotFatal) {
  const fs::path file = fs::path(testing::TempDir()) / ("log-file-test-not-a-dir-" + std::to_string(::getpid()));
  // The temporary stream closes at the end of this statement, so a plain file already stands where
  // OpenFile expects a folder.
  std::ofstream(file) << "x";
  EXPECT_FALSE(Log::OpenFile(file));
  Log::Info("the console log goes on");
  fs::remove(file);
}
