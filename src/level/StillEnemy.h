// StillEnemy: an enemy of a wave that waits at a fixed place in the street from the wave's start.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"

#include <string>

namespace game {

struct StillEnemy {
  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(_enemy);
    FIELD(_position);
  }

  std::string _enemy;              // fighter template ("fighters/EnemyThug")
  engine::Vec3 _position{0};       // world position
};

}  // namespace game
