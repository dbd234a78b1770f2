// AttackType: the height class of a blow; it decides dodging and the victim's reaction family.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class AttackType : std::int32_t {
  FaceAttack = 0,    // at the head
  BoddyAttack = 1,   // at the body
  LegAttack = 2,     // at the legs
  GroundAttack = 3,  // at a lying fighter
  JumpAttack = 4,    // from the air
};

std::string_view AttackTypeName(AttackType type);  // "FaceAttack", ...; "?" outside the enumeration

}  // namespace game
