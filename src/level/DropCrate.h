// DropCrate: what a crate falling from the sky can release when it breaks.
#pragma once

#include "platform/core/Fields.h"

#include <cstdint>
#include <vector>

namespace game {

struct DropCrate {
  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(_bananaChance);
    FIELD(_weapons);
    FIELD(_spawnChance);
  }

  std::int32_t _bananaChance = 0;       // chance in percent of a banana
  std::vector<std::int32_t> _weapons;  // weapon numbers it may release
  std::int32_t _spawnChance = 0;        // chance in percent of releasing anything
};

}  // namespace game
