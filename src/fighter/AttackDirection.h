// AttackDirection: which of the victim's reaction arrays (left or right) a blow picks.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class AttackDirection : std::int32_t {
  Left = 0,   // the victim's left-side reactions
  Right = 1,  // the victim's right-side reactions
};

std::string_view AttackDirectionName(AttackDirection direction);  // "Left", "Right"; "?" otherwise

}  // namespace game
