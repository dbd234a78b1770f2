// Per-frame cost of the object model: 1 000 objects with a small component each, and the
// scheduler with many timed calls.
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// About what a light game component does per frame: read and write its pose.
struct Drifter : Component {
  COMPONENT_TYPE(Drifter)
  void OnUpdate() override {
    Object& o = GetObject();
    o.SetLocalPosition(o.LocalPosition() + Vec3(0, 0, GetTime().DeltaTime()));
  }
};

void FrameWithObjects(benchmark::State& state) {
  Runtime runtime;
  Scene scene(runtime);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Object* parent = scene.CreateObject("o");
    parent->AddComponent<Drifter>();
    scene.CreateObject("child", parent)->AddComponent<Drifter>();
  }
  for (auto _ : state) runtime.Frame(scene, 1.0 / 60);
  state.counters["objects"] = count * 2;
}
BENCHMARK(FrameWithObjects)->Arg(500)->Unit(benchmark::kMicrosecond);

void FrameWithTimedCalls(benchmark::State& state) {
  Runtime runtime;
  Scene scene(runtime);
  std::vector<Drifter*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(scene.CreateObject("o")->AddComponent<Drifter>());
  int fired = 0;
  for (auto _ : state) {
    for (auto* o : owners) o->Invoke("Tick", 0.05f, [&] { ++fired; });
    runtime.Frame(scene, 1.0 / 60);
  }
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(FrameWithTimedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
