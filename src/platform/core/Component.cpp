/*
 * Guards a component's life-cycle hooks with flags and passes its timed calls and routines to the
 * runtime's scheduler. SetEnabled and the Run methods test the flags before calling a hook, so a
 * repeated call does not repeat the hook. The flags build on each other: a component must be
 * created before it goes live, and live before it starts. Services are reached through the owning
 * object, so Attach must come before any of them is used.
 */
#include "platform/core/Component.h"

#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const { return _object->GetScene(); }
Runtime& Component::GetRuntime() const { return _object->GetScene().GetRuntime(); }
const Time& Component::GetTime() const { return GetRuntime().GetTime(); }
Random& Component::GetRandom() const { return GetRuntime().GetRandom(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _created && _object->ActiveInHierarchy() && !_pendingRemoval; }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // With the object switched off only the flag changes; no hook runs from here.
  if (!_object->ActiveInHierarchy() || _pendingRemoval) return;
  if (enabled) {
    // RunEnable refuses a component that was not created, so creation must come first. If OnCreate
    // disables the component again, RunEnable sees that and does nothing.
    if (!_created) RunCreate();
    RunEnable();
  } else {
    RunDisable();
  }
}

void Component::RunCreate() {
  if (_created) return;
  // Set before the hook, so a SetEnabled call inside OnCreate cannot run OnCreate a second time.
  _created = true;
  OnCreate();
}

void Component::RunEnable() {
  if (_live || !_enabled || !_created || _pendingRemoval) return;
  _live = true;
  // A component that has started is not noted again when it is re-enabled.
  if (!_started) GetScene().NoteLiveBeforeStart(*this);
  OnEnable();
}

void Component::RunDisable() {
  if (!_live) return;
  // Cleared first, so OnDisable runs once for each OnEnable even if it calls back into RunDisable.
  _live = false;
  OnDisable();
}

void Component::RunStartIfNeeded() {
  // A component that is not live keeps its start for a later call.
  if (_started || !_live) return;
  _started = true;
  OnStart();
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  // A period of 0 asks for a single call; the component is passed as the owner, which cancelling
  // by name relies on.
  GetRuntime().GetScheduler().Invoke(*this, name, delay, 0, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> call) {
  GetRuntime().GetScheduler().Invoke(*this, name, delay, period, std::move(call));
}

void Component::CancelInvoke(const std::string& name) { GetRuntime().GetScheduler().CancelInvoke(*this, name); }
void Component::CancelInvoke() { GetRuntime().GetScheduler().CancelInvokes(*this); }
bool Component::IsInvoking(const std::string& name) const { return GetRuntime().GetScheduler().IsInvoking(*this, name); }

RoutineId Component::StartRoutine(Routine routine) {
  return GetRuntime().GetScheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) { GetRuntime().GetScheduler().StopRoutine(id); }
void Component::StopAllRoutines() { GetRuntime().GetScheduler().StopRoutines(*this); }

}  // namespace engine
