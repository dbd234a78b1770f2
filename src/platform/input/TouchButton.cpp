// The pointers resting on an on-screen button.
#include "platform/input/TouchButton.h"

#include <algorithm>

namespace engine {

void TouchButton::Press(std::int64_t pointer) {
  if (std::find(_pointers.begin(), _pointers.end(), pointer) == _pointers.end()) _pointers.push_back(pointer);
}

void TouchButton::Release(std::int64_t pointer) { std::erase(_pointers, pointer); }

}  // namespace engine
