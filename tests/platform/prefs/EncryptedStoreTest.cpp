// The encrypted save store: values across real process restarts, damaged and foreign stores
// refused and set aside, the backup, the key file, and kill -9 in the middle of saving.
#include "platform/prefs/EncryptedStore.h"

#include "platform/prefs/DataPaths.h"

#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using namespace prefs_test;
namespace fs = std::filesystem;

namespace {

constexpr const char* kChildDirVariable = "CITRUS_PREFS_TEST_CHILD_DIR";

struct EncryptedStoreTest : ::testing::Test {
  ScratchDir dir;
  DataPaths paths{dir.Path().string(), {}, "/"};
  fs::path store = dir.Path() / "save.dat";
  fs::path backup = dir.Path() / "save.dat.bak";
  fs::path key = dir.Path() / "config" / "save.key";

  // Runs this test binary again as a new process, running only `test`, with the store's
  // directory in its environment; returns its exit status.
  int RunInNewProcess(const std::string& test) const {
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::setenv(kChildDirVariable, dir.Path().c_str(), 1);
      const std::string filter = "--gtest_filter=" + test;
      ::execl("/proc/self/exe", "test_prefs", filter.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Forks a child running `body`; the child exits 0 unless `body` throws.
pid_t ForkRunning(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      body();
      ::_exit(0);
    } catch (...) {
      ::_exit(3);
    }
  }
  return pid;
}

bool ExitedCleanly(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

}  // namespace

// The second half of the restart test, run only in the process that test starts.
TEST(EncryptedStoreChild, ReadsAndExtendsTheStore) {
  const char* dirName = std::getenv(kChildDirVariable);
  if (dirName == nullptr) GTEST_SKIP() << "runs as the second process of RoundTripAcrossProcessRestarts";
  EncryptedStore store{DataPaths(dirName, {}, "/")};
  EXPECT_EQ(store.LoadedFrom(), EncryptedStore::Origin::Primary);
  EXPECT_EQ(store.GetInt("Oranges"), 1234);
  EXPECT_EQ(store.GetInt("Negative"), -7);
  EXPECT_EQ(store.GetFloat("Ratio"), 0.1f);
  EXPECT_TRUE(store.HasKey("Zero"));
  EXPECT_TRUE(store.SetInt("Oranges", 1300));
  EXPECT_TRUE(store.SetInt("FromChild", 1));
}

TEST_F(EncryptedStoreTest, RoundTripAcrossProcessRestarts) {
  {
    EncryptedStore first(paths);
    EXPECT_EQ(first.LoadedFrom(), EncryptedStore::Origin::Fresh);
    EXPECT_TRUE(first.SetInt("Oranges", 1234));
    EXPECT_TRUE(first.SetInt("Negative", -7));
    EXPECT_TRUE(first.SetFloat("Ratio", 0.1f));
    EXPECT_TRUE(first.SetInt("Zero", 0));
  }
  ASSERT_EQ(RunInNewProcess("EncryptedStoreChild.ReadsAndExtendsTheStore"), 0);
  EncryptedStore again(paths);
  EXPECT_EQ(again.GetInt("Oranges"), 1300);
  EXPECT_EQ(again.GetInt("FromChild"), 1);
  EXPECT_EQ(again.GetFloat("Ratio"), 0.1f);
  // Nothing readable is left in the clear.
  EXPECT_EQ(ReadBytes(store).find("Oranges"), std::string::npos);
  EXPECT_EQ(ReadBytes(store).substr(0, 6), "CBSAVE");
}

TEST_F(EncryptedStoreTest, AbsentKeysReadZeroAndDeleteAllIsCommitted) {
  EncryptedStore s(paths);
  EXPECT_EQ(s.GetInt("Nothing"), 0);
  EXPECT_EQ(s.GetFloat("Nothing"), 0.0f);
  EXPECT_FALSE(s.HasKey("Nothing"));
  s.SetInt("Zero", 0);
  s.SetInt("Int", 5);
  EXPECT_TRUE(s.HasKey("Zero"));
  EXPECT_EQ(s.GetFloat("Int"), 0.0f);  // another type reads as absent
  EXPECT_FALSE(s.SetInt("", 1));
  EXPECT_FALSE(s.SetInt(std::string(EncryptedStore::kMaxKeyBytes + 1, 'k'), 1));
  EXPECT_TRUE(s.SetInt(std::string(EncryptedStore::kMaxKeyBytes, 'k'), 1));
  EXPECT_TRUE(s.DeleteAll());
  EXPECT_FALSE(s.HasKey("Int"));
  EncryptedStore reopened(paths);
  EXPECT_FALSE(reopened.HasKey("Zero"));
  EXPECT_FALSE(reopened.HasKey("Int"));
  EXPECT_EQ(reopened.LoadedFrom(), EncryptedStore::Origin::Primary);
}

TEST_F(EncryptedStoreTest, KeyIsPerInstallAndOwnerOnly) {
  { EncryptedStore s(paths); }
  EXPECT_EQ(ModeOf(key), 0600u);
  EXPECT_EQ(ModeOf(key.parent_path()), 0700u);
  const std::string first = ReadBytes(key);
  EXPECT_EQ(first.size(), 32u);

  ScratchDir other;
  { EncryptedStore s{DataPaths(other.Path().string(), {}, "/")}; }
  EXPECT_NE(ReadBytes(other.Path() / "config" / "save.key"), first);

  ::chmod(key.c_str(), 0644);
  { EncryptedStore s(paths); }
  EXPECT_EQ(ModeOf(key), 0600u);
  EXPECT_EQ(ReadBytes(key), first);  // loaded, not replaced
}

TEST_F(EncryptedStoreTest, DamagedKeyIsSetAsideAndReplaced) {
  {
    EncryptedStore s(paths);
    s.SetInt("Oranges", 3);
  }
  WriteBytes(key, "short");
  EncryptedStore s(paths);
  EXPECT_EQ(s.LoadedFrom(), EncryptedStore::Origin::Defaults);  // the old key's store cannot be read
  EXPECT_EQ(ReadBytes(key).size(), 32u);
  EXPECT_EQ(FilesStartingWith(key.parent_path(), "save.key.corrupt-").size(), 1u);
}

// A change that cannot be committed stays in memory and goes out with the next commit.
TEST_F(EncryptedStoreTest, FailedCommitIsRetriedByTheNext) {
  EncryptedStore s(paths);
  s.SetInt("A", 1);
  fs::rename(dir.Path(), dir.Path().string() + "-away");
  EXPECT_FALSE(s.SetInt("B", 2));
  EXPECT_EQ(s.GetInt("B"), 2);
  fs::rename(dir.Path().string() + "-away", dir.Path());
  EXPECT_TRUE(s.SetInt("C", 3));
  EncryptedStore reopened(paths);
  EXPECT_EQ(reopened.GetInt("A"), 1);
  EXPECT_EQ(reopened.GetInt("B"), 2);
  EXPECT_EQ(reopened.GetInt("C"), 3);
}

TEST_F(EncryptedStoreTest, TwoProcessesKeepEachOthersValues) {
  { EncryptedStore s(paths); }  // the key exists before the writers race
  auto writer = [this](char prefix) {
    return [this, prefix] {
      EncryptedStore s(paths);
      for (int i = 0; i < 40; ++i)
        if (!s.SetInt(std::string(1, prefix) + std::to_string(i), i)) throw std::runtime_error("commit failed");
    };
  };
  const pid_t a = ForkRunning(writer('a'));
  const pid_t b = ForkRunning(writer('b'));
  ASSERT_TRUE(ExitedCleanly(a));
  ASSERT_TRUE(ExitedCleanly(b));
  EncryptedStore s(paths);
  EXPECT_EQ(s.LoadedFrom(), EncryptedStore::Origin::Primary);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(s.GetInt("a" + std::to_string(i)), i);
    EXPECT_EQ(s.GetInt("b" + std::to_string(i)), i);
  }
}

namespace {

// What is done to the store and to its backup before the store is opened again.
// NewerFormat is an authentic store a newer game wrote; FlippedVersion only has its version
// byte changed, which is damage and must not pass for a newer store.
enum class Damage { None, Missing, FlippedByte, Truncated, OtherKey, NewerFormat, FlippedVersion };

struct RecoveryCase {
  const char* name;
  Damage store;
  Damage backup;
  EncryptedStore::Origin expected;
  int oranges;  // what is read back; -1: absent
};

}  // namespace

TEST_F(EncryptedStoreTest, RecoveryOrderIsStoreThenBackupThenDefaults) {
  const std::vector<RecoveryCase> cases = {
      {"intact", Damage::None, Damage::None, EncryptedStore::Origin::Primary, 2},
      {"store altered", Damage::FlippedByte, Damage::None, EncryptedStore::Origin::Backup, 1},
      {"store truncated", Damage::Truncated, Damage::None, EncryptedStore::Origin::Backup, 1},
      {"store from another key", Damage::OtherKey, Damage::None, EncryptedStore::Origin::Backup, 1},
      {"store of a newer format", Damage::NewerFormat, Damage::None, EncryptedStore::Origin::Backup, 1},
      {"store with its version byte flipped", Damage::FlippedVersion, Damage::None, EncryptedStore::Origin::Backup, 1},
      {"store missing", Damage::Missing, Damage::None, EncryptedStore::Origin::Backup, 1},
      {"both from another key", Damage::OtherKey, Damage::OtherKey, EncryptedStore::Origin::Defaults, -1},
      {"altered, backup truncated", Damage::FlippedByte, Damage::Truncated, EncryptedStore::Origin::Defaults, -1},
      {"missing, backup newer", Damage::Missing, Damage::NewerFormat, EncryptedStore::Origin::Defaults, -1},
  };
  // A store written with a key of its own, for the foreign cases.
  ScratchDir foreignDir;
  {
    EncryptedStore foreign{DataPaths(foreignDir.Path().string(), {}, "/")};
    foreign.SetInt("Oranges", 99);
  }
  const std::string foreignBytes = ReadBytes(foreignDir.Path() / "save.dat");

  for (const RecoveryCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir scratch;
    const DataPaths casePaths(scratch.Path().string(), {}, "/");
    {
      EncryptedStore s(casePaths);
      s.SetInt("Oranges", 1);
      s.SetInt("Oranges", 2);
    }
    const fs::path files[2] = {scratch.Path() / "save.dat", scratch.Path() / "save.dat.bak"};
    const Damage damages[2] = {c.store, c.backup};
    std::vector<std::string> refused;  // the bytes that must be found set aside
    for (int f = 0; f < 2; ++f) {
      std::string bytes = ReadBytes(files[f]);
      switch (damages[f]) {
        case Damage::None: continue;
        case Damage::Missing: fs::remove(files[f]); continue;
        case Damage::FlippedByte: bytes[bytes.size() / 2] ^= 0x20; break;
        case Damage::Truncated: bytes.resize(bytes.size() - 1); break;
        case Damage::OtherKey: bytes = foreignBytes; break;
        case Damage::NewerFormat: {
          EncryptedStore::Key caseKey{};
          const std::string keyBytes = ReadBytes(scratch.Path() / "config" / "save.key");
          std::copy(keyBytes.begin(), keyBytes.end(), caseKey.begin());
          bytes = EncryptedStore::Encode({{"Oranges", 7}}, caseKey, EncryptedStore::kFormatVersion + 1);
          break;
        }
        case Damage::FlippedVersion: bytes[6] = 2; break;
      }
      WriteBytes(files[f], bytes);
      refused.push_back(bytes);
    }

    EncryptedStore s(casePaths);
    EXPECT_EQ(s.LoadedFrom(), c.expected);
    EXPECT_EQ(s.HasKey("Oranges") ? s.GetInt("Oranges") : -1, c.oranges);
    std::vector<std::string> asideContents;
    for (const fs::path& aside : FilesStartingWith(scratch.Path(), "save.dat.")) {
      const std::string name = aside.filename().string();
      if (name.find("corrupt-") != std::string::npos || name.find("newer-") != std::string::npos)
        asideContents.push_back(ReadBytes(aside));
    }
    std::sort(asideContents.begin(), asideContents.end());
    std::sort(refused.begin(), refused.end());
    EXPECT_EQ(asideContents, refused);
    EXPECT_EQ(FilesStartingWith(scratch.Path(), "save.dat.newer-").size(), c.store == Damage::NewerFormat ? 1u : 0u);

    // The store works again, and the files set aside stay as they are.
    EXPECT_TRUE(s.SetInt("Oranges", 5));
    EXPECT_EQ(EncryptedStore(casePaths).GetInt("Oranges"), 5);
  }
}

// Every prefix of a small store, and every byte of it changed, is refused: never decoded into
// other values, never a crash. With no backup the store then starts empty.
TEST_F(EncryptedStoreTest, EveryTruncationAndEveryAlteredByteIsRefused) {
  {
    EncryptedStore s(paths);
    s.SetInt("A", 7);
    s.SetFloat("B", 1.5f);
  }
  fs::remove(backup);
  const std::string intact = ReadBytes(store);
  std::vector<std::string> variants;
  for (std::size_t length = 0; length < intact.size(); ++length) variants.push_back(intact.substr(0, length));
  for (std::size_t at = 0; at < intact.size(); ++at)
    for (unsigned char mask : {0x01, 0x80, 0xff}) {
      std::string altered = intact;
      altered[at] = static_cast<char>(altered[at] ^ mask);
      variants.push_back(altered);
    }
  int accepted = 0;
  for (const std::string& bytes : variants) {
    WriteBytes(store, bytes);
    EncryptedStore s(paths);
    if (s.LoadedFrom() != EncryptedStore::Origin::Defaults || s.HasKey("A") || s.HasKey("B")) ++accepted;
    ASSERT_FALSE(fs::exists(store));  // set aside rather than left in place
  }
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "save.dat.corrupt-").size() + FilesStartingWith(dir.Path(), "save.dat.newer-").size(),
            variants.size());
}

