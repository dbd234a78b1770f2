// Animation phase of a busy level: nine fighters on the humanoid rig playing the humanoid
// controller (walk blend, a masked lift layer), stepped by the animator system.
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/rig/FighterLooks.h"
#include "platform/render/rig/HumanoidBody.h"
#include "platform/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// Sets up each fighter as a root with a rigged child whose Animator shares one controller, runs
// ten whole frames untimed, then times nothing but direct calls to the scene's animator system.
// The runtime, resources and assets are declared before the scene, so they outlive everything in
// it.
void NineFighters(benchmark::State& state) {
  Runtime runtime;
  Resources resources(CITRUS_CONTENT_DIR);
  AnimationAssets assets(resources);
  runtime.Provide(&resources);
  runtime.Provide(&assets);
  Scene scene(runtime);
  AnimatorSystem& system = AnimatorSystem::Of(scene);
  const auto controller = assets.Controller("animation/Humanoid.controller");
  std::vector<Animator*> animators;
  for (int i = 0; i < 9; ++i) {
    Object* root = scene.CreateObject("Fighter");
    root->SetPosition({0, 0, float(i) * 2});
    Object* body = scene.CreateObject("Body", root);
    HumanoidBody::Build(*body, *FighterLooks::Find(FighterLooks::Names()[i % FighterLooks::Names().size()]));
    Animator* animator = body->AddComponent<Animator>();
    animator->SetController(controller);
    animator->SetFloat("Speed", i % 3 == 0 ? 1.0f : 0.4f);
    // Odd fighters (1, 3, 5, 7) run layer 1 at full weight and the five even ones at zero, so both
    // cases are in the measurement.
    animator->SetLayerWeight(1, i % 2 ? 1.0f : 0.0f);
    animators.push_back(animator);
  }
  for (int i = 0; i < 10; ++i) runtime.Frame(scene, 1.0 / 60);
  // Called directly rather than through Frame, which keeps the rest of the frame's work out of the
  // timing.
  for (auto _ : state) system.AfterUpdate(1.0f / 60);
  state.counters["fighters"] = static_cast<double>(animators.size());
}
BENCHMARK(NineFighters)->Unit(benchmark::kMicrosecond);

}  // namespace
