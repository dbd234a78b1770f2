// LevelDesignScript: the level design's authored fields and the check the level manager runs
// before building a level from it.
#include "level/LevelDesignScript.h"

#include "config/Config.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(LevelDesignScript);

void LevelDesignScript::DescribeFields(engine::FieldVisitor& visitor) {
  FIELD(_level);
  FIELD(_specialBossScene);
  FIELD(_giveWeapons);
  FIELD(_dropPercent);
  FIELD(_dropCratefreqSecond);
  FIELD(_dropCreateDamage);
  FIELD(_dropCrate);
  FIELD(_down);
  FIELD(_up);
  FIELD(_startPoint);
  FIELD(_waves);
  FIELD(_diffuculty);
  FIELD(_handleOffset);
}

namespace {

bool IsWeaponNumber(std::int32_t weapon) {
  return weapon >= 1 && weapon < static_cast<std::int32_t>(Config::WeaponNames.size());
}

}  // namespace

std::vector<std::string> LevelDesignScript::Problems(
    const std::function<bool(const std::string&)>& templateLoads) const {
  std::vector<std::string> problems;
  const auto checkTemplate = [&](const std::string& field, const std::string& path) {
    if (!templateLoads(path)) problems.push_back(field + ": \"" + path + "\" is not an enemy template");
  };
  if (_waves.empty()) problems.push_back("_waves: the level has no waves");
  for (std::size_t w = 0; w < _waves.size(); ++w) {
    const Wave& wave = _waves[w];
    const std::string at = "_waves[" + std::to_string(w) + "]";
    // A wave's further enemies and bosses come in only after one of its still enemies died.
    if (wave.stillEnemies.empty()) problems.push_back(at + ".stillEnemies: every wave needs at least one still enemy");
    if (!wave.waweEnemies.empty() && wave._maxSpawnEnemyCount < 1)
      problems.push_back(at + "._maxSpawnEnemyCount: must be at least 1 when the wave has edge enemies, not " +
                         std::to_string(wave._maxSpawnEnemyCount));
    for (std::size_t i = 0; i < wave.stillEnemies.size(); ++i)
      checkTemplate(at + ".stillEnemies[" + std::to_string(i) + "]._enemy", wave.stillEnemies[i]._enemy);
    for (std::size_t i = 0; i < wave.waweEnemies.size(); ++i)
      checkTemplate(at + ".waweEnemies[" + std::to_string(i) + "]", wave.waweEnemies[i]);
    for (std::size_t i = 0; i < wave.bossEnemies.size(); ++i)
      checkTemplate(at + ".bossEnemies[" + std::to_string(i) + "]", wave.bossEnemies[i]);
  }
  for (std::size_t i = 0; i < _giveWeapons.size(); ++i) {
    const std::string at = "_giveWeapons[" + std::to_string(i) + "]";
    if (!IsWeaponNumber(_giveWeapons[i]._weapon))
      problems.push_back(at + "._weapon: a weapon number from 1 to 7, not " + std::to_string(_giveWeapons[i]._weapon));
    if (_giveWeapons[i]._percent < 0 || _giveWeapons[i]._percent > 100)
      problems.push_back(at + "._percent: a chance from 0 to 100, not " + std::to_string(_giveWeapons[i]._percent));
  }
  for (std::size_t i = 0; i < _dropCrate._weapons.size(); ++i)
    if (!IsWeaponNumber(_dropCrate._weapons[i]))
      problems.push_back("_dropCrate._weapons[" + std::to_string(i) + "]: a weapon number from 1 to 7, not " +
                         std::to_string(_dropCrate._weapons[i]));
  if (_dropPercent > 0 && !(_dropCratefreqSecond > 0))
    problems.push_back("_dropCratefreqSecond: crates fall, so the seconds between ticks must be above 0");
  if (!(_up <= _down)) problems.push_back("_up: the street's near edge _down must not lie before _up");
  return problems;
}

}  // namespace game
