// Config: the types other code relies on, the storage-key texts saved files depend on, and the
// tables other code indexes without a check.
#include "config/Config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

using namespace game;

// Integer and float fields must not swap: the formulas truncate float terms and the menu
// compares integer counts.
static_assert(std::is_same_v<decltype(Config::CityTotalLevel), const std::int32_t>);
// The const is part of the expected type because decltype of a named member gives its type as
// declared.
static_assert(std::is_same_v<decltype(Config::MaximumSpawnOrangeCount), const std::int32_t>);
static_assert(std::is_same_v<decltype(Config::MaximumUpgradeCount), const std::int32_t>);
// A float despite the word Count in its name, unlike the two counts above.
static_assert(std::is_same_v<decltype(Config::LevelOrangeCount), const float>);
static_assert(std::is_same_v<decltype(Config::FORCE_MULTIPLYER), const float>);
// Here the element type is compared, since decltype of the table alone would name the whole
// container.
static_assert(std::is_same_v<decltype(Config::DiffucultyMultiplayers)::value_type, float>);
static_assert(std::is_same_v<std::underlying_type_t<Platform>, std::int32_t>);
// The numbers are pinned as well as the names, so reordering the enumerators stops the build.
static_assert(static_cast<std::int32_t>(Platform::Android) == 0 && static_cast<std::int32_t>(Platform::ios) == 1);

// Values are looked up by these texts, so a changed text leaves the old value in the file but out
// of reach. If "OC" were altered, a player's saved oranges would read as 0, just as on a fresh
// install. The dots count too: ".ChPP." ends in one and ".ChH" does not.
TEST(Config, StorageKeysHaveTheTextsSavedFilesUse) {
  const std::pair<std::string_view, std::string> keys[] = {
      {Config::PP_Orange_Count, "OC"},
      {Config::PP_CityLevel_Opened, "CityLVLOpened"},
      {Config::PP_CityLevel_Index, "CityLVL"},
      {Config::PP_SelectedCharacter_ID, "SelectedCHid"},
      {Config::PP_Character, "CH"},
      {Config::PP_CharacterHealth, ".ChH"},
      {Config::PP_CharacterHealthUpgradeCount, ".ChHUC"},
      {Config::PP_CharacterPunchPower, ".ChPP."},
      {Config::PP_CharacterPunchPowerUpgradeCount, ".ChPPUC"},
      {Config::PP_CharacterKickPower, ".ChKP."},
      {Config::PP_CharacterKickPowerUpgradeCount, ".ChKPUC"},
      {Config::PP_CharacterWeaponTecnique, ".ChWT"},
      {Config::PP_CharacterWeaponTecniqueUpgradeCount, ".ChWTUC"},
      {Config::PP_Music, "Mu"},
      {Config::PP_Sound, "So"},
      {Config::PP_DynmJoy, "Dj"},
      {Config::PP_Haptic, "Ha"},
      {Config::PP_Diffuculty, "DIFF"},
  };
  for (const auto& [field, text] : keys) EXPECT_EQ(field, text);
}

TEST(Config, DifficultyTablesRunParallel) {
  struct Row {
    std::string name, suffix;
    float multiplier;
  };
  // A row's position is the difficulty number used for all three tables: number 2 is Hard, with
  // suffix "h" and multiplier 2.0. Inserting or moving an entry in just one table would pair a
  // name with another difficulty's multiplier.
  const Row rows[] = {{"Easy", "", 1.0f}, {"Normal", "n", 1.5f}, {"Hard", "h", 2.0f}, {"Insane", "i", 3.0f}};
  // The sizes are asserted, not merely expected, so a short table ends the test before the loop
  // reads past its end.
  ASSERT_EQ(Config::Diffuculties.size(), 4u);
  ASSERT_EQ(Config::LevelDiffucultyPrefix.size(), 4u);
  ASSERT_EQ(Config::DiffucultyMultiplayers.size(), 4u);
  for (std::size_t d = 0; d < 4; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Config::Diffuculties[d], rows[d].name);
    EXPECT_EQ(Config::LevelDiffucultyPrefix[d], rows[d].suffix);
    // Exact comparison works because 1, 1.5, 2 and 3 have exact binary float forms.
    EXPECT_EQ(Config::DiffucultyMultiplayers[d], rows[d].multiplier);
  }
}

TEST(Config, WeaponNamesAreTheTemplateNamesByNumber) {
  // Each name begins with its own index, so a swapped pair shows up at once: entry 3 has to be
  // "3Crowbar".
  const std::string expected[] = {"0", "1BaseBallBat", "2Wrench", "3Crowbar", "4Hammer", "5Mallet", "6Knife", "7Gun"};
  ASSERT_EQ(Config::WeaponNames.size(), std::size(expected));
  for (std::size_t n = 0; n < std::size(expected); ++n) EXPECT_EQ(Config::WeaponNames[n], expected[n]) << n;
  // The view is turned into a std::string first so that it can be joined to the path prefix.
  EXPECT_EQ("items/" + std::string(Config::WeaponNames[2]), "items/2Wrench");
}

TEST(Config, NameTablesHoldThirteenNonEmptyNamesInOrder) {
  ASSERT_EQ(Config::MaleNames.size(), 13u);
  ASSERT_EQ(Config::FemaleNames.size(), 13u);
  for (auto name : Config::MaleNames) EXPECT_FALSE(name.empty());
  for (auto name : Config::FemaleNames) EXPECT_FALSE(name.empty());
  // Spot checks at the ends and in the middle catch a reordering that the size and non-empty
  // checks would let through. The size assertions above keep indexes 4 and 9 in range.
  EXPECT_EQ(Config::MaleNames.front(), "Anthony");
  EXPECT_EQ(Config::MaleNames.back(), "Thomas");
  EXPECT_EQ(Config::FemaleNames[4], "Angel");
  EXPECT_EQ(Config::FemaleNames[9], "Mery");
  EXPECT_EQ(Config::FemaleNames.back(), "Tiffany");
}

TEST(Config, ConstantsOtherSystemsScaleBy) {
  EXPECT_EQ(Config::version, "v 1.4.11");
  EXPECT_EQ(Config::platform, Platform::Android);
  // Saved progress can go one past this number: finishing the last level stores 24 + 1 = 25.
  EXPECT_EQ(Config::CityTotalLevel, 24);
  EXPECT_EQ(Config::MaximumSpawnOrangeCount, 5);
  EXPECT_EQ(Config::MaximumUpgradeCount, 5);
  EXPECT_EQ(Config::FORCE_MULTIPLYER, 13000.0f);
  // The f suffix matters, as 0.05 has no exact binary form and the double 0.05 would not equal the
  // float.
  EXPECT_EQ(Config::LevelValuesMultiplyer, 0.05f);
  EXPECT_EQ(Config::EnemyLevelHealth, 90.0f);
  EXPECT_EQ(Config::MaximumPlayerHealth, 72.5f);
}
