/*
 * Switches a caption on and off from the sign of a sine, checked once per frame in a routine that
 * ends by showing the caption.
 */
#include "presentation/ButtonFlicker.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(ButtonFlicker);

void ButtonFlicker::StartButtonFlicker() { StartRoutine(Blink()); }

engine::Routine ButtonFlicker::Blink() {
  for (float t = 0; t < flickerDuration; t += GetTime().DeltaTime()) {
    // At the default flickerSpeed of 40 one on-off cycle takes 2π / 40, about 0.16 seconds.
    ShowCaption(std::sin(static_cast<float>(GetTime().GameTime()) * flickerSpeed) > 0);
    co_await engine::NextFrame{};
  }
  ShowCaption(true);
}

void ButtonFlicker::OnDisable() { ShowCaption(true); }

void ButtonFlicker::ShowCaption(bool shown) {
  if (engine::Text* caption = buttonText.Get()) caption->SetEnabled(shown);
}

}  // namespace game
