// Names of the attack sides, for logs.
#include "fighter/AttackDirection.h"

namespace game {

std::string_view AttackDirectionName(AttackDirection direction) {
  switch (direction) {
    case AttackDirection::Left:
      return "Left";
    case AttackDirection::Right:
      return "Right";
  }
  return "?";
}

}  // namespace game
