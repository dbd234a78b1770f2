// GlobalVariables: the two values the main menu hands to the gameplay scene. They live for the
// whole run, so they survive every scene change; nothing else crosses scenes outside the save.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class GlobalVariables {
public:
  GlobalVariables() = default;  // never used to make an instance: both values are class-level

  static inline std::string _player;     // resource path of the chosen fighter template; empty until chosen
  static inline std::int32_t _level = 0;  // level to play, 1-based; 0 (never set) means level 1

  // The template path of the fighter with id `id` ("fighters/Player1" for id 0).
  static std::string FighterTemplate(std::int32_t id) { return "fighters/Player" + std::to_string(id + 1); }
};

}  // namespace game
