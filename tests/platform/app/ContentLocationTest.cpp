// Where the game looks for its content: the command line, then an installed share folder
// beside the binary, then the source tree it was built from.
#include "platform/app/BuildInfo.h"
#include "platform/app/ContentLocation.h"
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

TEST(ContentLocation, ExplicitThenInstalledThenBuildTree) {
  const fs::path prefix = fs::path(testing::TempDir()) / "content-location";
  fs::remove_all(prefix);
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/citrus-brawl");  // no scenes yet: not content
  ContentSearch search{"", prefix / "bin/", "../share/citrus-brawl", "/src/content"};

  EXPECT_EQ(FindContentRoot(search), "/src/content") << "an empty share folder is not an install";
  fs::create_directories(prefix / "share/citrus-brawl/scenes");
  EXPECT_EQ(FindContentRoot(search), prefix / "share/citrus-brawl");
  search.explicitDir = "/elsewhere/content";
  EXPECT_EQ(FindContentRoot(search), "/elsewhere/content");
  search.explicitDir.clear();
  search.executableDir.clear();  // the system could not say where the binary is
  EXPECT_EQ(FindContentRoot(search), "/src/content");
  fs::remove_all(prefix);
}

TEST(ContentLocation, VersionNamesTheBuild) {
  const auto parsed = ParseAppOptions({"--version"});
  EXPECT_TRUE(parsed.exit);
  EXPECT_EQ(parsed.exitCode, 0);
  EXPECT_EQ(parsed.message, BuildInfo::VersionText());
  for (const std::string& part : {BuildInfo::Version(), BuildInfo::Commit(), BuildInfo::Compiler(), BuildInfo::BuildType()})
    EXPECT_NE(parsed.message.find(part), std::string::npos) << part;
  EXPECT_NE(BuildInfo::BuildType(), "unspecified") << "the build passes its type in";
}