// A child saves in a loop and reports each value once its commit returned; it is killed at a
// random moment. The store must open intact and hold the last reported value or the one after.
TEST_F(EncryptedStoreTest, KillDuringSavesNeverLosesACommittedValue) {
  {
    EncryptedStore s(paths);
    s.SetInt("Counter", 0);
    s.SetInt("Double", 0);
  }
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int committed = 0;
  for (int round = 0; round < 300; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      try {
        EncryptedStore s(paths);
        // Finish the step the previous child may have been killed in.
        if (s.GetInt("Double") != 2 * s.GetInt("Counter") && !s.SetInt("Double", 2 * s.GetInt("Counter"))) ::_exit(4);
        const int ready = -1;
        if (::write(pipeFds[1], &ready, sizeof ready) != sizeof ready) ::_exit(5);
        for (int value = s.GetInt("Counter") + 1;; ++value) {
          // Two commits per step, so a half-finished step is visible as Double != 2 * Counter.
          if (!s.SetInt("Counter", value) || !s.SetInt("Double", 2 * value)) ::_exit(4);
          if (::write(pipeFds[1], &value, sizeof value) != sizeof value) ::_exit(5);
        }
      } catch (...) {
        ::_exit(3);
      }
    }
    ::close(pipeFds[1]);
    int value = 0;
    ASSERT_EQ(::read(pipeFds[0], &value, sizeof value), static_cast<ssize_t>(sizeof value));  // the child is ready
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) committed = value;
    ::close(pipeFds[0]);

    EncryptedStore s(paths);
    ASSERT_EQ(s.LoadedFrom(), EncryptedStore::Origin::Primary) << "round " << round;
    const int counter = s.GetInt("Counter");
    const int twice = s.GetInt("Double");
    ASSERT_TRUE(counter == committed || counter == committed + 1) << "round " << round << ": " << counter << " after " << committed;
    ASSERT_TRUE(twice == 2 * counter || twice == 2 * (counter - 1)) << "round " << round;
    committed = counter;
  }
  EXPECT_GT(committed, 0);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "save.dat.corrupt-").empty());
}

