/*
 * Advances the scene's registered animators by index so that Add and Remove can change the list
 * mid-step: joins go to the end, and departures leave nulls until the sweep.
 */
#include "platform/animation/AnimatorSystem.h"

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"

#include <algorithm>

namespace engine {

// Defined here because the header only forward-declares AnimationAssets, and unique_ptr needs the
// complete type to delete it.
AnimatorSystem::~AnimatorSystem() = default;

AnimatorSystem& AnimatorSystem::Of(Scene& scene) {
  if (auto* system = scene.GetSystem<AnimatorSystem>()) return *system;
  return scene.AddSystem<AnimatorSystem>(scene);
}

void AnimatorSystem::AfterUpdate(float deltaTime) {
  if (deltaTime <= 0) return;  // paused: poses, events and hooks all wait
  _stepping = true;
  // Animators switched on during the step wait for the next one.
  const std::size_t count = _animators.size();
  // An index stays valid when an Add during Advance reallocates the vector; an iterator would not.
  for (std::size_t i = 0; i < count; ++i)
    if (Animator* animator = _animators[i]) animator->Advance(deltaTime);
  _stepping = false;
  std::erase(_animators, nullptr);
}

AnimationAssets* AnimatorSystem::Assets() {
  Runtime& runtime = _scene.GetRuntime();
  if (auto* assets = runtime.Service<AnimationAssets>()) return assets;
  // With neither service present nothing is stored, so a later call tries again.
  if (!_ownAssets)
    if (auto* resources = runtime.Service<Resources>()) _ownAssets = std::make_unique<AnimationAssets>(*resources);
  return _ownAssets.get();
}

void AnimatorSystem::Add(Animator& animator) {
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  auto it = std::find(_animators.begin(), _animators.end(), &animator);
  if (it == _animators.end()) return;
  // Erasing mid-step would shift later entries down: removing index 1 while the loop is at 1 would
  // skip the old index 2.
  if (_stepping) *it = nullptr;
  else _animators.erase(it);
}

int AnimatorSystem::Count() const {
  return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a != nullptr; }));
}

}  // namespace engine
