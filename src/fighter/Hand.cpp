// Names of the hands, for logs.
#include "fighter/Hand.h"

namespace game {

std::string_view HandName(Hand hand) {
  switch (hand) {
    case Hand::Left:
      return "Left";
    case Hand::Right:
      return "Right";
    case Hand::Both:
      return "Both";
  }
  return "?";
}

}  // namespace game
