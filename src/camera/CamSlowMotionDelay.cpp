// CamSlowMotionDelay: the slow-motion window on real time.
#include "camera/CamSlowMotionDelay.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Runtime.h"

namespace game {

REGISTER_COMPONENT(CamSlowMotionDelay);

void CamSlowMotionDelay::StartSlowMotionDelay(float duration) {
  if (_running) StopRoutine(_routine);
  _running = true;
  _routine = StartRoutine(SlowMotionRoutine(duration));
}

engine::Routine CamSlowMotionDelay::SlowMotionRoutine(float duration) {
  engine::Time& time = GetRuntime().GetTime();
  time.SetTimeScale(slowMotionTimeScale);
  const double start = time.RealTime();
  // Real time, so the window lasts `duration` seconds however slow (or paused) the game runs.
  // The clock keeps pauses apart from the running speed, so this never lifts a pause.
  while (time.RealTime() < start + duration) co_await engine::NextFrame{};
  time.SetTimeScale(1);
  _running = false;
}

void CamSlowMotionDelay::OnDisable() {
  if (!_running) return;
  StopRoutine(_routine);
  _running = false;
  GetRuntime().GetTime().SetTimeScale(1);
}

}  // namespace game
