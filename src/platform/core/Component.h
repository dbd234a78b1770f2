// Component: behaviour attached to a scene object. The scene calls the hooks below; a
// component overrides the ones it needs.
//
// Life cycle (each hook says when it runs):
//   OnCreate      once, when the component's object is first switched on in the hierarchy
//                 (at once if it already is when the component is added)
//   OnEnable      after OnCreate, and each time the component becomes enabled and switched on
//   OnStart       once, before the component's first OnUpdate
//   OnUpdate      every frame while enabled and switched on, after the physics steps
//   OnLateUpdate  every frame after all OnUpdate work, timed calls, routines and animators
//   OnContactEnter/Exit  after a physics step, for each pair that began or stopped touching
//   OnDisable     when the component is disabled, its object switched off, or before removal
//   OnDestroy     when the component is removed (end of the frame it was removed in)
// Routines stop when the object is switched off or the component removed; timed calls stop
// only with removal (or when cancelled).
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class Object;
class Scene;
class Runtime;
class Time;
class Random;
class Routine;
using RoutineId = unsigned long long;

// What a physics contact reports to both objects.
struct Contact {
  Object* other = nullptr;   // the object touched
  float relativeSpeed = 0;   // magnitude of the relative velocity at first touch
  Vec3 point{0};             // a contact point in world space
  Vec3 normal{0, 1, 0};      // contact normal, pointing from the other object to this one
};

class Component : public Tracked {
public:
  ~Component() override;

  // The name this component type is registered and authored under ("Rigidbody").
  virtual const char* TypeName() const = 0;
  // Authored fields, in declaration order (see Fields.h).
  virtual void DescribeFields(FieldVisitor&) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // A component that keeps these two as they are is taken off the scene's per-frame walk the
  // first time they run (they do nothing), so idle components cost nothing each frame.
  virtual void OnUpdate() { _noUpdate = true; }
  virtual void OnLateUpdate() { _noLateUpdate = true; }
  virtual void OnContactEnter(const Contact&) {}
  virtual void OnContactExit(const Contact&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  Object& GetObject() const { return *_object; }
  Scene& GetScene() const;
  Runtime& GetRuntime() const;
  const Time& GetTime() const;
  Random& GetRandom() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, created and its object switched on in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Timed calls on game time, identified by name for cancelling.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float period, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Routines run until their first wait at once, then resume from the scheduler.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Engine side: the scene drives these.
  void Attach(Object& object) { _object = &object; }
  void RunCreate();
  void RunEnable();
  void RunDisable();
  void RunStartIfNeeded();
  bool WasCreated() const { return _created; }
  bool WasStarted() const { return _started; }
  bool IsLive() const { return _live; }  // enabled hooks have run and OnDisable not yet
  bool IsPendingRemoval() const { return _pendingRemoval; }
  void MarkPendingRemoval() { _pendingRemoval = true; }
  bool HasNoUpdate() const { return _noUpdate; }          // its OnUpdate is the empty one
  bool HasNoLateUpdate() const { return _noLateUpdate; }  // its OnLateUpdate is the empty one

private:
  Object* _object = nullptr;  // owner; set before any hook runs
  bool _enabled = true;       // the component's own switch
  bool _created = false;      // OnCreate has run
  bool _started = false;      // OnStart has run
  bool _live = false;         // OnEnable ran and OnDisable has not since
  bool _pendingRemoval = false;
  bool _noUpdate = false;      // the empty OnUpdate ran: nothing to call each frame
  bool _noLateUpdate = false;  // the empty OnLateUpdate ran
  // Kept by the scene's per-frame walks (Scene.h).
  friend class Scene;
  std::uint64_t _walkOrder = 0;  // when it joined its scene: the walks' order
  bool _waitingToStart = false;  // in the scene's list of live components not started yet
};

}  // namespace engine

// Inside a component's class: the name it is authored under.
#define COMPONENT_TYPE(Type) \
  const char* TypeName() const override { return #Type; }
