// DevelopmentLevelSetup: a development stand-in for the level manager's set-up of a hand-built
// street scene. At creation it runs the creation step of every fighter's controller already in
// the scene (players first), gives the enemies their fighting values, keeps all of them inside
// fixed street bounds and lets the player run; on the first frame it starts the "Game" track.
// Place it after the fighters in the scene file.
// The level manager replaces it: it creates the fighters from templates and moves the bounds
// with the camera.
#pragma once

#include "fighter/StageBounds.h"
#include "platform/core/Component.h"

namespace game {

class DevelopmentLevelSetup : public engine::Component {
public:
  COMPONENT_TYPE(DevelopmentLevelSetup)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(_clampCharacterPositions);
    FIELD(_up);
    FIELD(_down);
    FIELD(_left);
    FIELD(_right);
  }

  void OnCreate() override;
  void OnStart() override;  // the street's track and the display's first values

  const StageBounds& Bounds() const { return _bounds; }

  bool _clampCharacterPositions = true;  // the fighters' late clamp runs
  float _up = -3;                        // street bounds, copied into Bounds() at creation
  float _down = 3;
  float _left = -30;
  float _right = 30;

private:
  StageBounds _bounds;  // what the fighters read; lives as long as this component
};

}  // namespace game
