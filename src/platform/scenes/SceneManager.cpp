/*
 * Keeps one active scene and at most one pending load. Begin starts a load and fails the one
 * before it, Step takes it from Loading to Waiting, and Activate swaps it in. A blocking load runs
 * the same steps in a loop. Update raises _inFrame and ApplyPendingSwitch lowers it, so LoadScene
 * called from a hook in between stops after building and leaves the swap to the end of the frame.
 */
#include "platform/scenes/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/scenes/SceneBuild.h"

#include <climits>
#include <stdexcept>

namespace engine {

SceneManager::SceneManager(Runtime& runtime, Resources& resources)
    : _runtime(runtime), _resources(resources), _active(std::make_unique<Scene>(runtime, "Empty")) {}

SceneManager::~SceneManager() {
  // Callers may still hold the handle; failing it lets them see IsDone instead of waiting forever.
  if (_pending) _pending->Fail("the scene manager was closed");
  _pending.reset();
  _active.reset();
}

std::shared_ptr<AsyncSceneLoad> SceneManager::Begin(const std::string& name) {
  if (_pending) {
    Log::Warn("scene \"{}\" was still loading; the load of \"{}\" replaces it", _pending->SceneName(), name);
    _pending->Fail("superseded by a load of scene \"" + name + "\"");
  }
  _pending = std::make_shared<AsyncSceneLoad>(name);
  _pending->_build = std::make_unique<SceneBuild>(_runtime, _resources, name, _setup);
  return _pending;
}

void SceneManager::Step(int rootsPerSlice) {
  std::shared_ptr<AsyncSceneLoad> load = _pending;
  if (!load || load->_state != AsyncSceneLoad::State::Loading) return;
  try {
    if (load->_build->Step(rootsPerSlice)) load->_state = AsyncSceneLoad::State::Waiting;
  } catch (const std::exception& e) {
    Log::Error("scene \"{}\" not loaded: {}", load->SceneName(), e.what());
    load->Fail(e.what());
    if (_pending == load) _pending.reset();
  }
}

bool SceneManager::LoadScene(const std::string& name) {
  std::shared_ptr<AsyncSceneLoad> load = Begin(name);
  load->SetAllowActivation(true);
  while (load->_state == AsyncSceneLoad::State::Loading) Step(INT_MAX);
  if (load->HasFailed()) return false;
  // Inside a frame, true means built and waiting, not yet active.
  return _inFrame || Activate();
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) { return Begin(name); }

void SceneManager::Update() {
  _inFrame = true;
  Step(_rootsPerSlice);
}

void SceneManager::ApplyPendingSwitch() {
  if (_pending && _pending->_state == AsyncSceneLoad::State::Waiting && _pending->_allowActivation) Activate();
  _inFrame = false;
}

void SceneManager::RunFrame(double realDelta) {
  Update();
  _runtime.Frame(*_active, realDelta);
  ApplyPendingSwitch();
}

bool SceneManager::Activate() {
  // Empties the slot first, so a hook that requests another scene during the switch doesn't fail
  // this load as superseded.
  std::shared_ptr<AsyncSceneLoad> load = std::move(_pending);
  _pending.reset();
  // Hooks below may ask for another scene; that request waits for the next safe point.
  const bool wasInFrame = _inFrame;
  _inFrame = true;

  SceneBuild& build = *load->_build;
  Scene& next = build.GetScene();
  for (Object* root : _active->Roots())
    if (root->SurvivesSceneLoad()) next.AdoptObjects(_active->ReleaseObject(*root));

  // The old scene lives on in a local until the new one and its settings are in place, so hooks of
  // its teardown already see the new scene through Active().
  std::unique_ptr<Scene> old = std::move(_active);
  _active = build.TakeScene();
  _activeSettings = build.Settings();
  old.reset();
  bool activated = true;
  try {
    build.FinishConstruction();
    load->_state = AsyncSceneLoad::State::Done;
    Log::Info("scene \"{}\" is active", _active->Name());
  } catch (const std::exception& e) {
    activated = false;
    Log::Error("scene \"{}\" not loaded: {}", load->SceneName(), e.what());
    // Fail destroys the build, so the reference above is dead from here on. Progress freezes at
    // 0.9, as the state was still Waiting.
    load->Fail(e.what());
    AbandonActive();
  }
  load->_build.reset();
  _inFrame = wasInFrame;
  // A fallback that fails itself is not retried, which would recurse without end. With _inFrame
  // restored, it activates at once outside a frame; from ApplyPendingSwitch it is built now and
  // waits for the next one.
  if (!activated && !_fallbackScene.empty() && _fallbackScene != load->SceneName()) {
    Log::Warn("going to scene \"{}\" instead", _fallbackScene);
    LoadScene(_fallbackScene);
  }
  return activated;
}

void SceneManager::AbandonActive() {
  // The old scene is gone by now; the objects that survive scene loads move on to an empty one.
  auto empty = std::make_unique<Scene>(_runtime, "Empty");
  for (Object* root : _active->Roots())
    if (root->SurvivesSceneLoad()) empty->AdoptObjects(_active->ReleaseObject(*root));
  _active = std::move(empty);
  _activeSettings = nlohmann::json::object();
}

}  // namespace engine
