// The physical keyboard as a source of the virtual controls.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/KeyLatch.h"

#include <array>
#include <bitset>

namespace engine {

class InputBindings;

// Keys are read by position (a US layout) and mapped through the bindings: a game key is held
// while any key bound to it is down. The keys bound to the four directions drive the two axes
// at full deflection; both directions at once cancel to 0. Escape is always the back key.
class KeyboardSource {
public:
  static constexpr int MaxCode = 512;  // codes at or above are ignored

  // A key code (KeyCodes.h) went down or up.
  void HandleKey(int keyCode, bool down, const InputBindings& bindings);
  // The bindings changed: keys held now hold what they are bound to now.
  void Rebind(const InputBindings& bindings);
  void ReleaseAll();
  void Advance();

  bool Held(Key key) const { return _keys[KeyIndex(key)].Held(); }
  AxisValues Axes() const;

private:
  std::bitset<MaxCode> _down;           // physical keys down
  std::array<KeyLatch, KeyCount> _keys;  // the game keys
};

}  // namespace engine
