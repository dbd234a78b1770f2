// LevelDesignScript: the level design's authored fields and the check the level manager runs
// before building a level from it.
#include "level/LevelDesignScript.h"

#include "config/Config.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/resources/Resources.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

namespace game {

REGISTER_COMPONENT(LevelDesignScript);

// Problems spells these field names out in its messages, so a renamed field needs its text changed
// there too.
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

// Number 0 is refused although it is a valid index. The upper bound follows the table's size, but
// the messages below say "1 to 7" in plain text and must be kept in step with it.
bool IsWeaponNumber(std::int32_t weapon) {
  return weapon >= 1 && weapon < static_cast<std::int32_t>(Config::WeaponNames.size());
}

}  // namespace

// Follows the "template" links from the given file down to the one without a base, gathering two
// facts on the way: whether any file puts an EnemyControl on the root, and what the first `_boss`
// says. The walk goes on after both are known, so a broken file deep in the chain still makes the
// whole template Missing.
EnemyTemplate LevelDesignScript::ClassifyTemplate(engine::Resources& resources, const std::string& path) {
  // Variants override the root components of the template they are made from, so the first
  // file along the chain that names `_boss` decides it.
  constexpr int kDeepest = 16;
  bool enemy = false;
  // Empty means that no file has set the flag yet, which differs from a flag set to false: a
  // variant saying false over a base saying true is an ordinary enemy.
  std::optional<bool> boss;
  std::string at = path;
  try {
    for (int depth = 0; !at.empty(); ++depth) {
      // Files at depths 0 to 15 are read and a further one is refused, which also ends a chain
      // whose templates name each other in a circle.
      if (depth == kDeepest || !std::filesystem::is_regular_file(resources.FilePath(at))) return EnemyTemplate::Missing;
      const auto document = resources.Load(at);
      if (!document || !document->is_object()) return EnemyTemplate::Missing;
      const auto components = document->find("components");
      if (components != document->end() && components->is_array())
        for (const auto& component : *components) {
          // An entry with an "object" key is passed over, as only the root's own component counts.
          // A "type" that is not a string throws here and ends up as Missing.
          if (!component.is_object() || component.value("type", "") != "EnemyControl" || component.contains("object"))
            continue;
          enemy = true;
          const auto flag = component.find("_boss");
          if (!boss && flag != component.end() && flag->is_boolean()) boss = flag->get<bool>();
        }
      const auto base = document->find("template");
      // A missing or non-string base leaves the path empty, and that ends the loop.
      at = base != document->end() && base->is_string() ? base->get<std::string>() : std::string();
    }
  } catch (const std::exception&) {
    return EnemyTemplate::Missing;
  }
  if (!enemy) return EnemyTemplate::Missing;
  return boss.value_or(false) ? EnemyTemplate::Boss : EnemyTemplate::Enemy;
}

std::vector<std::string> LevelDesignScript::Problems(engine::Resources& resources) const {
  return Problems([&resources](const std::string& path) {
    return path.empty() ? EnemyTemplate::Missing : ClassifyTemplate(resources, path);
  });
}

// Gathers every problem instead of stopping at the first, so an author can mend a design in one
// go. The classifier is asked once per listed enemy, repeated paths included.
std::vector<std::string> LevelDesignScript::Problems(
    const std::function<EnemyTemplate(const std::string&)>& classify) const {
  std::vector<std::string> problems;
  bool anyBoss = false;
  const auto checkTemplate = [&](const std::string& field, const std::string& path) {
    const EnemyTemplate kind = classify(path);
    if (kind == EnemyTemplate::Missing) problems.push_back(field + ": \"" + path + "\" is not an enemy template");
    // A boss counts wherever it is listed, among the still or edge enemies as well as in
    // bossEnemies.
    anyBoss = anyBoss || kind == EnemyTemplate::Boss;
  };
  if (_waves.empty()) problems.push_back("_waves: the level has no waves");
  for (std::size_t w = 0; w < _waves.size(); ++w) {
    const Wave& wave = _waves[w];
    const std::string at = "_waves[" + std::to_string(w) + "]";
    // A wave's further enemies and bosses come in only after one of its still enemies died.
    if (wave.stillEnemies.empty() && wave.waweEnemies.empty() && wave.bossEnemies.empty())
      problems.push_back(at + ": the wave is empty (no still, edge or boss enemies)");
    else if (wave.stillEnemies.empty())
      problems.push_back(at + ".stillEnemies: every wave needs at least one still enemy");
    // Tested apart from the emptiness checks above, so a wave with edge enemies, no still ones and
    // a limit of 0 reports two problems.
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
    // Both ends are allowed: 0 never has to be removed from a design, and 100 is a certain gift.
    if (_giveWeapons[i]._percent < 0 || _giveWeapons[i]._percent > 100)
      problems.push_back(at + "._percent: a chance from 0 to 100, not " + std::to_string(_giveWeapons[i]._percent));
  }
  for (std::size_t i = 0; i < _dropCrate._weapons.size(); ++i)
    if (!IsWeaponNumber(_dropCrate._weapons[i]))
      problems.push_back("_dropCrate._weapons[" + std::to_string(i) + "]: a weapon number from 1 to 7, not " +
                         std::to_string(_dropCrate._weapons[i]));
  // Written as a negated comparison so that a NaN is reported along with 0 and negative values.
  // Without falling crates the interval does not matter.
  if (_dropPercent > 0 && !(_dropCratefreqSecond > 0))
    problems.push_back("_dropCratefreqSecond: crates fall, so the seconds between ticks must be above 0");
  // Has to come after the wave loop, which sets anyBoss. A level without waves is left out because
  // it has already been reported above.
  if (_specialBossScene && !_waves.empty() && !anyBoss)
    problems.push_back("_specialBossScene: a special-boss level needs a boss among its enemies");
  // Equal values pass, giving a street without depth; the negated form also catches a NaN in
  // either bound.
  if (!(_up <= _down)) problems.push_back("_up: the street's near edge _down must not lie before _up");
  return problems;
}

}  // namespace game
