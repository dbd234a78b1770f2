// Composite save keys: their exact texts, and that no two of them (nor a fixed key) coincide.
#include "config/SaveKeys.h"

#include "config/Config.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace game;

TEST(SaveKeys, EveryDifficultyHasItsOwnLevelKey) {
  const std::string expected[] = {"CityLVL", "CityLVLn", "CityLVLh", "CityLVLi"};
  for (int d = 0; d < 4; ++d) EXPECT_EQ(SaveKeys::CityLevel(d), expected[d]);
  // Out of range is clamped, never read past the table.
  EXPECT_EQ(SaveKeys::CityLevel(-1), "CityLVL");
  EXPECT_EQ(SaveKeys::CityLevel(7), "CityLVLi");
}

TEST(SaveKeys, FighterKeysPutTheIdWhereTheGameDoes) {
  EXPECT_EQ(SaveKeys::Character(3), "CH3");
  EXPECT_EQ(SaveKeys::Character(12), "CH12");
  EXPECT_EQ(SaveKeys::HealthUpgradeCount(12), "12.ChHUC");
  EXPECT_EQ(SaveKeys::WeaponTecniqueUpgradeCount(12), "12.ChWTUC");
  EXPECT_EQ(SaveKeys::PunchPowerUpgradeCount(12), "12.ChPPUC");
  EXPECT_EQ(SaveKeys::KickPowerUpgradeCount(0), "0.ChKPUC");
}

// Fighters 1 and 12 (and any other two ids) never share a key, nor meet a fixed key.
TEST(SaveKeys, NoTwoKeysCollide) {
  std::set<std::string> keys = {std::string(Config::PP_Orange_Count), std::string(Config::PP_SelectedCharacter_ID),
                                std::string(Config::PP_Music),        std::string(Config::PP_Sound),
                                std::string(Config::PP_DynmJoy),      std::string(Config::PP_Haptic),
                                std::string(Config::PP_Diffuculty)};
  std::size_t made = keys.size();
  for (int d = 0; d < 4; ++d, ++made) keys.insert(SaveKeys::CityLevel(d));
  for (int id = 0; id < 200; ++id) {
    for (const std::string& key :
         {SaveKeys::Character(id), SaveKeys::HealthUpgradeCount(id), SaveKeys::WeaponTecniqueUpgradeCount(id),
          SaveKeys::PunchPowerUpgradeCount(id), SaveKeys::KickPowerUpgradeCount(id)}) {
      EXPECT_TRUE(keys.insert(key).second) << key << " is made twice";
      ++made;
    }
  }
  EXPECT_EQ(keys.size(), made);
}
