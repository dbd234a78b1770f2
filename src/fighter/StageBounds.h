// StageBounds: the street's limits that fighters are clamped to after each frame — the depth
// band [_up, _down] across the street and the stretch [_left, _right] along it. The level
// manager owns them and keeps left and right in step with the camera; a fighter only reads them.
#pragma once

namespace game {

struct StageBounds {
  bool _clampCharacterPositions = false;  // the late clamp runs only while set
  float _up = 0;                          // least x (far side of the street)
  float _down = 0;                        // greatest x (near side)
  float _left = 0;                        // least z
  float _right = 0;                       // greatest z
};

}  // namespace game
