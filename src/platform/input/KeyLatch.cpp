// Replays device changes of one key to the game, one step per frame.
#include "platform/input/KeyLatch.h"

namespace engine {

void KeyLatch::Set(bool down) {
  if (down == _device) return;
  _device = down;
  ++_pending;
  if (_pending > MaxPending) _pending -= 2;
}

void KeyLatch::Advance() {
  if (_pending == 0) return;
  _frame = !_frame;
  --_pending;
}

}  // namespace engine
