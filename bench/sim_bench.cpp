// The simulation of a fight, alone (no drawing): the game's street with its player and props,
// and enemies added until the fight has 1, 9, 20 or 50 fighters, all in the middle of the
// street so they close in and trade blows. The enemies are driven by a small stand-in for their
// AI (walk to the player, strike at intervals) through the fighter's own operations. Measures Runtime::Frame (physics, scripts, timed
// calls, routines, animators) per frame of 1/60 s; the cost must grow linearly with fighters.
//
//   build/<preset>/bench/sim_bench                      # the table
//   build/<preset>/bench/sim_bench --benchmark_format=csv > sim.csv
#include "controllers/EnemyControl.h"
#include "fighter/CharacterControl.h"
#include "platform/app/App.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace engine;

namespace {

constexpr int kProps = 10;           // crates standing in the fight
constexpr int kWarmUpFrames = 120;   // the fighters close in before anything is measured
constexpr int kMeasuredFrames = 600; // ten seconds of fight per round

// Walks its fighter to the player and strikes every so often, as the enemy AI will.
class BenchBrawler : public Component {
public:
  COMPONENT_TYPE(BenchBrawler)
  Ref<game::CharacterControl> _target;
  int _phase = 0;  // staggers the blows of the crowd

  void OnUpdate() override {
    auto* self = GetObject().GetComponent<game::CharacterControl>();
    game::CharacterControl* target = _target.Get();
    if (!self || !target) return;
    const Vec3 to = target->GetObject().Position() - GetObject().Position();
    const float reach = 1.0f;
    Vec3 axis(0);
    if (glm::length(Vec2(to.x, to.z)) > reach) axis = glm::normalize(Vec3(-to.x, 0, to.z));
    if (!self->CantRotate() && std::abs(to.z) > 0.1f) self->_direction = to.z > 0 ? 1 : -1;
    self->LookatDirection();
    self->WalkAnimation(std::abs(axis.z) + std::abs(axis.x));
    self->Movement(axis);
    const long long frame = GetTime().FrameCount() + _phase;
    if (glm::length(to) < reach * 1.6f && frame % 45 == 0 && !self->CantAttack())
      (frame / 45) % 2 ? self->PunchCombo() : self->KickCombo();
  }
};

constexpr float kEndlessHealth = 1e6f;  // nobody falls for good while being measured

// The services the app gives a level, headless.
struct Game {
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  AudioMixer mixer{MixerSettings{MixerMode::Captured}};
  AudioClipCache clips{CITRUS_CONTENT_DIR, mixer.SampleRate()};
  VirtualControls controls;
  SceneManager scenes{runtime, resources};

  explicit Game(int fighters) {
    Log::SetLevel("warn");
    runtime.Provide(&resources);
    runtime.Provide(&assets);
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    runtime.Provide(&scenes);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    scenes.SetSceneSetup(engine::PrepareGameScene);
    if (!scenes.LoadScene("Level")) throw std::runtime_error("the Level scene does not load");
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
    game::CharacterControl* player = nullptr;
    for (game::CharacterControl* f : scene.FindComponents<game::CharacterControl>())
      if (f->_playerControl) player = f;
    int phase = 0;
    for (game::CharacterControl* f : scene.FindComponents<game::CharacterControl>()) {
      f->_currentHealth = f->_maximumHealth = kEndlessHealth;
      if (f == player) continue;
      auto* brawler = f->GetObject().AddComponent<BenchBrawler>();
      brawler->_target = player;
      brawler->_phase = phase += 7;
    }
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
  int Fighters() const { return static_cast<int>(scenes.Active().FindComponents<game::CharacterControl>().size()); }
};

void SimulationFight(benchmark::State& state) {
  const int fighters = static_cast<int>(state.range(0));
  std::unique_ptr<Game> game;
  int framesInRound = kMeasuredFrames;
  for (auto _ : state) {
    if (framesInRound == kMeasuredFrames) {
      // A fresh fight every ten seconds, so knock-outs do not thin the crowd being measured.
      state.PauseTiming();
      game.reset();
      game = std::make_unique<Game>(fighters);
      framesInRound = 0;
      state.ResumeTiming();
    }
    game->Frames(1);
    ++framesInRound;
  }
  state.counters["fighters"] = game ? game->Fighters() : 0;
  state.counters["objects"] = game ? static_cast<double>(game->scenes.Active().ObjectCount()) : 0;
}

}  // namespace

BENCHMARK(SimulationFight)->Arg(1)->Arg(9)->Arg(20)->Arg(50)->Unit(benchmark::kMillisecond)->MinTime(2.0);
