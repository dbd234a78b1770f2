// Every fuzz target over its seed corpus (tests/fuzz/corpus/<Target>) and every crash file a
// fuzzer has found (tests/fuzz/crashes/<Target>), as ordinary tests: a file that once crashed
// a loader must keep loading, or being refused, without a crash. The sanitize build runs these
// under AddressSanitizer too.
#include "fuzz/FuzzTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dir, ignored))
    if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Listed here rather than read from the table: the table fills during static initialisation,
// in an order the test cannot rely on.
const std::vector<std::string> kTargets = {"Clip",  "Controller", "Input",    "Level", "Preferences",
                                           "Scene", "Sound",      "Store",    "Template", "Ui"};

class FuzzReplay : public ::testing::TestWithParam<std::string> {};

}  // namespace

TEST(FuzzTargets, EveryTargetIsReplayed) {
  std::vector<std::string> linked;
  for (const auto& [name, entry] : citrus_fuzz::Targets()) linked.push_back(name);
  EXPECT_EQ(linked, kTargets) << "a new target in tests/fuzz/targets belongs in kTargets";
}

TEST_P(FuzzReplay, CorpusAndCrashFilesRunWithoutACrash) {
  const fs::path root = CITRUS_FUZZ_DIR;
  const std::vector<fs::path> seeds = FilesIn(root / "corpus" / GetParam());
  EXPECT_FALSE(seeds.empty()) << "every target has a seed corpus in " << (root / "corpus" / GetParam());
  std::vector<fs::path> files = seeds;
  for (const fs::path& crash : FilesIn(root / "crashes" / GetParam())) files.push_back(crash);
  const citrus_fuzz::Entry entry = citrus_fuzz::Targets().at(GetParam());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return info.param; });