namespace {

constexpr int kChildSkipped = 77;

// Runs `body` in a child process and returns its exit status: 0 when it returned, 3 when it
// threw (the message goes to standard error), kChildSkipped when it asked to be skipped.
int InChild(const std::function<void()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      body();
      ::_exit(0);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
      ::_exit(3);
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void Require(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error(what);
}

// Makes `dir` read-only for this process alone (a private bind mount); false where the system
// does not allow it.
bool MountReadOnly(const fs::path& dir) {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

}  // namespace

// The saves stay readable when nothing can be written: the game plays on with its progress in
// memory, says why once, and leaves every file as it was.
TEST_F(EncryptedStoreTest, UnwritableFolderStillReadsTheSavesAndKeepsProgressInMemory) {
  {
    EncryptedStore s(paths);
    ASSERT_TRUE(s.SetInt("Oranges", 3));
  }
  const std::string before = ReadBytes(store);
  const int readOnly = InChild([&] {
    if (!MountReadOnly(dir.Path())) ::_exit(kChildSkipped);
    EncryptedStore s(paths);
    Require(s.GetInt("Oranges") == 3, "the saved value is read");
    Require(s.SavesOff().find("Read-only file system") != std::string::npos, "the reason is given: " + s.SavesOff());
    Require(!s.SetInt("Oranges", 4) && s.GetInt("Oranges") == 4, "progress is kept in memory only");
  });
  if (readOnly == kChildSkipped) {
    std::fprintf(stderr, "read-only mounts are not allowed here; that half is skipped\n");
  } else {
    EXPECT_EQ(readOnly, 0);
  }
  EXPECT_EQ(ReadBytes(store), before);

  // Under a file-size limit of zero (a full disk on the first start looks the same) writing
  // raises SIGXFSZ, which must not end the game.
  ScratchDir fresh;
  const int limited = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    Require(::setrlimit(RLIMIT_FSIZE, &none) == 0, "setrlimit");
    EncryptedStore s{DataPaths(fresh.Path().string(), {}, "/")};
    Require(s.SavesOff().find("File too large") != std::string::npos, "the reason is given: " + s.SavesOff());
    Require(!s.SetInt("Oranges", 1) && s.GetInt("Oranges") == 1, "progress is kept in memory only");
  });
  EXPECT_EQ(limited, 0);
  EXPECT_FALSE(fs::exists(fresh.Path() / "save.dat"));
  EXPECT_TRUE(FilesStartingWith(fresh.Path() / "config", "save.key.tmp-").empty());
}

