// LevelDesignScript: one level's design — its waves, weapon gifts, falling crates and the
// street's depth and start. Authored as the template "Levels/Level" + number, or placed in the
// gameplay scene itself (then its _level names the level).
#pragma once

#include "level/DropCrate.h"
#include "level/GiveWeapon.h"
#include "level/Wave.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace game {

// What a fighter template path names, for the design check.
enum class EnemyTemplate { Missing, Enemy, Boss };

class LevelDesignScript : public engine::Component {
public:
  COMPONENT_TYPE(LevelDesignScript)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  // What is wrong with this design for the level manager, as "field: reason" lines (an empty
  // wave list, an empty wave or one without still enemies, a template that does not load or is
  // no enemy, a special-boss level without a boss, a number out of range); empty when the
  // design is usable. `classify` tells what a fighter template path names.
  std::vector<std::string> Problems(const std::function<EnemyTemplate(const std::string&)>& classify) const;
  // The same with the templates looked up in `resources` (see ClassifyTemplate).
  std::vector<std::string> Problems(engine::Resources& resources) const;

  // Whether `path` is an enemy template (its root carries an EnemyControl, itself or through
  // the templates it is made from) and whether that enemy is a boss (`_boss`, the nearest
  // file that sets it wins). A path that is refused, missing or unreadable is Missing.
  static EnemyTemplate ClassifyTemplate(engine::Resources& resources, const std::string& path);

  std::int32_t _level = 0;                // the level number, when the design is part of the scene
  bool _specialBossScene = false;         // fixed street bounds, the "SPBoss" track, special stats
  std::vector<GiveWeapon> _giveWeapons;   // weapon gifts for empty-handed enemies
  std::int32_t _dropPercent = 0;          // chance per crate tick that a crate falls; <= 0: none
  float _dropCratefreqSecond = 1;         // seconds between crate ticks
  float _dropCreateDamage = 6;            // a falling crate's damage; scaled at set-up
  DropCrate _dropCrate;                   // what a fallen crate can release
  float _down = 0;                        // largest depth (x) a fighter or pickup may take
  float _up = 0;                          // smallest depth (x)
  float _startPoint = 0;                  // smallest z the camera may show
  std::vector<Wave> _waves;               // played in list order; at least one
  std::int32_t _diffuculty = 0;           // authored, not read
  engine::Vec3 _handleOffset{0};          // authored, not read
};

}  // namespace game
