/*
 * Starts the menu load in a routine, holds it back while the splash plays, and releases it on
 * request. The animation on the same object drives it: CallLoadScene begins the load, LoadAsync
 * answers with the trigger "Out", and GoToScene lets the scene in.
 */
#include "frontend/SplashScene.h"

#include "config/SaveDefaults.h"
#include "frontend/SplashAnimation.h"
#include "platform/app/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/scenes/SceneManager.h"

namespace game {

REGISTER_COMPONENT(SplashScene);

void SplashScene::OnCreate() {
  SaveDefaults::WriteWhereAbsent();
  _animator = GetObject().GetComponent<SplashAnimation>();
  if (auto* application = GetRuntime().Service<engine::Application>()) application->SetTargetFrameRate(60);
}

void SplashScene::CallLoadScene() {
  if (asy) return;
  StartRoutine(LoadAsync(kMenuScene));
}

// The name is taken by value because the routine lives on across frames, after the caller's
// temporary string is gone.
engine::Routine SplashScene::LoadAsync(std::string sceneName) {
  auto* scenes = GetRuntime().Service<engine::SceneManager>();
  if (!scenes) {
    engine::Log::Error("splash: no scene manager; \"{}\" cannot be loaded", sceneName);
    co_return;
  }
  asy = scenes->LoadSceneAsync(sceneName);
  // Held before the first co_await, so the load cannot replace the splash between two frames.
  asy->SetAllowActivation(false);
  while (asy->Progress() < 0.9f) {
    if (asy->HasFailed()) {
      engine::Log::Error("splash: \"{}\" did not load: {}", sceneName, asy->Error());
      co_return;
    }
    co_await engine::NextFrame{};
  }
  if (SplashAnimation* animator = _animator.Get()) animator->SetTrigger("Out");
}

void SplashScene::GoToScene() {
  if (!asy) return;
  asy->SetAllowActivation(true);
}

}  // namespace game
