// The platform a build of the game is made for; analytics events pick their category by it.
#pragma once

#include <cstdint>

namespace game {

enum class Platform : std::int32_t {
  Android = 0,  // the store build for Android devices
  ios = 1,      // the store build for iOS devices
};

}  // namespace game
