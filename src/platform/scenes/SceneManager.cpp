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
  } catch (const std::runtime_error& e) {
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
  if (!_inFrame) Activate();
  return true;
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

void SceneManager::Activate() {
  std::shared_ptr<AsyncSceneLoad> load = std::move(_pending);
  _pending.reset();
  // Hooks below may ask for another scene; that request waits for the next safe point.
  const bool wasInFrame = _inFrame;
  _inFrame = true;

  SceneBuild& build = *load->_build;
  Scene& next = build.GetScene();
  for (Object* root : _active->Roots())
    if (root->SurvivesSceneLoad()) next.AdoptObjects(_active->ReleaseObject(*root));

  std::unique_ptr<Scene> old = std::move(_active);
  _active = build.TakeScene();
  _activeSettings = build.Settings();
  old.reset();
  build.FinishConstruction();
  load->_state = AsyncSceneLoad::State::Done;
  load->_build.reset();
  Log::Info("scene \"{}\" is active", _active->Name());
  _inFrame = wasInFrame;
}

}  // namespace engine
