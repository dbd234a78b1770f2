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

namespace game {

class LevelDesignScript : public engine::Component {
public:
  COMPONENT_TYPE(LevelDesignScript)
  void DescribeFields(engine::FieldVisitor& visitor) override;

  // What is wrong with this design for the level manager, as "field: reason" lines naming the
  // first fault of each kind (an empty wave list, a wave without still enemies, a template
  // that does not load, a number out of range); empty when the design is usable. `templateLoads`
  // tells whether a fighter template path loads and is an enemy.
  std::vector<std::string> Problems(const std::function<bool(const std::string&)>& templateLoads) const;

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
