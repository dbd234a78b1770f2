// One key of one input source: the device's state, and the state the game sees this frame.
#pragma once

#include <cstdint>

namespace engine {

// A key is seen by the game one frame at a time, but devices change between frames. The latch
// remembers every change since the last frame and lets the frame state take at most one step per
// frame, so a press and release between two frames is still seen as pressed in one frame and
// released in the next (a tap is never lost), and a quick release and press of a held key is
// seen as a release followed by a press.
class KeyLatch {
public:
  // When the device reports the key down or up (repeats are ignored).
  void Set(bool down);
  // Once per frame, in the input phase, before the game reads the keys.
  void Advance();
  // The key as the game sees it in this frame.
  bool Held() const { return _frame; }
  bool DeviceDown() const { return _device; }
  // Up on the device and in the frame, with nothing left to replay.
  bool Idle() const { return !_device && !_frame && _pending == 0; }

private:
  static constexpr std::uint8_t MaxPending = 3;  // older changes are dropped in pairs (a whole tap)

  bool _device = false;       // the device's latest report
  bool _frame = false;        // this frame's state
  std::uint8_t _pending = 0;  // changes not yet shown to the game; _frame flipped _pending times == _device
};

}  // namespace engine
