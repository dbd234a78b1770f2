// CamShake: shakes the camera by moving the object it sits on (a child of the rig) locally, so
// the shake adds to the rig's follow movement. Heavy hits start it.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Curve.h"
#include "platform/time/Random.h"
#include "platform/time/Routine.h"

namespace game {

class CamShake : public engine::Component {
public:
  COMPONENT_TYPE(CamShake)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(camShakeY);
    FIELD(camShakeX);
    FIELD(camShakeZ);
    FIELD(multiplier);
    FIELD(randomize);
    FIELD(time);
  }

  // Starts a shake of the given strength (DoShake as a routine of this component).
  void Shake(float intensity);
  // The shake itself: samples the curves while its parameter runs from 0 to `time`, growing by
  // dt / `time` each frame, then puts the object back at its rest position. Several may run at
  // once; the first to finish puts the object back.
  engine::Routine DoShake(float scale);
  // -1 or +1 with equal chance.
  float getRandomValue();

  engine::Curve camShakeY;  // y offset over the shake parameter
  engine::Curve camShakeX;  // x offset
  engine::Curve camShakeZ;  // z offset
  float multiplier = 1;     // scales every shake
  bool randomize = false;   // a random sign per axis for each shake
  float time = 0.5f;        // the parameter's end and its step divisor

private:
  // The shake's own draws, so that how often the camera shakes never changes the fight's
  // random numbers (dodges, guards, enemy names), which a seed must reproduce.
  engine::Random _signs{0x5eed5a4e};
};

}  // namespace game
