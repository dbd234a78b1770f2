// ControlFrame: the virtual controls as the game saw them in one frame — which keys were held
// and where the axes stood. What a replay records and plays back.
#pragma once

#include "platform/input/AxisValues.h"
#include "platform/input/Key.h"

#include <cstdint>

namespace engine {

struct ControlFrame {
  std::uint32_t _held = 0;  // bit KeyIndex(key) set while the key is held
  AxisValues _axes;

  bool Held(Key key) const { return (_held >> KeyIndex(key)) & 1u; }
  void SetHeld(Key key, bool held) {
    const std::uint32_t bit = 1u << KeyIndex(key);
    _held = held ? (_held | bit) : (_held & ~bit);
  }
  bool operator==(const ControlFrame& other) const {
    return _held == other._held && _axes._values == other._axes._values;
  }
};

}  // namespace engine
