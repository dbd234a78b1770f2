// The physical keyboard as a source of the virtual controls.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/KeyLatch.h"

#include <array>

namespace engine {

// Each game key is the same-named physical key (by position on a US layout). The arrows and,
// as a second set, A/D and W/S drive the two axes at full deflection; both directions at once
// cancel to 0. A/D/W/S drive only the axes, never the arrow keys.
class KeyboardSource {
public:
  // A key code as in Key.h, plus 'a', 'd', 'w', 's'; other codes are ignored.
  void HandleKey(int keyCode, bool down);
  void ReleaseAll();
  void Advance();

  bool Held(Key key) const { return _keys[KeyIndex(key)].Held(); }
  AxisValues Axes() const;

private:
  enum Movement { MoveLeft, MoveRight, MoveUp, MoveDown, MovementCount };  // the A, D, W, S keys

  std::array<KeyLatch, KeyCount> _keys;           // the game keys
  std::array<KeyLatch, MovementCount> _movement;  // A/D/W/S, for the axes only
};

}  // namespace engine
