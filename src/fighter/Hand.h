// Hand: which hand holds or uses a weapon.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class Hand : std::int32_t {
  Left = 0,   // LeftHandWeaponHolder
  Right = 1,  // RightHandWeaponHolder
  Both = 2,   // a two-handed weapon
};

std::string_view HandName(Hand hand);  // "Left", "Right", "Both"; "?" otherwise

}  // namespace game
