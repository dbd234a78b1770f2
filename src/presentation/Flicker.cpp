/*
 * After a delay, switches a list of objects on and off by a sine whose rate is interpolated
 * between two values, then switches its own object off.
 */
#include "presentation/Flicker.h"

#include "config/GameSettings.h"
#include "platform/core/Runtime.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"
#include "presentation/MathUtilities.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(Flicker);

void Flicker::FlickerCoroutine(float delay) { StartRoutine(Blink(delay)); }

engine::Routine Flicker::Blink(float delay) {
  co_await engine::Seconds{delay};
  // Read once, after the delay, so a change of the setting during the blinking doesn't affect this
  // run.
  const bool steady = !GameSettings::IsOn(GetRuntime(), Setting::Flashes);
  for (float t = 0; t < 1; t += GetTime().DeltaTime() / Duration) {
    const float rate = MathUtilities::Coserp(flickerSpeedStart, flickerSpeedEnd, t);
    // With flashes switched off the body stays until it goes, without blinking.
    const bool shown = steady || std::sin(static_cast<float>(GetTime().GameTime()) * rate) < 0;
    for (auto& part : GFX)
      if (engine::Object* o = part.Get()) o->SetActive(shown);
    co_await engine::NextFrame{};
  }
  GetObject().SetActive(false);
}

}  // namespace game
