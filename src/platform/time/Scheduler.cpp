/*
 * Runs delayed calls and routines on behalf of components. RunDue handles the due calls first,
 * then steps the routines. Cancelling or stopping sets a flag, and entries are erased when no pass
 * is walking over them, because hooks and routines may call back into the scheduler. A life token
 * per entry drops the work of owners that are gone.
 */
#include "platform/time/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

void Scheduler::Invoke(const Component& owner, const std::string& name, float delay, float period,
                       std::function<void()> call) {
  auto entry = std::make_unique<TimedCall>();
  entry->order = _nextOrder++;
  entry->owner = &owner;
  // The owner pointer serves for comparison; this token tells whether the owner still lives.
  entry->ownerToken = owner.LifeToken();
  entry->name = name;
  entry->due = _time.GameTime() + std::max(0.0f, delay);
  entry->period = period;
  entry->call = std::move(call);
  _calls.push_back(std::move(entry));
}

void Scheduler::CancelInvoke(const Component& owner, const std::string& name) {
  for (auto& c : _calls)
    if (c->owner == &owner && c->name == name) c->cancelled = true;
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (auto& c : _calls)
    if (c->owner == &owner) c->cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& name) const {
  return std::any_of(_calls.begin(), _calls.end(), [&](const auto& c) {
    return !c->cancelled && c->owner == &owner && c->name == name && !c->ownerToken.expired();
  });
}

RoutineId Scheduler::StartRoutine(const Component& owner, Routine routine) {
  if (routine.Done()) return 0;
  const RoutineId id = _nextRoutineId++;
  auto owned = std::make_unique<Routine>(std::move(routine));
  // The clock must be bound before the first Step, since a co_await in it reads the time.
  owned->Bind(_time);
  RunningRoutine entry{id, &owner, owner.LifeToken(), std::move(owned)};
  // The first step runs now, before StartRoutine returns.
  if (!entry.routine->Step()) return id;
  _routines.push_back(std::move(entry));
  return id;
}

void Scheduler::StopRoutine(RoutineId id) {
  for (auto& r : _routines)
    if (r.id == id) r.stopped = true;
  // During a pass, erasing would shift the entries under its index and could destroy the routine
  // being resumed, so the flag is left for the pass to clean up.
  if (!_runningRoutines) std::erase_if(_routines, [](const RunningRoutine& r) { return r.stopped; });
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& r : _routines)
    if (r.owner == &owner) r.stopped = true;
  if (!_runningRoutines) std::erase_if(_routines, [](const RunningRoutine& r) { return r.stopped; });
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(_routines.begin(), _routines.end(), [&](const auto& r) { return r.id == id && !r.stopped; });
}

void Scheduler::RunDue() {
  RunDueCalls();
  RunDueRoutines();
}

void Scheduler::RunDueCalls() {
  const double now = _time.GameTime();
  // Collected up front, so calls scheduled by a callback wait for the next pass. The entries are
  // separate allocations, so these pointers survive growth of _calls.
  std::vector<TimedCall*> due;
  for (auto& c : _calls)
    if (!c->cancelled && c->due <= now + 1e-9) due.push_back(c.get());
  // Earliest due first, ties in the order of the Invoke calls.
  std::sort(due.begin(), due.end(), [](const TimedCall* a, const TimedCall* b) {
    return a->due != b->due ? a->due < b->due : a->order < b->order;
  });
  for (TimedCall* c : due) {
    // Checked again here because an earlier call in this pass may have cancelled it or ended its
    // owner.
    if (c->cancelled || c->ownerToken.expired()) continue;
    if (c->period > 0) {
      // Counts from the due time, not from now, so the rhythm doesn't drift. Due at 1.0 with
      // period 0.5 and now 2.2, it runs once and is next due at 1.5; later passes catch up one run
      // at a time.
      c->due += c->period;
    } else {
      c->cancelled = true;  // a one-shot call is spent before it runs, so it may schedule itself again
    }
    try {
      c->call();
    } catch (const std::exception& e) {
      Log::Error("timed call \"{}\" failed: {}", c->name, e.what());
    }
  }
  std::erase_if(_calls, [](const auto& c) { return c->cancelled || c->ownerToken.expired(); });
}

void Scheduler::RunDueRoutines() {
  _runningRoutines = true;
  const std::size_t count = _routines.size();  // routines started during this pass wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    // Index access: starting a routine inside a step may grow the vector.
    if (_routines[i].stopped || _routines[i].ownerToken.expired()) {
      _routines[i].stopped = true;
      continue;
    }
    // The routine has its own allocation, so this pointer holds even if the vector moves during
    // Step; the entry itself is indexed afresh afterwards.
    Routine* routine = _routines[i].routine.get();
    if (!routine->Step()) _routines[i].stopped = true;
  }
  _runningRoutines = false;
  std::erase_if(_routines, [](const RunningRoutine& r) { return r.stopped; });
}

}  // namespace engine
