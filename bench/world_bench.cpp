// The world's objects in a busy street: a frame with the seven weapons and four props lying
// about, and the flight hit check of seven weapons in the air at once.
#include "config/Config.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "world/BreakableObj.h"
#include "world/Weapons.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Declaration order matters: the scene is built from the runtime, so the runtime must come first,
// and it is destroyed last.
struct Street {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  Scene scene{runtime};
  std::vector<game::Weapons*> weapons;

  Street() {
    runtime.Provide(&resources);
    PhysicsWorld::Of(scene);
    Object* street = scene.CreateObject("Street");
    street->SetLayer(Layers::Environment);
    // With the collider centred on its object, half the box's height of 1 puts its top face at y =
    // 0, where the items lie.
    street->SetPosition(Vec3(0, -0.5f, 0));
    street->AddComponent<BoxCollider>()->SetSize(Vec3(8, 1, 60));
    // Entry 0 of the name table is skipped. The items lie 2 apart along z: n = 1 lands at -6, n =
    // 7 at 6.
    for (std::size_t n = 1; n < game::Config::WeaponNames.size(); ++n) {
      Object* w = resources.Instantiate(scene, "items/" + std::string(game::Config::WeaponNames[n]));
      w->SetPosition(Vec3(0, 0.05f, float(n) * 2 - 8));
      w->SetEulerAngles(Vec3(90, 0, 0));
      weapons.push_back(w->GetComponent<game::Weapons>());
    }
    // Boxes and barrels alternate 3 apart, at z = -5, -2, 1 and 4.
    for (int i = 0; i < 4; ++i)
      resources.Instantiate(scene, i % 2 ? "props/Barrel" : "props/Box")->SetPosition(Vec3(-3, 0, float(i) * 3 - 5));
    // Two simulated seconds run here, outside the timed loop, so start-up work stays out of the
    // figures.
    for (int i = 0; i < 120; ++i) runtime.Frame(scene, 1.0 / 60);
  }
};

void LyingAbout(benchmark::State& state) {
  Street street;
  for (auto _ : state) street.runtime.Frame(street.scene, 1.0 / 60);
}
BENCHMARK(LyingAbout)->Unit(benchmark::kMicrosecond);

void SevenFlightChecks(benchmark::State& state) {
  Street street;
  for (game::Weapons* w : street.weapons) w->HitLayerMask = Layers::GetMask({"Enemy", "DestroyableObject"});
  for (auto _ : state)
    for (game::Weapons* w : street.weapons) {
      // Emptied before each check, so that hits recorded by one iteration cannot change the work
      // of the next.
      w->_hitBefore.clear();
      w->Check4Hit();
    }
}
BENCHMARK(SevenFlightChecks)->Unit(benchmark::kMicrosecond);

}  // namespace
