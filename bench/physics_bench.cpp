// Cost of the physics layer: one fixed step with 50 awake boxes on a street, and the ray casts
// and overlap tests that hit checks use, against that same street.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

// A street with a few walls and `count` boxes in two layers, settled.
struct BusyStreet {
  Runtime runtime;
  Scene scene{runtime};
  PhysicsWorld& world = PhysicsWorld::Of(scene);
  std::vector<Rigidbody*> bodies;

  explicit BusyStreet(int count) {
    Object* street = scene.CreateObject("Street");
    street->SetLayer(Layers::Environment);
    street->SetPosition(Vec3(0, -0.5f, 0));
    street->AddComponent<BoxCollider>()->SetSize(Vec3(10, 1, 60));
    for (int side : {-1, 1}) {
      Object* wall = scene.CreateObject("Wall");
      wall->SetLayer(Layers::Environment);
      wall->SetPosition(Vec3(5.5f * side, 1, 0));
      wall->AddComponent<BoxCollider>()->SetSize(Vec3(1, 2, 60));
    }
    for (int i = 0; i < count; ++i) {
      Object* box = scene.CreateObject("Box");
      box->SetLayer(i % 2 ? Layers::Enemy : Layers::DestroyableObject);
      box->SetPosition(Vec3(-3.0f + 1.5f * (i % 5), 0.5f + 1.05f * static_cast<float>(i / 25), -20.0f + 1.6f * ((i / 5) % 5) * 5));
      box->AddComponent<BoxCollider>()->SetSize(Vec3(0.8f, 1, 0.8f));
      bodies.push_back(box->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 50; ++i) world.FixedStep(Time::kFixedDeltaTime);
  }
};

void PhysicsStepWithAwakeBodies(benchmark::State& state) {
  BusyStreet street(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (Rigidbody* rb : street.bodies) rb->WakeUp();
    street.world.FixedStep(Time::kFixedDeltaTime);
  }
  state.counters["bodies"] = static_cast<double>(state.range(0));
}
BENCHMARK(PhysicsStepWithAwakeBodies)->Arg(50)->Unit(benchmark::kMicrosecond);

// Argument 1: boxes answered by Bullet's convex cast, as every ray once was (for comparison).
void RaycastDownAndAlong(benchmark::State& state) {
  BusyStreet street(50);
  street.world.SetBoxRaysByConvexCast(state.range(0) != 0);
  const LayerMask mask = Layers::GetMask({"Enemy", "DestroyableObject", "Environment"});
  int i = 0;
  int hits = 0;
  for (auto _ : state) {
    const float z = -20.0f + static_cast<float>(i++ % 40);
    hits += street.world.Raycast(Vec3(0, 5, z), Vec3(0, -1, 0), 10, mask).has_value();
    hits += street.world.Raycast(Vec3(-3, 0.5f, -25), Vec3(0, 0, 1), 50, mask).has_value();
  }
  benchmark::DoNotOptimize(hits);
  state.counters["rays"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RaycastDownAndAlong)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void OverlapBoxHitCheck(benchmark::State& state) {
  BusyStreet street(50);
  const LayerMask mask = Layers::GetMask({"Enemy", "DestroyableObject"});
  int i = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const float z = -20.0f + static_cast<float>(i++ % 40);
    found += street.world.OverlapBox(Vec3(-1.5f, 1, z), Vec3(0.6f, 0.8f, 0.6f), Quat(1, 0, 0, 0), mask).size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(OverlapBoxHitCheck)->Unit(benchmark::kMicrosecond);

void OverlapSphereHitCheck(benchmark::State& state) {
  BusyStreet street(50);
  const LayerMask mask = Layers::GetMask({"Enemy", "DestroyableObject"});
  int i = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const float z = -20.0f + static_cast<float>(i++ % 40);
    found += street.world.OverlapSphere(Vec3(-1.5f, 1, z), 0.7f, mask).size();
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(OverlapSphereHitCheck)->Unit(benchmark::kMicrosecond);

// A scene's physics world made and ended, empty (each scene that uses physics makes one).
void PhysicsWorldCreation(benchmark::State& state) {
  Runtime runtime;
  for (auto _ : state) {
    Scene scene(runtime);
    benchmark::DoNotOptimize(&PhysicsWorld::Of(scene));
  }
}
BENCHMARK(PhysicsWorldCreation)->Unit(benchmark::kMicrosecond);

// The end of a scene: a street of `tiles` floor tiles (static boxes), with 20 boxes resting on
// it and two trigger zones on each, torn down with everything in it (the world goes last).
void SceneTeardown(benchmark::State& state) {
  const int tiles = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<Runtime>();
    auto scene = std::make_unique<Scene>(*runtime);
    for (int i = 0; i < tiles; ++i) {
      Object* tile = scene->CreateObject("Tile");
      tile->SetLayer(Layers::Environment);
      tile->SetPosition(Vec3(static_cast<float>(i % 10) - 5, -0.5f, static_cast<float>(i / 10)));
      tile->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < 20; ++i) {
      Object* box = scene->CreateObject("Box");
      box->SetPosition(Vec3(static_cast<float>(i % 5) * 1.5f - 3, 0.5f, static_cast<float>(i / 5) * 2));
      box->AddComponent<BoxCollider>()->SetSize(Vec3(0.8f));
      box->AddComponent<Rigidbody>();
      for (int k = 0; k < 2; ++k) {
        Object* zone = scene->CreateObject("Zone", box);
        zone->AddComponent<BoxCollider>()->SetTrigger(true);
      }
    }
    PhysicsWorld& world = PhysicsWorld::Of(*scene);
    for (int i = 0; i < 10; ++i) world.FixedStep(Time::kFixedDeltaTime);
    state.ResumeTiming();
    scene.reset();
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(SceneTeardown)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
