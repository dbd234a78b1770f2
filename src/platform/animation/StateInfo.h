// StateInfo: what the animator reports about a state of one of its layers (to the game and to
// state hooks).
#pragma once

#include <string_view>

namespace engine {

struct StateInfo {
  std::string_view name;      // the state's authored name; empty when the layer plays nothing
  int layer = 0;              // index of the layer
  float normalizedTime = 0;   // passes played: 0 at entry, 1 at the end of the first pass, 2.5 ...
  float length = 0;           // seconds of one pass at speed 1
  float speed = 1;            // playback speed this frame (state speed times its parameter)
  bool loop = false;          // wraps around at the end
  bool mirrored = false;      // played mirrored this frame

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
