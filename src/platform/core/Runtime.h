// Runtime: what outlives a scene — the clock, the scheduler of timed calls and routines, the
// shared random generator and the services the app provides (input, audio, resources) — and
// the one place that fixes the order of a frame.
#pragma once

#include "platform/core/TypeSlot.h"
#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Time.h"

#include <functional>
#include <vector>

namespace engine {

class Scene;

class Runtime {
public:
  Runtime();

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  Scheduler& GetScheduler() { return _scheduler; }
  Random& GetRandom() { return _random; }
  const Random& GetRandom() const { return _random; }

  // Services by type, owned elsewhere (the app, a test fixture). Null when not provided.
  template <class T> void Provide(T* service) {
    const std::size_t slot = TypeSlot<T>();
    if (slot >= _services.size()) _services.resize(slot + 1, nullptr);
    _services[slot] = service;
  }
  template <class T> T* Service() const {
    const std::size_t slot = TypeSlot<T>();
    return slot < _services.size() ? static_cast<T*>(_services[slot]) : nullptr;
  }

  // One frame of `realDelta` seconds on `scene`, in this order:
  //   1. input (the BeforeFrame hook: the app polls devices and the virtual controls)
  //   2. fixed physics steps, 0..n of Time::FixedDeltaTime, each followed by its contacts
  //   3. per-frame steps (OnStart for new components, then OnUpdate)
  //   4. timed calls and routines that are due, then the app-wide frame tasks
  //   5. animators advance (clip events and state hooks fire here)
  //   6. after-per-frame steps (OnLateUpdate)
  //   7. removals requested during the frame are carried out
  // Rendering and presenting follow in the app, after Frame returns.
  void Frame(Scene& scene, double realDelta);

  std::function<void()> BeforeFrame;  // the input phase; empty in plain tests

  // App-wide work on the main loop that belongs to no scene (a local service delivering its
  // callbacks): run every frame in step 4, after the timed calls and routines, with the
  // frame's real seconds, in the order added. A task removed while the tasks run does not
  // run; one added then runs from the next frame.
  void AddFrameTask(const void* owner, std::function<void(double realDelta)> task);
  void RemoveFrameTasks(const void* owner);

private:
  struct FrameTask {
    const void* owner;
    std::function<void(double)> task;
  };

  Time _time;
  Random _random;
  Scheduler _scheduler;
  std::vector<void*> _services;  // by TypeSlot<T>()
  std::vector<FrameTask> _frameTasks;
};

}  // namespace engine
