// Names of the fighter states, for logs and test output.
#include "fighter/AnimStates.h"

#include <array>

namespace game {

std::string_view AnimStatesName(AnimStates state) {
  static constexpr std::array<std::string_view, 16> kNames = {
      "IDLE",       "JUMP", "AIR",  "HIT",     "KNOCKINGDOWN", "KNOCKDOWN", "STANDINGUP", "ATTACK",
      "JUMPATTACK", "PICK", "GRAB", "GRABBED", "DEFENCE",      "DEATH",     "LIFT",       "POWERINGUP"};
  const auto index = static_cast<std::int32_t>(state);
  return index >= 0 && index < static_cast<std::int32_t>(kNames.size()) ? kNames[index] : "?";
}

}  // namespace game
