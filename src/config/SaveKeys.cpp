// SaveKeys: composite save keys from Config's fixed parts.
#include "config/SaveKeys.h"

#include "config/Config.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace game {

// Builds save keys as plain text by joining fixed parts from Config with a difficulty prefix or a
// decimal id. The methods share no state and read or write no saved data, so the same argument
// gives the same key. A difficulty outside the prefix table is logged and then clamped before it
// is used as an index: with four prefixes, 7 becomes 3 and -2 becomes 0.
std::string SaveKeys::CityLevel(int diffuculty) {
  const int last = static_cast<int>(Config::LevelDiffucultyPrefix.size()) - 1;
  if (diffuculty < 0 || diffuculty > last) {
    engine::Log::WarnOnce("SaveKeys.CityLevel.Range", "SaveKeys::CityLevel: difficulty " + std::to_string(diffuculty) +
                                                          " is outside 0.." + std::to_string(last) + "; clamped");
    diffuculty = std::clamp(diffuculty, 0, last);
  }
  return std::string(Config::PP_CityLevel_Index) + std::string(Config::LevelDiffucultyPrefix[diffuculty]);
}

std::string SaveKeys::Character(int id) { return std::string(Config::PP_Character) + std::to_string(id); }

std::string SaveKeys::HealthUpgradeCount(int id) {
  return std::to_string(id) + std::string(Config::PP_CharacterHealthUpgradeCount);
}

std::string SaveKeys::WeaponTecniqueUpgradeCount(int id) {
  return std::to_string(id) + std::string(Config::PP_CharacterWeaponTecniqueUpgradeCount);
}

std::string SaveKeys::PunchPowerUpgradeCount(int id) {
  return std::to_string(id) + std::string(Config::PP_CharacterPunchPowerUpgradeCount);
}

std::string SaveKeys::KickPowerUpgradeCount(int id) {
  return std::to_string(id) + std::string(Config::PP_CharacterKickPowerUpgradeCount);
}

}  // namespace game
