// ButtonFlicker: a pressed button's caption blinks for a moment (the button that leaves the
// level blinks while the next scene loads).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/Text.h"

namespace game {

class ButtonFlicker : public engine::Component {
public:
  COMPONENT_TYPE(ButtonFlicker)
  void DescribeFields(engine::FieldVisitor& visitor) override {
    FIELD(buttonText);
    FIELD(flickerSpeed);
    FIELD(flickerDuration);
  }

  // The caption is shown while sin(game time × flickerSpeed) > 0, for flickerDuration seconds
  // of game time; then it stays shown.
  void StartButtonFlicker();
  // Switched off mid-blink (its menu closed): the caption is shown again.
  void OnDisable() override;

  engine::Ref<engine::Text> buttonText;  // the caption
  float flickerSpeed = 40;               // blink rate factor
  float flickerDuration = 1.0f;          // seconds of blinking

private:
  engine::Routine Blink();
  void ShowCaption(bool shown);
};

}  // namespace game
