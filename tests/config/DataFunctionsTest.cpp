// DataFunctions over a real encrypted store in a scratch directory: values across a process
// restart, absent keys, per-difficulty and per-fighter progress, DeleteAll, the first-start
// defaults and an unbound store.
#include "config/DataFunctions.h"

#include "config/Config.h"
#include "config/SaveDefaults.h"
#include "config/SaveKeys.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"

#include "platform/prefs/PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace game;
using engine::DataPaths;
using engine::EncryptedStore;

namespace {

constexpr const char* kChildDirVariable = "CITRUS_CONFIG_TEST_CHILD_DIR";

// A store in a scratch directory, bound for the test's length; Reopen() is a restart of the
// store within this process.
struct DataFunctionsTest : ::testing::Test {
  prefs_test::ScratchDir dir;
  DataPaths paths{dir.Path().string(), {}, "/"};
  std::optional<EncryptedStore> store;

  void SetUp() override { Reopen(); }
  void TearDown() override { DataFunctions::Bind(nullptr); }

  void Reopen() {
    DataFunctions::Bind(nullptr);
    store.reset();
    store.emplace(paths);
    DataFunctions::Bind(&*store);
  }

  // Runs this test binary again as a new process, running only `test` on this store.
  int RunInNewProcess(const std::string& test) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv(kChildDirVariable, dir.Path().c_str(), 1);
      const std::string filter = "--gtest_filter=" + test;
      ::execl("/proc/self/exe", "test_config", filter.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

}  // namespace

// The second half of RoundTripAcrossProcessRestart, run only in the process it starts.
TEST(DataFunctionsChild, ReadsAndExtendsTheProgress) {
  const char* dirName = std::getenv(kChildDirVariable);
  if (dirName == nullptr) GTEST_SKIP() << "runs as the second process of RoundTripAcrossProcessRestart";
  EncryptedStore store{DataPaths(dirName, {}, "/")};
  DataFunctions::Bind(&store);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 1234);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(2)), 5);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::Character(12)), 1);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(12)), 3);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music), 0);
  EXPECT_TRUE(DataFunctions::HasData(Config::PP_Music));
  EXPECT_EQ(DataFunctions::GetFloatData("Ratio"), 0.1f);
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Orange_Count, 1300));
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Diffuculty, 3));
  DataFunctions::Bind(nullptr);
}

TEST_F(DataFunctionsTest, RoundTripAcrossProcessRestart) {
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Orange_Count, 50));
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Orange_Count, 1234));  // replaces
  EXPECT_TRUE(DataFunctions::SaveData(SaveKeys::CityLevel(2), 5));
  EXPECT_TRUE(DataFunctions::SaveData(SaveKeys::Character(12), 1));
  EXPECT_TRUE(DataFunctions::SaveData(SaveKeys::HealthUpgradeCount(12), 3));
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Music, 0));
  EXPECT_TRUE(DataFunctions::SaveData("Ratio", 0.1f));
  // Nothing is flushed by hand: each save is already on disk for the next process.
  ASSERT_EQ(RunInNewProcess("DataFunctionsChild.ReadsAndExtendsTheProgress"), 0);
  Reopen();
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 1300);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Diffuculty), 3);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::Character(12)), 1);
}

// A fresh install: 0 oranges, Easy, no level progress (taken as level 1), nothing bought, no
// upgrades, joystick mode 0; after the first-start defaults, music, sound and haptics on.
TEST_F(DataFunctionsTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Diffuculty), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_DynmJoy), 0);
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_SelectedCharacter_ID));
  EXPECT_EQ(DataFunctions::GetFloatData("Ratio"), 0.0f);
  for (int d = 0; d < 4; ++d) EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(d)), 0) << d;
  for (int id : {0, 1, 12}) {
    EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::Character(id)), 0);
    EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(id)), 0);
    EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::KickPowerUpgradeCount(id)), 0);
  }
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_Music));

  EXPECT_TRUE(SaveDefaults::WriteWhereAbsent());
  Reopen();
  for (auto key : {Config::PP_Sound, Config::PP_Music, Config::PP_Haptic})
    EXPECT_EQ(DataFunctions::GetIntData(key), 1) << key;
}

// Zero is a value: a player who switched the music off keeps it off on the next start.
TEST_F(DataFunctionsTest, StoredZeroIsNotAbsent) {
  ASSERT_TRUE(DataFunctions::SaveData(Config::PP_Music, 0));
  EXPECT_TRUE(DataFunctions::HasData(Config::PP_Music));
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_Sound));
  EXPECT_TRUE(SaveDefaults::WriteWhereAbsent());
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Music), 0);
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Sound), 1);
}

TEST_F(DataFunctionsTest, EachDifficultyAndFighterKeepsItsOwnProgress) {
  ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::CityLevel(0), 3));
  ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::CityLevel(2), 5));  // level 5 opened on Hard
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(0)), 3);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(1)), 0);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(3)), 0);
  // The last level completed opens one past the end, read back as it was written.
  ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::CityLevel(3), Config::CityTotalLevel + 1));
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::CityLevel(3)), 25);

  ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::Character(1), 1));
  ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::HealthUpgradeCount(1), Config::MaximumUpgradeCount));
  ASSERT_TRUE(DataFunctions::SaveData(SaveKeys::PunchPowerUpgradeCount(1), 2));
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::Character(12)), 0);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(12)), 0);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::PunchPowerUpgradeCount(12)), 0);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::HealthUpgradeCount(1)), 5);
  EXPECT_EQ(DataFunctions::GetIntData(SaveKeys::WeaponTecniqueUpgradeCount(1)), 0);
}

TEST_F(DataFunctionsTest, DeleteAllEmptiesTheStoreForGood) {
  ASSERT_TRUE(DataFunctions::SaveData(Config::PP_Orange_Count, 99));
  ASSERT_TRUE(DataFunctions::SaveData("Ratio", 2.5f));
  EXPECT_TRUE(DataFunctions::DeleteAll());
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_Orange_Count));
  Reopen();
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_Orange_Count));
  EXPECT_FALSE(DataFunctions::HasData("Ratio"));
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Orange_Count, 1));  // the store is usable after it
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 1);
}

// Binding through the runtime finds the store the app provides; without one, or unbound,
// nothing is saved and saying so is the answer (never a crash, never a false success).
TEST_F(DataFunctionsTest, BindingThroughTheRuntimeAndUnbound) {
  engine::Runtime runtime;
  DataFunctions::Bind(runtime);
  EXPECT_EQ(DataFunctions::Bound(), nullptr);
  EXPECT_FALSE(DataFunctions::SaveData(Config::PP_Orange_Count, 7));
  EXPECT_FALSE(DataFunctions::SaveData("Ratio", 1.0f));
  EXPECT_FALSE(DataFunctions::DeleteAll());
  EXPECT_EQ(DataFunctions::GetIntData(Config::PP_Orange_Count), 0);
  EXPECT_FALSE(DataFunctions::HasData(Config::PP_Orange_Count));

  runtime.Provide(&*store);
  DataFunctions::Bind(runtime);
  EXPECT_EQ(DataFunctions::Bound(), &*store);
  EXPECT_TRUE(DataFunctions::SaveData(Config::PP_Orange_Count, 7));
  EXPECT_EQ(store->GetInt("OC"), 7);
}
