// The front end's budgets: the main menu built and through its first frame (it should be
// interactive within 400 ms of start), a purchase from the menu, and the street loaded behind
// the loading bar from Play to its first frame. Saves go to a scratch folder under TMPDIR.
#include "config/Config.h"
#include "config/DataFunctions.h"
#include "controllers/PlayerControl.h"
#include "frontend/MenuManager.h"
#include "platform/app/App.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scratch store bound for the bench's lifetime; first member, so it outlives the scenes.
struct ScratchStore {
  fs::path dir;
  std::unique_ptr<EncryptedStore> store;
  ScratchStore() {
    std::string pattern = (fs::temp_directory_path() / "citrus-menu-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) dir = pattern;
    store = std::make_unique<EncryptedStore>(dir / "save.dat", dir / "save.key");
    game::DataFunctions::Bind(store.get());
  }
  ~ScratchStore() {
    game::DataFunctions::Bind(nullptr);
    store.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

struct FrontEnd {
  ScratchStore save;
  Runtime runtime;
  Resources resources{CITRUS_CONTENT_DIR};
  AnimationAssets assets{resources};
  AudioMixer mixer{MixerSettings{MixerMode::Captured, 48000}};
  AudioClipCache clips{CITRUS_CONTENT_DIR, 48000};
  VirtualControls controls;
  UiActions actions;
  UiInput input;
  Application application;
  SceneManager scenes{runtime, resources};

  FrontEnd() {
    application.SetHeadless(true);
    runtime.Provide(&resources);
    runtime.Provide<AnimationAssets>(&assets);
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    runtime.Provide(&actions);
    runtime.Provide(&input);
    runtime.Provide(&application);
    runtime.Provide(&scenes);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    scenes.SetSceneSetup(engine::PrepareGameScene);
    Log::SetLevel("warn");
  }
};

// Blocking load of the menu (the first start loads it behind the splash) and its first frame.
void BM_MenuToFirstFrame(benchmark::State& state) {
  FrontEnd app;
  for (auto _ : state) {
    app.scenes.LoadScene("Menu");
    app.scenes.RunFrame(1.0 / 60);
  }
}
BENCHMARK(BM_MenuToFirstFrame)->Unit(benchmark::kMillisecond);

// One upgrade bought and given back through the store: two committed saves and a refill.
void BM_MenuPurchase(benchmark::State& state) {
  FrontEnd app;
  app.scenes.LoadScene("Menu");
  auto* menu = app.scenes.Active().FindComponent<game::MenuManager>();
  for (auto _ : state) {
    menu->SetOrangeCount(menu->_playerControl->_weaponTecUpPrice);
    menu->UpgradeWeaponTecnique();
    state.PauseTiming();
    game::DataFunctions::DeleteAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MenuPurchase)->Unit(benchmark::kMillisecond);

// Play pressed to the street's first frame: fade, delay, the loading bar's background load.
void BM_PlayToStreet(benchmark::State& state) {
  FrontEnd app;
  for (auto _ : state) {
    state.PauseTiming();
    app.scenes.LoadScene("Menu");
    app.scenes.RunFrame(1.0 / 60);
    auto* menu = app.scenes.Active().FindComponent<game::MenuManager>();
    state.ResumeTiming();
    menu->PlayGame();
    int frames = 0;
    while (app.scenes.Active().Name() != "Level" && frames++ < 600) app.scenes.RunFrame(1.0 / 60);
    app.scenes.RunFrame(1.0 / 60);
    state.counters["frames"] = frames;
  }
}
BENCHMARK(BM_PlayToStreet)->Unit(benchmark::kMillisecond);

}  // namespace
