// Names of the attack height classes, for logs.
#include "fighter/AttackType.h"

#include <array>

namespace game {

std::string_view AttackTypeName(AttackType type) {
  static constexpr std::array<std::string_view, 5> kNames = {"FaceAttack", "BoddyAttack", "LegAttack", "GroundAttack",
                                                             "JumpAttack"};
  const auto index = static_cast<std::int32_t>(type);
  return index >= 0 && index < static_cast<std::int32_t>(kNames.size()) ? kNames[index] : "?";
}

}  // namespace game
