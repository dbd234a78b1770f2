// Scheduler: timed calls by name and routines, both owned by a component and both on game
// time unless a routine waits on real time. Pending work dies with its owner.
#pragma once

#include "platform/time/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Time;
using RoutineId = unsigned long long;

class Scheduler {
public:
  explicit Scheduler(const Time& time) : _time(time) {}

  // A call after `delay` game seconds; with period > 0 it repeats every `period` seconds.
  void Invoke(const Component& owner, const std::string& name, float delay, float period, std::function<void()> call);
  void CancelInvoke(const Component& owner, const std::string& name);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, const std::string& name) const;

  // Runs the routine to its first wait now and keeps it until it ends or is stopped.
  RoutineId StartRoutine(const Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Component& owner);
  bool IsRunning(RoutineId id) const;

  // Once per frame: due timed calls in order of due time (ties in order of scheduling), then
  // the routines whose wait is over. Work scheduled while this runs waits for the next frame.
  void RunDue();

  std::size_t PendingCalls() const { return _calls.size(); }
  std::size_t RunningRoutines() const { return _routines.size(); }

private:
  struct TimedCall {
    unsigned long long order;  // scheduling order, breaks ties between equal due times
    const Component* owner;
    std::weak_ptr<char> ownerToken;
    std::string name;
    double due;
    float period;  // <= 0: once
    std::function<void()> call;
    bool cancelled = false;
  };
  struct RunningRoutine {
    RoutineId id;
    const Component* owner;
    std::weak_ptr<char> ownerToken;
    std::unique_ptr<Routine> routine;
    bool stopped = false;
  };
  void RunDueCalls();
  void RunDueRoutines();

  const Time& _time;
  std::vector<std::unique_ptr<TimedCall>> _calls;
  std::vector<RunningRoutine> _routines;
  unsigned long long _nextOrder = 1;
  RoutineId _nextRoutineId = 1;
  bool _runningRoutines = false;  // stopping during the routine pass only marks entries
};

}  // namespace engine
