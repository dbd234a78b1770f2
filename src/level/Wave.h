// Wave: one wave of a level — the enemies waiting at fixed places, those that come in from the
// edges of the view a few at a time, and the bosses that come last, all at once. The level
// manager fills the three run-time lists at set-up with the enemies it created, hidden.
#pragma once

#include "level/StillEnemy.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class EnemyControl;

struct Wave {
  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(_maxSpawnEnemyCount);
    FIELD(stillEnemies);
    FIELD(waweEnemies);
    FIELD(bossEnemies);
    FIELD(_endPoint);
  }

  std::int32_t _maxSpawnEnemyCount = 0;  // most enemies in play while the edge enemies come in
  std::vector<StillEnemy> stillEnemies;  // placed at fixed points, in play from the wave's start
  std::vector<std::string> waweEnemies;  // fighter templates that come in from the edges
  std::vector<std::string> bossEnemies;  // boss templates, brought in last
  // Run time: the created enemies of each kind, not yet dead (still) or not yet brought in.
  std::vector<engine::Ref<EnemyControl>> _stillEnemies;
  std::vector<engine::Ref<EnemyControl>> _waveEnemies;
  std::vector<engine::Ref<EnemyControl>> _bossEnemies;
  float _endPoint = 0;  // z up to which the camera may follow the player in this wave
};

}  // namespace game
