// CamSlowMotionDelay: slows the whole game down for a stretch of real time, on knock-downs,
// deaths and the level's last enemy falling.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

namespace game {

class CamSlowMotionDelay : public engine::Component {
public:
  COMPONENT_TYPE(CamSlowMotionDelay)
  void DescribeFields(engine::FieldVisitor& visitor) override { FIELD(slowMotionTimeScale); }

  // Cuts off a slow motion under way and starts a new one lasting `duration` real seconds.
  // At its end the running speed goes back to 1; a pause held meanwhile (the pause menu, the
  // quit panel) stays held, so the game stays stopped until that pause is released.
  void StartSlowMotionDelay(float duration);
  bool IsSlowMotion() const { return _running; }

  // A slow motion cut off by switching the object off (a scene unload) still ends: the clock
  // outlives the scene, so the next one would otherwise start slowed.
  void OnDisable() override;

  float slowMotionTimeScale = 0.2f;  // the game's time scale during slow motion

private:
  engine::Routine SlowMotionRoutine(float duration);
  engine::RoutineId _routine = 0;
  bool _running = false;
};

}  // namespace game
