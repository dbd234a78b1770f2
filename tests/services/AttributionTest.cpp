// Install attribution: the first connection of an install records it once; a restart finds the
// record and leaves it as it was; a key of the wrong form keeps the service off.
#include "services/LocalAttribution.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kKey = "CITRUSBRAWLLOCALATTRIBUTION00001";

TEST(Attribution, TheInstallIsRecordedOnceAcrossConnectionsAndRestarts) {
  citrus_test::ScratchProgress progress;
  const auto file = progress.dir / game::LocalAttribution::kFileName;
  game::LocalAttribution first(file, nullptr);
  ASSERT_TRUE(first.Connect(kKey));
  const std::string recorded = Read(file);
  EXPECT_NE(recorded.find("installed_utc"), std::string::npos);
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
  const auto written = std::filesystem::last_write_time(file);
  EXPECT_TRUE(first.Connect(kKey));  // back in the foreground
  game::LocalAttribution restarted(file, nullptr);
  EXPECT_TRUE(restarted.Connect(kKey));
  EXPECT_EQ(std::filesystem::last_write_time(file), written) << "never written again";
  EXPECT_EQ(Read(file), recorded);
}

TEST(Attribution, AKeyOfTheWrongFormKeepsTheServiceOffAndRecordsNothing) {
  citrus_test::ScratchProgress progress;
  const auto file = progress.dir / game::LocalAttribution::kFileName;
  for (const char* key : {"", "citrusbrawllocalattribution00001", "CITRUSBRAWLLOCALATTRIBUTION0000", "CITRUS-BRAWL-LOCAL-ATTRIBUTION01"}) {
    game::LocalAttribution service(file, nullptr);
    EXPECT_FALSE(service.Connect(key)) << key;
    EXPECT_FALSE(service.Connected()) << key;
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