// A save file that is no regular file, or far too large to be a store, is set aside like a
// damaged one; a first start killed while making the key leaves temporaries that the next
// start clears.
TEST_F(EncryptedStoreTest, OddSaveFilesAreSetAsideAndStaleKeyTemporariesCleared) {
  { EncryptedStore s(paths); }
  WriteBytes(key.parent_path() / "save.key.tmp-Ab12Cd", "half a key");
  fs::create_directory(store);
  {
    EncryptedStore s(paths);
    EXPECT_TRUE(s.SavesOff().empty()) << s.SavesOff();
    EXPECT_EQ(s.LoadedFrom(), EncryptedStore::Origin::Defaults);
    EXPECT_TRUE(s.SetInt("Oranges", 2));
  }
  EXPECT_TRUE(FilesStartingWith(key.parent_path(), "save.key.tmp-").empty());
  EXPECT_EQ(FilesStartingWith(dir.Path(), "save.dat.corrupt-").size(), 1u);

  fs::remove(backup);
  WriteBytes(store, std::string((16 << 20) + 1, 'x'));
  EncryptedStore s(paths);
  EXPECT_EQ(s.LoadedFrom(), EncryptedStore::Origin::Defaults);
  EXPECT_EQ(FilesStartingWith(dir.Path(), "save.dat.corrupt-").size(), 2u);
  EXPECT_TRUE(s.SetInt("Oranges", 5));
}
