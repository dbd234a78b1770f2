// cinsiyet: a fighter's sex; it picks the voice prefix and the enemy name table.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class cinsiyet : std::int32_t {
  Male = 0,    // voice prefix "", names from MaleNames
  Female = 1,  // voice prefix "F", names from FemaleNames
};

std::string_view cinsiyetName(cinsiyet sex);  // "Male", "Female"; "?" otherwise

}  // namespace game
