// SaveKeys: the composite keys of the saved-progress store, built by plain concatenation of a
// fixed part from Config and a number in decimal (no leading zeros). Saved files depend on
// these exact texts.
#pragma once

#include <string>

namespace game {

class SaveKeys {
public:
  // Highest opened level of a difficulty: "CityLVL" + LevelDiffucultyPrefix[d] ("CityLVL" for
  // Easy, "CityLVLh" for Hard). A difficulty outside 0..3 is reported and clamped into range.
  static std::string CityLevel(int diffuculty);
  // Whether a fighter was bought: "CH" + id ("CH12").
  static std::string Character(int id);
  // Upgrades bought per stat: id + suffix ("12.ChHUC"); the id comes first here.
  static std::string HealthUpgradeCount(int id);
  static std::string WeaponTecniqueUpgradeCount(int id);
  static std::string PunchPowerUpgradeCount(int id);
  static std::string KickPowerUpgradeCount(int id);
};

}  // namespace game
