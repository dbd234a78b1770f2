#include "platform/app/App.h"

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/ContentLocation.h"
#include "platform/app/GameWindow.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/prefs/SaveDump.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace engine {

namespace {

std::filesystem::path ContentRoot(const AppOptions& options) {
  ContentSearch search;
  search.explicitDir = options.contentDir;
  search.executableDir = ExecutableDir();
#ifdef CITRUS_INSTALLED_CONTENT
  search.installedRelative = CITRUS_INSTALLED_CONTENT;
#endif
#ifdef CITRUS_CONTENT_DIR
  search.buildTreeDir = CITRUS_CONTENT_DIR;
#else
  search.buildTreeDir = "content";
#endif
  return FindContentRoot(search);
}

struct ModeGuard {
  ModeGuard() { SDL_SetMainReady(); }
  ~ModeGuard() { SDL_Quit(); }
};

}  // namespace

int RunApp(int argc, char** argv, const GameHooks& hooks) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseAppOptions(args);
  if (parsed.exit) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const AppOptions& options = parsed.options;
  Log::SetLevel(options.logLevel);
  // The dump is the only thing on standard output; what the store reports goes beside it.
  if (options.printSave) Log::ToStandardError();
  ModeGuard sdl;

  try {
    DataPaths paths(options.dataDir);
    paths.CreateDirectories();
    Log::OpenFile(paths.StateDir());
    struct LogFileGuard {
      ~LogFileGuard() { Log::CloseFile(); }
    } logFile;
    Log::Info("citrus-brawl {} (commit {}, {}, {} build); log in {}", BuildInfo::Version(), BuildInfo::Commit(),
              BuildInfo::Compiler(), BuildInfo::BuildType(), (paths.StateDir() / Log::FileName).string());
    PlainPreferences preferences(paths);
    EncryptedStore store(paths);
    if (options.printSave) {
      std::fputs(DumpSavedData(store, preferences).c_str(), stdout);
      return 0;
    }

    Runtime runtime;
    if (options.seed) runtime.GetRandom().Seed(*options.seed);
    Application application;
    application.SetHeadless(options.headless);
    application.SetRunUntilEnd(options.untilEnd);
    application.SetTargetFrameRate(options.targetFrameRate);

    const std::filesystem::path contentRoot = ContentRoot(options);
    if (!std::filesystem::is_directory(contentRoot)) {
      std::fprintf(stderr, "citrus-brawl: the content folder %s does not exist (see --content-dir)\n", contentRoot.c_str());
      return 1;
    }
    Log::Info("content from {}", contentRoot.string());
    Resources resources(contentRoot);
    AnimationAssets animationAssets(resources);

    // Headless runs mix into nothing; a window gets the sound device (or the dummy driver).
    AudioMixer mixer(MixerSettings{options.headless ? MixerMode::Captured : MixerMode::Device});
    AudioClipCache clips(contentRoot, mixer.SampleRate());
    VirtualControls controls;
    UiInput uiInput;
    UiActions uiActions;

    // The screen: a window, or an offscreen one when a headless run wants a screenshot.
    std::unique_ptr<GameWindow> screen;
    if (!options.headless || !options.screenshotPath.empty()) screen = std::make_unique<GameWindow>(options, contentRoot, uiInput);

    runtime.Provide(&application);
    runtime.Provide(&preferences);
    runtime.Provide(&store);
    runtime.Provide(&resources);
    runtime.Provide(&animationAssets);
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    runtime.Provide(&uiInput);
    runtime.Provide(&uiActions);
    if (screen) screen->Provide(runtime);

    SceneManager scenes(runtime, resources);
    runtime.Provide(&scenes);
    if (hooks.onServicesReady) hooks.onServicesReady(runtime);
    // Runs however this scope is left, while every service still exists.
    struct Shutdown {
      const GameHooks& hooks;
      Runtime& runtime;
      ~Shutdown() {
        if (hooks.onShutdown) hooks.onShutdown(runtime);
      }
    } shutdown{hooks, runtime};
    // Physics steps before animation, as the frame order wants; both exist before any object.
    scenes.SetSceneSetup([](Scene& scene) {
      PhysicsWorld::Of(scene);
      AnimatorSystem::Of(scene);
    });
    const std::string firstScene = options.scene.empty() ? hooks.startScene : options.scene;
    if (!scenes.LoadScene(firstScene)) {
      std::fprintf(stderr, "citrus-brawl: could not load the scene \"%s\" (the log above says why)\n", firstScene.c_str());
      return 1;
    }
    // A later scene whose objects fail as it starts leads back to the game's first scene.
    scenes.SetFallbackScene(hooks.startScene);
    if (screen) screen->Attach(controls);
    runtime.BeforeFrame = [&] { controls.BeginFrame(); };

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    const double fixedFrameTime = options.frameTime > 0 ? options.frameTime : (options.headless ? 1.0 / 60 : 0);
    long long frame = 0;
    while (!application.QuitRequested() && (options.frames == 0 || frame < options.frames)) {
      const auto frameStart = Clock::now();
      if (screen && !screen->PumpEvents(scenes.Active(), controls)) application.Quit();
      const double measured = std::chrono::duration<double>(frameStart - last).count();
      last = frameStart;
      const double dt = fixedFrameTime > 0 ? fixedFrameTime : (frame == 0 ? 1.0 / 60 : measured);

      scenes.Update();
      runtime.Frame(scenes.Active(), dt);
      scenes.ApplyPendingSwitch();
      mixer.Advance(dt);
      ++frame;

      const bool lastFrame = application.QuitRequested() || (options.frames != 0 && frame >= options.frames);
      if (screen) {
        screen->Render(scenes.Active(), controls);
        if (lastFrame && !options.screenshotPath.empty()) screen->SaveScreenshot(options.screenshotPath);
        screen->Present();
        // Without vsync the loop keeps the target frame rate itself.
        if (!options.headless && !screen->Vsync() && options.frameTime == 0) {
          const auto budget = std::chrono::duration<double>(1.0 / application.TargetFrameRate());
          const auto spent = Clock::now() - frameStart;
          if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
      }
    }
    Scene& finalScene = scenes.Active();
    Log::Info("ran {} frames ({:.2f} s of game time) in scene \"{}\", {} objects", frame,
              runtime.GetTime().GameTime(), finalScene.Name(), finalScene.ObjectCount());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "citrus-brawl: %s\n", e.what());
    return 1;
  }
}

}  // namespace engine
