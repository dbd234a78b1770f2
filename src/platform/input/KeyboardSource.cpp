// Physical keys to game keys and axes.
#include "platform/input/KeyboardSource.h"

namespace engine {

void KeyboardSource::HandleKey(int keyCode, bool down) {
  switch (keyCode) {
    case 'a':
      _movement[MoveLeft].Set(down);
      return;
    case 'd':
      _movement[MoveRight].Set(down);
      return;
    case 'w':
      _movement[MoveUp].Set(down);
      return;
    case 's':
      _movement[MoveDown].Set(down);
      return;
    default:
      break;
  }
  if (auto key = KeyFromCode(keyCode)) _keys[KeyIndex(*key)].Set(down);
}

void KeyboardSource::ReleaseAll() {
  for (KeyLatch& latch : _keys) latch.Set(false);
  for (KeyLatch& latch : _movement) latch.Set(false);
}

void KeyboardSource::Advance() {
  for (KeyLatch& latch : _keys) latch.Advance();
  for (KeyLatch& latch : _movement) latch.Advance();
}

AxisValues KeyboardSource::Axes() const {
  // Axes follow the frame state of the keys, so a tapped arrow moves for the frame it is seen in.
  auto direction = [&](Key negative, Movement negativeAlt, Key positive, Movement positiveAlt) {
    bool minus = Held(negative) || _movement[negativeAlt].Held();
    bool plus = Held(positive) || _movement[positiveAlt].Held();
    return static_cast<float>(plus) - static_cast<float>(minus);
  };
  AxisValues axes;
  axes.Set(Axis::LeftRight, direction(Key::LeftArrow, MoveLeft, Key::RightArrow, MoveRight));
  axes.Set(Axis::UpDown, direction(Key::DownArrow, MoveDown, Key::UpArrow, MoveUp));
  return axes;
}

}  // namespace engine
