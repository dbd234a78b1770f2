// Plain preferences: typed values, the explicit Save, and damaged files set aside.
#include "platform/prefs/PlainPreferences.h"

#include "platform/prefs/DataPaths.h"

#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace prefs_test;
namespace fs = std::filesystem;

namespace {

// Checks PlainPreferences against a real file in a scratch directory that each test gets for
// itself. Values are set on one instance, and a second instance opened on the same path shows what
// has reached the disk, since it shares no memory with the first. Other tests write the file's
// bytes directly before opening it, to separate a file rejected as a whole from one that merely
// loses single entries.
struct PlainPreferencesTest : ::testing::Test {
  ScratchDir dir;
  // Must stay declared after dir, whose path its initializer reads: members are initialized in
  // declaration order.
  fs::path file = dir.Path() / "prefs.json";
};

}  // namespace

TEST_F(PlainPreferencesTest, ValuesReachTheDiskOnlyOnSave) {
  PlainPreferences prefs(file);
  prefs.SetInt("RateCounter", 3);
  prefs.SetFloat("Volume", 2.0f);  // integral float: must come back as a float
  prefs.SetFloat("Tiny", 1.0e-30f);
  prefs.SetString("Name", "Kiwi \"the\" Brawler");
  prefs.SetInt("Gone", 9);
  prefs.DeleteKey("Gone");
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(PlainPreferences(file).HasKey("RateCounter"));
  ASSERT_TRUE(prefs.Save());

  PlainPreferences reloaded(file);
  EXPECT_EQ(reloaded.GetInt("RateCounter"), 3);
  EXPECT_EQ(reloaded.GetFloat("Volume"), 2.0f);
  EXPECT_EQ(reloaded.GetFloat("Tiny"), 1.0e-30f);
  EXPECT_EQ(reloaded.GetString("Name"), "Kiwi \"the\" Brawler");
  EXPECT_FALSE(reloaded.HasKey("Gone"));

  reloaded.DeleteAll();
  EXPECT_EQ(PlainPreferences(file).GetInt("RateCounter"), 3);  // not yet saved
  ASSERT_TRUE(reloaded.Save());
  EXPECT_FALSE(PlainPreferences(file).HasKey("RateCounter"));
}

TEST_F(PlainPreferencesTest, DefaultsForAbsentKeysAndOtherTypes) {
  PlainPreferences prefs(file);
  prefs.SetInt("Count", 5);
  prefs.SetFloat("Bad", std::nanf(""));
  prefs.SetFloat("Bad", INFINITY);
  EXPECT_EQ(prefs.GetInt("Missing", -1), -1);
  // Getters do not convert: the stored int 5 is not returned as 5.0f, so the caller's default of
  // 0.5f comes back.
  EXPECT_EQ(prefs.GetFloat("Count", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("Count", "d"), "d");
  EXPECT_TRUE(prefs.HasKey("Count"));
  // Neither NaN nor infinity, which JSON numbers cannot express, leaves an entry behind.
  EXPECT_FALSE(prefs.HasKey("Bad"));
}

TEST_F(PlainPreferencesTest, DamagedFileIsSetAsideAndDefaultsApply) {
  const std::vector<std::string> damaged = {
      "", "{\"format\": 1, \"values\": {\"a\": 1", "not json", "[1, 2]", "{\"values\": {}}",
      "{\"format\": 2, \"values\": {}}", "{\"format\": 1, \"values\": []}",
      "{\"format\": 1, \"values\": {\"a\": 1e400}}",                           // beyond a double
      "{\"format\": 1, \"values\": {\"a\": " + std::string(100000, '[') + "}}",  // nested past any use
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    ScratchDir scratch;
    const fs::path f = scratch.Path() / "prefs.json";
    WriteBytes(f, content);
    PlainPreferences prefs(f);
    // The truncated sample holds a readable "a" before the cut, yet nothing from a damaged file
    // may be kept.
    EXPECT_FALSE(prefs.HasKey("a"));
    const std::vector<fs::path> asides = FilesStartingWith(scratch.Path(), "prefs.json.corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(ReadBytes(asides[0]), content);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlainPreferences(f).GetInt("a"), 1);
    // Saving afterwards creates a new prefs.json and must leave the bytes set aside untouched.
    EXPECT_EQ(ReadBytes(asides[0]), content);
  }
}

TEST_F(PlainPreferencesTest, HandEditedEntriesOfUnknownTypeAreSkipped) {
  // Ints must fit 32 bits. Cut down to that width, 18446744073709551615 would turn into -1 and
  // -9223372036854775808 into 0, so such entries have to be dropped rather than narrowed. Likewise
  // 1e300 is a valid double but too large for a float.
  WriteBytes(file, R"({"format": 1, "values": {"ok": 4, "list": [1], "huge": 99999999999, "f": 1e300, "s": "x",
                 "wraps": 18446744073709551615, "above63": 9223372036854775808, "low": -9223372036854775808,
                 "max": 2147483647, "min": -2147483648}})");
  PlainPreferences prefs(file);
  EXPECT_EQ(prefs.GetInt("ok"), 4);
  EXPECT_EQ(prefs.GetInt("max"), 2147483647);
  EXPECT_EQ(prefs.GetInt("min"), -2147483648);
  // Above 2^63 a whole number once wrapped round to a small negative one.
  for (const char* key : {"wraps", "above63", "low"}) EXPECT_FALSE(prefs.HasKey(key)) << key;
  EXPECT_EQ(prefs.GetString("s"), "x");
  EXPECT_FALSE(prefs.HasKey("list"));
  EXPECT_FALSE(prefs.HasKey("huge"));
  EXPECT_FALSE(prefs.HasKey("f"));
  // Unusable entries do not make the file damaged, so it stays in place.
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.corrupt-").empty());
}

TEST(PlainPreferencesPaths, LivesInTheDataDirectory) {
  ScratchDir dir;
  const DataPaths paths(dir.Path().string(), {}, "/");
  PlainPreferences prefs(paths);
  EXPECT_EQ(prefs.Path(), dir.Path() / "prefs.json");
}
