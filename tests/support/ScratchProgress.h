// The saved progress of one test: a fresh encrypted store in a folder of its own (ctest runs
// tests side by side), bound to DataFunctions for the test's lifetime. Declare it before the
// scene, so the scene is torn down while the store is still bound.
#pragma once

#include "config/DataFunctions.h"
#include "platform/prefs/EncryptedStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace citrus_test {

struct ScratchProgress {
  // One folder per test and process: several checkouts may run the same test at once.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              (std::string("citrus-progress-") +
                               ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                               std::to_string(::getpid()));
  std::unique_ptr<engine::EncryptedStore> store;

  ScratchProgress() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    store = std::make_unique<engine::EncryptedStore>(dir / "save.dat", dir / "save.key");
    game::DataFunctions::Bind(store.get());
  }
  ~ScratchProgress() {
    game::DataFunctions::Bind(nullptr);
    store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

}  // namespace citrus_test
