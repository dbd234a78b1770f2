#include "platform/core/Runtime.h"

#include "platform/core/Scene.h"

namespace engine {

Runtime::Runtime() : _scheduler(_time) {}

void Runtime::Frame(Scene& scene, double realDelta) {
  const int fixedSteps = _time.BeginFrame(realDelta);
  if (BeforeFrame) BeforeFrame();
  for (int i = 0; i < fixedSteps; ++i)
    for (SceneSystem* s : scene.Systems()) s->FixedStep(Time::kFixedDeltaTime);
  scene.RunUpdate();
  _scheduler.RunDue();
  for (SceneSystem* s : scene.Systems()) s->AfterUpdate(_time.DeltaTime());
  scene.RunLateUpdate();
  scene.FlushRemovals();
}

}  // namespace engine
