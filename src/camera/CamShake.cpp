// CamShake: the shake routine.
#include "camera/CamShake.h"

#include "config/GameSettings.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"

namespace game {

REGISTER_COMPONENT(CamShake);

void CamShake::Shake(float intensity) {
  if (!GameSettings::IsOn(GetRuntime(), Setting::ScreenShake)) return;  // the player switched shaking off
  StartRoutine(DoShake(intensity));
}

float CamShake::getRandomValue() { return _signs.Range(0, 2) == 0 ? -1.0f : 1.0f; }

engine::Routine CamShake::DoShake(float scale) {
  // The signs are drawn once, before the loop, so a shake keeps one sign per axis instead of
  // flipping from frame to frame. They are drawn even when randomize is off.
  const float signX = getRandomValue();
  const float signY = getRandomValue();
  const float signZ = getRandomValue();
  float t = 0;
  scale *= multiplier;
  if (time <= 0) {
    // The parameter could never grow: a shake without length does nothing.
    engine::Log::Warn("CamShake on {}: time must be above 0", GetObject().Name());
    co_return;
  }
  // With time at 0.5 each frame adds twice its delta, so the loop ends after about 0.25 s of
  // summed delta time, and the curves are read from 0 up to 0.5.
  while (t < time) {
    engine::Vec3 offset(camShakeX.Evaluate(t) * scale, camShakeY.Evaluate(t) * scale, camShakeZ.Evaluate(t) * scale);
    if (randomize) offset *= engine::Vec3(signX, signY, signZ);
    GetObject().SetLocalPosition(offset);
    t += GetTime().DeltaTime() / time;
    co_await engine::NextFrame{};
  }
  GetObject().SetLocalPosition(engine::Vec3(0));
}

}  // namespace game
