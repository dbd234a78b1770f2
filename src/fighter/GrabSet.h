// GrabSet: one grab — where the victim is held, how long it stays held between steps, the steps
// and the release. Shared by the fighters that reference it; `_comboInd` is its one piece of
// run-time state.
#pragma once

#include "fighter/GrabAnimations.h"

#include <cstdint>
#include <vector>

namespace game {

struct GrabSet {
  void DescribeFields(engine::FieldVisitor& visitor);

  float _grapPosition = 0;                   // distance along the street, in the grabber's facing, of the victim
  float _releaseTime = 0;                    // seconds after each step before the victim escapes
  std::vector<GrabAnimations> _grabbCombos;  // the steps, played in order
  GrabAnimations _escape;                    // the release: grabber's Attack, victim's Reaction
  std::int32_t _comboInd = 0;                // run-time cursor, reset at the start of every grab; not authored
};

}  // namespace game
