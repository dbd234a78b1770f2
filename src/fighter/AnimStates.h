// AnimStates: the fighter's logic state. The guard predicates of CharacterControl decide from it
// which actions are allowed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace game {

enum class AnimStates : std::int32_t {
  IDLE = 0,          // standing or walking, free to act
  JUMP = 1,          // the jump impulse has been given
  AIR = 2,           // airborne after leaving the ground without a jump
  HIT = 3,           // playing a hit reaction
  KNOCKINGDOWN = 4,  // flying after a knock-down blow, until the ground is touched
  KNOCKDOWN = 5,     // lying on the ground
  STANDINGUP = 6,    // getting up
  ATTACK = 7,        // striking, throwing or dodging
  JUMPATTACK = 8,    // a jump attack whose hits are tested every frame
  PICK = 9,          // taking a weapon
  GRAB = 10,         // holding another fighter
  GRABBED = 11,      // held by another fighter
  DEFENCE = 12,      // guarding
  DEATH = 13,        // dead (final)
  LIFT = 14,         // lifting an object
  POWERINGUP = 15,   // playing the transformation into the powered mode
};

// "IDLE", "JUMP", ... for logs and test names; "?" for a value outside the enumeration.
std::string_view AnimStatesName(AnimStates state);

// Whether `state` is one of `states`.
constexpr bool In(AnimStates state, std::initializer_list<AnimStates> states) {
  for (AnimStates s : states)
    if (s == state) return true;
  return false;
}

}  // namespace game
