// GiveWeapon: one weapon gift of a level — an enemy that comes into play empty-handed may get
// this weapon in its right hand, by chance.
#pragma once

#include "platform/core/Fields.h"

#include <cstdint>

namespace game {

struct GiveWeapon {
  void DescribeFields(engine::FieldVisitor& visitor) {
    FIELD(_weapon);
    FIELD(_percent);
  }

  std::int32_t _weapon = 0;   // weapon number, an index into Config::WeaponNames (1..7)
  std::int32_t _percent = 0;  // chance in percent
};

}  // namespace game
