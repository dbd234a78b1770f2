// Where the data and config directories resolve to, and how they are created.
#include "platform/prefs/DataPaths.h"

#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace engine;
using prefs_test::ScratchDir;
namespace fs = std::filesystem;

namespace {

// One row of the precedence table: the inputs, then the directories and the source they must lead
// to. An empty explicitDir means that none was given.
struct Resolution {
  const char* name;
  std::string explicitDir;
  DataPaths::Environment environment;
  const char* dataDir;
  const char* configDir;
  DataPaths::Source source;
};

}  // namespace

// Explicit directory, variable, XDG and home are tried in that order. With the first two, the
// config directory is a folder inside the data directory; with the others it is resolved
// separately.
TEST(DataPathsTest, ResolvesInOrderOfPrecedence) {
  // Every source is set here, so a case that uses it shows which one wins; the sets below take the
  // stronger sources away.
  const DataPaths::Environment all{"/env/data", "/xdg/data", "/xdg/config", "/home/p"};
  const DataPaths::Environment xdgOnly{std::nullopt, "/xdg/data", "/xdg/config", "/home/p"};
  const DataPaths::Environment homeOnly{std::nullopt, std::nullopt, std::nullopt, "/home/p"};
  // A relative explicit directory or variable is joined to the working directory and tidied, so
  // saves/../mine becomes /work/dir/mine. A relative XDG value is skipped instead, and the search
  // goes on to home.
  const std::vector<Resolution> cases = {
      {"explicit wins", "/given", all, "/given", "/given/config", DataPaths::Source::Explicit},
      {"relative explicit from working dir", "saves/../mine", all, "/work/dir/mine", "/work/dir/mine/config",
       DataPaths::Source::Explicit},
      {"variable", "", all, "/env/data", "/env/data/config", DataPaths::Source::Variable},
      {"relative variable from working dir", "", {"rel", std::nullopt, std::nullopt, "/home/p"}, "/work/dir/rel",
       "/work/dir/rel/config", DataPaths::Source::Variable},
      {"empty variable is unset", "", {"", "/xdg/data", "/xdg/config", "/home/p"}, "/xdg/data/citrus-brawl",
       "/xdg/config/citrus-brawl", DataPaths::Source::XdgDataHome},
      {"xdg", "", xdgOnly, "/xdg/data/citrus-brawl", "/xdg/config/citrus-brawl", DataPaths::Source::XdgDataHome},
      {"relative xdg ignored", "", {std::nullopt, "xdg", "cfg", "/home/p"}, "/home/p/.local/share/citrus-brawl",
       "/home/p/.config/citrus-brawl", DataPaths::Source::Home},
      {"home", "", homeOnly, "/home/p/.local/share/citrus-brawl", "/home/p/.config/citrus-brawl", DataPaths::Source::Home},
  };
  for (const Resolution& c : cases) {
    SCOPED_TRACE(c.name);
    // The working directory is passed in, so the results do not depend on where the tests are
    // started.
    const DataPaths paths(c.explicitDir, c.environment, "/work/dir");
    EXPECT_EQ(paths.DataDir(), fs::path(c.dataDir));
    EXPECT_EQ(paths.ConfigDir(), fs::path(c.configDir));
    EXPECT_EQ(paths.DataSource(), c.source);
  }
}

TEST(DataPathsTest, LogsGoToTheStateDirectory) {
  struct Case {
    const char* name;
    std::string explicitDir;
    DataPaths::Environment environment;
    const char* stateDir;
  };
  // The state directory has its own XDG variable: setting only the XDG data directory leaves the
  // logs under home. An explicit directory or the data variable overrides both and keeps
  // everything in one tree.
  const Case cases[] = {
      {"xdg state", "", {std::nullopt, std::nullopt, std::nullopt, "/home/p", "/xdg/state"}, "/xdg/state/citrus-brawl"},
      {"home", "", {std::nullopt, "/xdg/data", std::nullopt, "/home/p", std::nullopt}, "/home/p/.local/state/citrus-brawl"},
      {"relative xdg ignored", "", {std::nullopt, std::nullopt, std::nullopt, "/home/p", "st"}, "/home/p/.local/state/citrus-brawl"},
      {"a test's data directory keeps the logs too", "/given", {std::nullopt, std::nullopt, std::nullopt, "/home/p", "/xdg/state"},
       "/given/state"},
      {"so does the variable's", "", {"/env/data", std::nullopt, std::nullopt, "/home/p", "/xdg/state"}, "/env/data/state"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataPaths(c.explicitDir, c.environment, "/w").StateDir(), fs::path(c.stateDir)) << c.name;
}

TEST(DataPathsTest, RefusesWhenNoAbsoluteDirectoryCanBeFound) {
  EXPECT_THROW(DataPaths("", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, "/w"), std::runtime_error);
  // An empty HOME counts as unset.
  EXPECT_THROW(DataPaths("", {std::nullopt, std::nullopt, std::nullopt, ""}, "/w"), std::runtime_error);
  // Unlike an explicit directory, a relative HOME is refused and not joined to the working
  // directory.
  EXPECT_THROW(DataPaths("", {std::nullopt, std::nullopt, std::nullopt, "relative/home"}, "/w"), std::runtime_error);
  // A data directory from XDG still needs HOME for the config directory when XDG_CONFIG_HOME is unset.
  EXPECT_THROW(DataPaths("", {std::nullopt, "/xdg", std::nullopt, std::nullopt}, "/w"), std::runtime_error);
  // With an empty working directory there is nothing to make the relative path absolute.
  EXPECT_THROW(DataPaths("relative", {}, ""), std::runtime_error);
}

TEST(DataPathsTest, CreatesOwnerOnlyDirectoriesAndTightensTheConfigDirectory) {
  ScratchDir scratch;
  const DataPaths paths((scratch.Path() / "a/b/data").string(), {}, "/");
  const fs::path config = paths.ConfigDir();
  fs::create_directories(paths.DataDir());
  // The config directory is made beforehand and opened to other users with an explicit chmod, so
  // its starting mode does not depend on the umask.
  fs::create_directory(config);
  ::chmod(config.c_str(), 0755);
  // Directories that exist already are accepted, but the config directory must end up as 0700 even
  // though it began as 0755.
  paths.CreateDirectories();
  paths.CreateDirectories();  // a second start finds everything in place
  struct stat info {};
  ASSERT_EQ(::stat(config.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Here nothing exists yet, so this checks the mode that new directories are given.
  const DataPaths fresh((scratch.Path() / "fresh").string(), {}, "/");
  fresh.CreateDirectories();
  ASSERT_EQ(::stat(fresh.DataDir().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A regular file stands where the data directory should go, so creation has to fail with an
  // exception and not carry on without a directory.
  prefs_test::WriteBytes(scratch.Path() / "file", "x");
  EXPECT_THROW(DataPaths((scratch.Path() / "file").string(), {}, "/").CreateDirectories(), std::runtime_error);
}
