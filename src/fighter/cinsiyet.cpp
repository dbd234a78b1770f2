// Names of the fighter sexes, for logs.
#include "fighter/cinsiyet.h"

namespace game {

std::string_view cinsiyetName(cinsiyet sex) {
  switch (sex) {
    case cinsiyet::Male:
      return "Male";
    case cinsiyet::Female:
      return "Female";
  }
  return "?";
}

}  // namespace game
