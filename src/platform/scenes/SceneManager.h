// SceneManager: holds the active scene and replaces it by scenes loaded by name from
// <content root>/scenes/<Name>.json, blocking or in the background. The app owns one and
// provides it through Runtime::Provide<SceneManager>().
//
// The main loop, once per frame:
//   sceneManager.Update();                          // advances a background load by a slice
//   runtime.Frame(sceneManager.Active(), dt);
//   sceneManager.ApplyPendingSwitch();              // the safe point: a finished load activates
//   ... render ...
// (RunFrame does these three.) Between Update and ApplyPendingSwitch a frame is running, so a
// switch requested then waits for ApplyPendingSwitch; a scene is never swapped inside a
// component's hook.
//
// Activation replaces the old scene as a whole: root objects marked SetSurvivesSceneLoad(true)
// move into the new scene first, then the old scene is torn down (OnDisable, OnDestroy; Refs
// to its objects empty), then the new scene's OnCreate and OnEnable run in building order.
#pragma once

#include "platform/scenes/AsyncSceneLoad.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Resources;
class Runtime;
class Scene;

class SceneManager {
public:
  // Starts with an empty scene named "Empty" so that Active() is always valid.
  SceneManager(Runtime& runtime, Resources& resources);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  Scene& Active() const { return *_active; }
  // The "settings" object of the active scene's file (empty when it has none).
  const nlohmann::json& ActiveSettings() const { return _activeSettings; }

  // Runs on every new scene before its objects are built (modules add their systems here).
  void SetSceneSetup(std::function<void(Scene&)> setup) { _setup = std::move(setup); }
  // Where the game goes when a scene's objects fail as it activates (the old scene is gone by
  // then): usually the menu. Empty (the default) stays on an empty scene.
  void SetFallbackScene(std::string name) { _fallbackScene = std::move(name); }
  // How many root objects (with their children) a background load builds per frame.
  void SetRootsPerSlice(int count) { _rootsPerSlice = count < 1 ? 1 : count; }

  // Builds the whole scene now. Outside a frame it becomes active before this returns; from
  // inside a frame (a component's hook) it becomes active at the frame's ApplyPendingSwitch.
  // On bad content the error (file and field) is logged, false returned and the current
  // scene goes on. Content errors raised by the new scene's OnCreate or OnEnable come after
  // the old scene is gone: they are logged the same way and the fallback scene is loaded. A newer request supersedes any load still pending.
  bool LoadScene(const std::string& name);
  // Starts a background load; Update builds a slice of it per frame. A load still pending
  // is superseded (it fails with a message saying so).
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

  // Once per frame, before Runtime::Frame: advances the pending background load.
  void Update();
  // Once per frame, after Runtime::Frame: activates a built load whose activation is allowed.
  void ApplyPendingSwitch();
  // Update, Runtime::Frame on the active scene, ApplyPendingSwitch.
  void RunFrame(double realDelta);
  // A load is built or building and has not activated yet.
  bool IsLoadPending() const { return _pending != nullptr; }

private:
  std::shared_ptr<AsyncSceneLoad> Begin(const std::string& name);
  // One slice of the pending load; a failure is reported and ends the load.
  void Step(int rootsPerSlice);
  // Makes the pending load the active scene; false when one of its hooks failed.
  bool Activate();
  // After a failed activation: the half-made scene is torn down and an empty one is active.
  void AbandonActive();

  Runtime& _runtime;
  Resources& _resources;
  std::unique_ptr<Scene> _active;
  nlohmann::json _activeSettings = nlohmann::json::object();
  std::function<void(Scene&)> _setup;
  std::string _fallbackScene;  // loaded when an activation fails
  std::shared_ptr<AsyncSceneLoad> _pending;  // the load building or waiting to activate
  int _rootsPerSlice = 8;
  bool _inFrame = false;  // between Update and ApplyPendingSwitch
};

}  // namespace engine
