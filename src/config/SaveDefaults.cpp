// SaveDefaults: first-start values of the switches.
#include "config/SaveDefaults.h"

#include "config/Config.h"
#include "config/DataFunctions.h"

#include <array>
#include <string_view>

namespace game {

bool SaveDefaults::WriteWhereAbsent() {
  constexpr std::array<std::string_view, 3> switchedOn = {Config::PP_Sound, Config::PP_Music, Config::PP_Haptic};
  bool committed = true;
  // An existing 0 counts as present, so a switch turned off stays off. SaveData stands left of the
  // && so that one failed write doesn't skip the later keys.
  for (std::string_view key : switchedOn)
    if (!DataFunctions::HasData(key)) committed = DataFunctions::SaveData(key, 1) && committed;
  return committed;
}

}  // namespace game
