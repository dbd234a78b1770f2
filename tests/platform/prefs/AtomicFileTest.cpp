// Atomic replacement: backups, leftovers of dead writers, set-aside names, and two processes
// writing the same file while a third reads it.
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FileLock.h"

#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using namespace prefs_test;
namespace fs = std::filesystem;

TEST(AtomicFileTest, KeepsThePreviousContentAsBackup) {
  ScratchDir dir;
  const AtomicFile file(dir.Path() / "f", true, 0640);
  file.Write("one");
  EXPECT_FALSE(fs::exists(file.BackupPath()));  // nothing to keep yet
  file.Write("two");
  file.Write("three");
  EXPECT_EQ(ReadBytes(file.Path()), "three");
  EXPECT_EQ(ReadBytes(file.BackupPath()), "two");
  struct stat info {};
  ASSERT_EQ(::stat(file.Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(AtomicFile::Read(dir.Path() / "missing", 100), std::nullopt);
  EXPECT_THROW(AtomicFile::Read(file.Path(), 3), std::runtime_error);
}

TEST(AtomicFileTest, RecoversFromLeftoversOfADeadWriter) {
  ScratchDir dir;
  const AtomicFile file(dir.Path() / "f", true);
  file.Write("one");
  // A writer killed mid-way leaves its temporary; one killed between its two renames leaves
  // the backup and the file as the same inode, plus the backup's staging name.
  WriteBytes(dir.Path() / "f.tmp-dead01", "half");
  ASSERT_EQ(::link(file.Path().c_str(), file.BackupPath().c_str()), 0);
  ASSERT_EQ(::link(file.Path().c_str(), (dir.Path() / "f.bak.tmp").c_str()), 0);
  file.Write("two");
  EXPECT_EQ(ReadBytes(file.Path()), "two");
  EXPECT_EQ(ReadBytes(file.BackupPath()), "one");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"f", "f.bak", "f.lock"}));
}

TEST(AtomicFileTest, SetAsideAndCreateExclusiveNeverReplaceAFile) {
  ScratchDir dir;
  const fs::path f = dir.Path() / "f";
  std::set<fs::path> asides;
  for (int i = 0; i < 3; ++i) {  // within one second: the names must still differ
    WriteBytes(f, "v" + std::to_string(i));
    asides.insert(AtomicFile::SetAside(f, "corrupt"));
  }
  ASSERT_EQ(asides.size(), 3u);
  std::set<std::string> contents;
  for (const fs::path& aside : asides) {
    EXPECT_TRUE(aside.filename().string().starts_with("f.corrupt-"));
    contents.insert(ReadBytes(aside));
  }
  EXPECT_EQ(contents, (std::set<std::string>{"v0", "v1", "v2"}));
  EXPECT_FALSE(fs::exists(f));

  EXPECT_TRUE(AtomicFile::CreateExclusive(f, "first", 0600));
  EXPECT_FALSE(AtomicFile::CreateExclusive(f, "second", 0600));
  EXPECT_EQ(ReadBytes(f), "first");
  EXPECT_EQ(FilesStartingWith(dir.Path(), "f.tmp").size(), 0u);
}

// Two processes replace the file in a loop with contents of different sizes while this one
// reads it: every read must be one writer's content in full.
TEST(AtomicFileTest, ConcurrentWritersNeverTearTheFile) {
  ScratchDir dir;
  const fs::path target = dir.Path() / "shared";
  const std::string contents[2] = {std::string(200000, 'a'), std::string(70000, 'b')};
  // Two writes first, so that the backup exists before the reader looks at it.
  AtomicFile(target, true).Write(contents[0]);
  AtomicFile(target, true).Write(contents[0]);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      try {
        const AtomicFile file(target, true);
        for (int i = 0; i < 150; ++i) file.Write(contents[w]);
        ::_exit(0);
      } catch (...) {
        ::_exit(3);
      }
    }
  }
  int torn = 0;
  int reads = 0;
  int status[2] = {-1, -1};
  for (bool running = true; running; ++reads) {
    running = false;
    for (int w = 0; w < 2; ++w)
      if (status[w] == -1 && ::waitpid(writers[w], &status[w], WNOHANG) == 0) {
        status[w] = -1;
        running = true;
      }
    const std::string seen = ReadBytes(target);
    const std::string backup = ReadBytes(target.string() + ".bak");
    if (seen != contents[0] && seen != contents[1]) ++torn;
    if (backup != contents[0] && backup != contents[1]) ++torn;
  }
  for (int w = 0; w < 2; ++w) EXPECT_TRUE(WIFEXITED(status[w]) && WEXITSTATUS(status[w]) == 0) << "writer " << w;
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  EXPECT_EQ(FilesStartingWith(dir.Path(), "shared.tmp").size(), 0u);
}
