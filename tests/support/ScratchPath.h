// Scratch file and folder names for tests: one per test and process (several checkouts run the
// same tests at the same moment), and gone when the process ends, so runs never fill /tmp.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace citrus_test {

// `<temp dir>/<prefix><test name>-<process id>-<name>`; removed (with anything below it) at exit.
inline std::filesystem::path ScratchPath(const std::string& prefix, const std::string& name) {
  struct RemovedAtExit {
    std::vector<std::filesystem::path> paths;
    ~RemovedAtExit() {
      std::error_code ignored;
      for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
    }
  };
  static RemovedAtExit made;
  std::filesystem::path path = std::filesystem::path(::testing::TempDir()) /
                               (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                                std::to_string(::getpid()) + "-" + name);
  made.paths.push_back(path);
  return path;
}

}  // namespace citrus_test
