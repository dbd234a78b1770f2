/*
 * Carries out one frame by calling the scene, its systems, the scheduler and the frame tasks in
 * turn, after the clock has advanced so that later phases read this frame's times.
 */
#include "platform/core/Runtime.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

// The scheduler receives _time, which is declared before it and is therefore already built.
Runtime::Runtime() : _scheduler(_time) {}

void Runtime::AddFrameTask(const void* owner, std::function<void(double)> task) {
  _frameTasks.push_back({owner, std::move(task)});
}

void Runtime::RemoveFrameTasks(const void* owner) {
  std::erase_if(_frameTasks, [owner](const FrameTask& t) { return t.owner == owner; });
}

void Runtime::Frame(Scene& scene, double realDelta) {
  const int fixedSteps = _time.BeginFrame(realDelta);
  if (BeforeFrame) BeforeFrame();
  for (int i = 0; i < fixedSteps; ++i)
    for (SceneSystem* s : scene.Systems()) s->FixedStep(Time::kFixedDeltaTime);
  scene.RunUpdate();
  _scheduler.RunDue();
  if (!_frameTasks.empty()) {
    const std::vector<FrameTask> tasks = _frameTasks;  // a task may change the list
    // The copy still holds tasks removed meanwhile, so each runs only if its owner has a task in
    // the live list.
    for (const FrameTask& t : tasks)
      if (std::any_of(_frameTasks.begin(), _frameTasks.end(), [&](const FrameTask& f) { return f.owner == t.owner; }))
        t.task(_time.UnscaledDeltaTime());
  }
  for (SceneSystem* s : scene.Systems()) s->AfterUpdate(_time.DeltaTime());
  scene.RunLateUpdate();
  scene.FlushRemovals();
}

}  // namespace engine
