// The built streets: parsing one, loading one into a level's scene (the set-up's share), and a
// frame of a scene that holds one and nothing else (what its objects cost every frame).
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace engine;

namespace {

std::string StreetOf(const benchmark::State& state) { return "streets/Street" + std::to_string(state.range(0)); }

void LoadStreet(benchmark::State& state) {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  resources.Load(StreetOf(state));  // the file read and parsed once, as the game's cache does
  for (auto _ : state) {
    Scene scene{runtime};
    PhysicsWorld::Of(scene);
    benchmark::DoNotOptimize(resources.Instantiate(scene, StreetOf(state)));
  }
}
BENCHMARK(LoadStreet)->Arg(1)->Arg(4)->Arg(19)->Unit(benchmark::kMillisecond);

void FrameWithStreet(benchmark::State& state) {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  Scene scene{runtime};
  PhysicsWorld::Of(scene);
  resources.Instantiate(scene, StreetOf(state));
  for (int i = 0; i < 10; ++i) runtime.Frame(scene, 1.0 / 60);
  for (auto _ : state) runtime.Frame(scene, 1.0 / 60);
}
BENCHMARK(FrameWithStreet)->Arg(1)->Arg(19)->Unit(benchmark::kMicrosecond);

// A street's file read and parsed (the game does it once per level, before building it).
void ParseStreet(benchmark::State& state) {
  for (auto _ : state) {
    Resources resources{CITRUS_CONTENT_DIR};
    benchmark::DoNotOptimize(resources.Load(StreetOf(state)));
  }
}
BENCHMARK(ParseStreet)->Arg(1)->Arg(23)->Unit(benchmark::kMillisecond);

}  // namespace

