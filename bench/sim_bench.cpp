// A fight of 1, 9, 20 or 50 fighters on the game's street with its player and ten crates: the
// enemies are added in rings around the player, already aware of the player, and their own AI
// (EnemyControl) walks them in and makes them strike, guard and dodge; the player punches and
// kicks in turn. Everyone has endless health, so the crowd stays the same size.
//   SimulationFight  Runtime::Frame alone (physics, scripts, timed calls, routines, animators)
//                    per frame of 1/60 s; the cost must grow linearly with fighters.
//   FrameWorkFight   the same frame and then the whole picture drawn as the game draws it (the
//                    street, the interface, 1280x720 in a hidden window, waited for): frame
//                    work without pacing. Needs a GL context (run under xvfb-run without a display).
//
//   build/<preset>/bench/sim_bench                      # the table
//   build/<preset>/bench/sim_bench --benchmark_format=csv > sim.csv
#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/GameWindow.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiScaling.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int kProps = 10;           // crates standing in the fight
constexpr int kWarmUpFrames = 120;   // the fighters close in before anything is measured
constexpr int kMeasuredFrames = 600; // ten seconds of fight per round

constexpr float kEndlessHealth = 1e6f;  // nobody falls for good while being measured

// The services the app gives a level, headless.
struct Game {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  AudioMixer mixer{MixerSettings{MixerMode::Captured}};
  AudioClipCache clips{CITRUS_CONTENT_DIR, mixer.SampleRate()};
  VirtualControls controls;
  UiInput uiInput;
  UiActions uiActions;
  UiScaling uiScaling;
  std::unique_ptr<GameWindow> window;  // only when the fight is drawn
  SceneManager scenes{runtime, resources};

  Game(int fighters, bool drawn) {
    Log::SetLevel("warn");
    if (drawn) {
      AppOptions options;
      options.headless = true;  // a hidden window, no vsync
      options.width = 1280;
      options.height = 720;
      window = std::make_unique<GameWindow>(options, CITRUS_CONTENT_DIR, uiInput);
      window->Provide(runtime);
    }
    runtime.Provide(&uiInput);
    runtime.Provide(&uiActions);
    runtime.Provide(&uiScaling);
    runtime.Provide(&resources);
    runtime.Provide(&assets);
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    runtime.Provide(&scenes);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    scenes.SetSceneSetup(engine::PrepareGameScene);
    if (!scenes.LoadScene("Level")) throw std::runtime_error("the Level scene does not load");
    if (window) window->Attach(controls);
    Scene& scene = scenes.Active();
    int present = static_cast<int>(scene.FindComponents<game::CharacterControl>().size());
    const char* enemies[] = {"fighters/EnemyThug", "fighters/EnemyPunkGirl"};
    for (int i = 0; present < fighters; ++i, ++present) {
      Object* enemy = resources.Instantiate(scene, enemies[i % 2]);
      enemy->SetName("Bench Enemy " + std::to_string(i));
      // In rings around the player, so every one of them reaches the fight.
      const float side = i % 2 ? 1.0f : -1.0f;
      enemy->SetPosition({-2.5f + float(i % 5) * 1.2f, 0, -6 + side * (2.0f + float(i / 10) * 1.5f)});
      if (auto* ai = enemy->GetComponent<game::EnemyControl>()) ai->SetValues();
    }
    // Fewer fighters than the street brings: its enemies leave, the player stays.
    for (game::CharacterControl* fighter : scene.FindComponents<game::CharacterControl>()) {
      if (present <= fighters) break;
      if (fighter->_playerControl) continue;
      fighter->GetObject().Destroy();
      --present;
    }
    if (const Object* crate = scene.Find("Crate"))
      for (int i = 0; i < kProps - 1; ++i) {
        Object* copy = resources.Clone(scene, *crate);
        copy->SetPosition({-3.0f + float(i % 3) * 1.5f, 0.5f, -10.0f + float(i / 3) * 4.0f});
      }
    // Every enemy knows where the player is from the start, so the whole crowd joins in.
    for (game::EnemyControl* ai : scene.FindComponents<game::EnemyControl>()) ai->_iSaw = true;
    for (game::CharacterControl* f : scene.FindComponents<game::CharacterControl>())
      f->_currentHealth = f->_maximumHealth = kEndlessHealth;
    // The player fights back: punches and kicks in turn, turning towards the crowd.
    for (int frame = 0; frame < kWarmUpFrames + 100 * kMeasuredFrames; frame += 20) {
      controls.Script().PressAt(frame % 40 ? Key::Z : Key::X, frame, 2);
    }
    Frames(kWarmUpFrames);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      scenes.Update();
      runtime.Frame(scenes.Active(), 1.0 / 60);
      scenes.ApplyPendingSwitch();
      mixer.Advance(1.0 / 60);
    }
  }
  // The frame drawn as the game draws it (bodies between their steps, the interface over the
  // street), presented and waited for.
  DrawCounts Draw() {
    Scene& scene = scenes.Active();
    const float fraction = runtime.GetTime().FixedStepFraction();
    for (SceneSystem* system : scene.Systems()) system->BeforeDraw(fraction);
    const DrawCounts counts = window->Render(scene, controls);
    for (SceneSystem* system : scene.Systems()) system->AfterDraw();
    window->Present();
    runtime.Service<Renderer>()->ReadPixels(1, 1);  // the rasteriser has finished the picture
    return counts;
  }
  int Fighters() const { return static_cast<int>(scenes.Active().FindComponents<game::CharacterControl>().size()); }
};

void Fight(benchmark::State& state, bool drawn) {
  const int fighters = static_cast<int>(state.range(0));
  std::unique_ptr<Game> game;
  int framesInRound = kMeasuredFrames;
  DrawCounts drawnCounts;
  for (auto _ : state) {
    if (framesInRound == kMeasuredFrames) {
      // A fresh fight every ten seconds, so knock-outs do not thin the crowd being measured.
      state.PauseTiming();
      game.reset();
      try {
        game = std::make_unique<Game>(fighters, drawn);
      } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        break;
      }
      framesInRound = 0;
      state.ResumeTiming();
    }
    game->Frames(1);
    if (drawn) drawnCounts = game->Draw();
    ++framesInRound;
  }
  state.counters["fighters"] = game ? game->Fighters() : 0;
  state.counters["objects"] = game ? static_cast<double>(game->scenes.Active().ObjectCount()) : 0;
  // Every run has every counter (the CSV output needs the same columns in each row).
  state.counters["draw_calls"] = drawnCounts.drawCalls;
  state.counters["triangles"] = static_cast<double>(drawnCounts.triangles);
}

void SimulationFight(benchmark::State& state) { Fight(state, false); }
void FrameWorkFight(benchmark::State& state) { Fight(state, true); }

}  // namespace

BENCHMARK(SimulationFight)->Arg(1)->Arg(9)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FrameWorkFight)->Arg(1)->Arg(9)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
