// Physical keys to game keys and axes, through the bindings.
#include "platform/input/KeyboardSource.h"

#include "platform/input/InputBindings.h"

namespace engine {

void KeyboardSource::HandleKey(int keyCode, bool down, const InputBindings& bindings) {
  if (keyCode <= 0 || keyCode >= MaxCode) return;
  _down[keyCode] = down;
  Rebind(bindings);
}

void KeyboardSource::Rebind(const InputBindings& bindings) {
  for (int i = 0; i < KeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    bool held = false;
    if (!IsBindable(key)) {
      held = _down[KeyCodes::Escape];
    } else {
      for (int slot = 0; slot < InputBindings::Slots; ++slot)
        if (auto code = bindings.KeyAt(key, slot); code && *code > 0 && *code < MaxCode && _down[*code]) held = true;
    }
    _keys[i].Set(held);
  }
}

void KeyboardSource::ReleaseAll() {
  _down.reset();
  for (KeyLatch& latch : _keys) latch.Set(false);
}

void KeyboardSource::Advance() {
  for (KeyLatch& latch : _keys) latch.Advance();
}

AxisValues KeyboardSource::Axes() const {
  // Axes follow the frame state of the keys, so a tapped arrow moves for the frame it is seen in.
  auto direction = [&](Key negative, Key positive) {
    return static_cast<float>(Held(positive)) - static_cast<float>(Held(negative));
  };
  AxisValues axes;
  axes.Set(Axis::LeftRight, direction(Key::LeftArrow, Key::RightArrow));
  axes.Set(Axis::UpDown, direction(Key::DownArrow, Key::UpArrow));
  return axes;
}

}  // namespace engine
