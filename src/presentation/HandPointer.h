// HandPointer: the blinking hand that urges the player on once a wave is cleared — a blink
// every 1 / speed seconds, each with the "HandPointer" sound, until it is switched off.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Curve.h"

namespace engine {
class Image;
}

namespace game {

class MakeNoise;

class HandPointer : public engine::Component {
public:
  COMPONENT_TYPE(HandPointer)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(speed);
    FIELD(delayBeforeStart);
    FIELD(alphaCurve);
  }

  // Finds the image on this object, hides it and keeps its colour.
  void OnCreate() override;
  void OnUpdate() override;

  // Blinking starts delayBeforeStart seconds of game time from now.
  void ActivateHandPointer();
  // No new blink starts; one under way plays to its end.
  void DeActivateHandPointer() { HandActive = false; }

  // The sound player the blinks play through; until set, the scene's MakeNoise is looked up.
  void SetSoundPlayer(MakeNoise* player);

  engine::Ref<MakeNoise> _soundPlayer;
  engine::Ref<engine::Image> sprite;  // found at creation
  float speed = 0.8f;                 // the blink phase falls by this much per second
  float delayBeforeStart = 2.0f;      // seconds from activation to the first blink
  engine::Curve alphaCurve;           // opacity over one blink, sampled at 1 - t
  bool HandActive = false;
  float t = 0;          // phase of the blink: 1 at its start, falls to 0
  float startTime = 0;  // game time before which nothing blinks
  engine::Color _currentColor;  // the image's own colour; only its opacity changes

private:
  void PlaySound();
};

}  // namespace game
