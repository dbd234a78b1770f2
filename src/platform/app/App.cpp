#include "platform/app/App.h"

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/AppOptions.h"
#include "platform/app/Application.h"
#include "platform/app/BindingsFile.h"
#include "platform/app/BuildInfo.h"
#include "platform/app/ContentLocation.h"
#include "platform/app/FramePacer.h"
#include "platform/app/FrameStats.h"
#include "platform/app/GameWindow.h"
#include "platform/app/Replay.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/ControllerMappings.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataPaths.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/prefs/SaveDump.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiScaling.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

namespace engine {

namespace {

// While it lives, the scene's systems show their objects as drawn (SceneSystem::BeforeDraw);
// every pose is back as the game left it when it goes, however the drawing ends.
class DrawnPoses {
public:
  DrawnPoses(Scene& scene, float stepFraction) : _scene(scene) {
    for (SceneSystem* system : _scene.Systems()) system->BeforeDraw(stepFraction);
  }
  ~DrawnPoses() {
    for (SceneSystem* system : _scene.Systems()) system->AfterDraw();
  }
  DrawnPoses(const DrawnPoses&) = delete;
  DrawnPoses& operator=(const DrawnPoses&) = delete;

private:
  Scene& _scene;
};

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

constexpr const char* kSavesOffNotice = "Progress will not be saved: the game's data folder cannot be written";

// The data folders are made when missing. Failing that, the game plays without saving; the
// reason is returned (empty when all is well).
std::string PrepareDataFolders(const DataPaths& paths) {
  try {
    paths.CreateDirectories();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

// A line across the top of the screen for a while, kept through scene switches.
void ShowNotice(Scene& scene, const std::string& message) {
  Object* notice = scene.CreateObject("Notice");
  notice->SetSurvivesSceneLoad(true);
  Scene::ConstructionScope building(scene);
  notice->AddComponent<Canvas>()->SetSortOrder(1000);
  notice->AddComponent<RectTransform>()->Set(Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, 0.5f), Vec2(0), Vec2(0));
  // Low on the screen, clear of the fight's display at the top, on a dark band so it reads.
  Object* band = scene.CreateObject("Band", notice);
  band->AddComponent<RectTransform>()->Set(Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 120), Vec2(0, 64));
  band->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.6f));
  Object* line = scene.CreateObject("Message", band);
  line->AddComponent<RectTransform>()->Set(Vec2(0, 0), Vec2(1, 1), Vec2(0.5f, 0.5f), Vec2(0), Vec2(-40, 0));
  Text* text = line->AddComponent<Text>();
  text->SetText(message);
  text->SetFontSize(34);
  text->SetColor(Color(1, 0.85f, 0.3f, 1));
  text->SetOutline(true);
  text->Invoke("hide", 12.0f, [held = Ref<Object>(notice)] {
    if (held) held->Destroy();
  });
}

struct ModeGuard {
  ModeGuard() { SDL_SetMainReady(); }
  ~ModeGuard() { SDL_Quit(); }
};

constexpr const char* kBenchmarkReplay = "replays/Benchmark.json";
constexpr int kReplayParted = 3;  // exit code: the replay no longer plays on this build

// A replay plays against a throw-away copy of the progress it was recorded with, so it is
// repeatable and never touches the player's saves.
struct ScratchDataDir {
  std::filesystem::path path;
  ScratchDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "citrus-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder for the replay's progress");
    path = pattern;
  }
  ~ScratchDataDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The game's options that shape a run, as a replay keeps them (the report's path is not one).
std::map<std::string, std::string> RunOptionsOf(const GameOptions& game) {
  std::map<std::string, std::string> kept;
  if (game.level != 0) kept["level"] = std::to_string(game.level);
  if (!game.difficulty.empty()) kept["difficulty"] = game.difficulty;
  if (!game.fighter.empty()) kept["fighter"] = game.fighter;
  if (game.bot) kept.emplace("bot", std::string(1, '1'));
  return kept;
}

// Puts a replay's run options in place of the command line's; what it does not name is unset.
void ApplyRunOptions(const std::map<std::string, std::string>& kept, GameOptions& game) {
  const std::string reportPath = game.reportPath;
  game = GameOptions{};
  game.reportPath = reportPath;
  if (auto it = kept.find("level"); it != kept.end()) game.level = std::atoi(it->second.c_str());
  if (auto it = kept.find("difficulty"); it != kept.end()) game.difficulty = it->second;
  if (auto it = kept.find("fighter"); it != kept.end()) game.fighter = it->second;
  game.bot = kept.count("bot") > 0;
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

double MsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

void PrepareGameScene(Scene& scene) {
  PhysicsWorld::Of(scene);
  AnimatorSystem::Of(scene);
}

int RunApp(int argc, char** argv, const GameHooks& hooks) {
  // Past a file-size limit a write fails with EFBIG, reported like any other write error,
  // instead of the signal ending the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseAppOptions(args);
  if (parsed.exit) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  AppOptions options = parsed.options;
  Log::SetLevel(options.logLevel);
  // The dump is the only thing on standard output; what the store reports goes beside it.
  if (options.printSave) Log::ToStandardError();
  ModeGuard sdl;

  try {
    const std::filesystem::path contentRoot = ContentRoot(options);
    if (!std::filesystem::is_directory(contentRoot)) {
      std::fprintf(stderr, "citrus-brawl: the content folder %s does not exist (see --content-dir)\n", contentRoot.c_str());
      return 1;
    }
    // A replay fixes what the run starts from; the benchmark is a replay in a plain window.
    if (options.benchmark) {
      options.replayPath = (contentRoot / kBenchmarkReplay).string();
      options.vsync = false;
      options.fullscreen = false;
    }
    std::optional<Replay> replay;
    std::unique_ptr<ScratchDataDir> scratch;
    if (!options.replayPath.empty()) {
      try {
        replay = Replay::Load(options.replayPath);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "citrus-brawl: %s\n", e.what());
        return 2;
      }
      options.seed = replay->_seed;
      options.scene = replay->_scene;
      ApplyRunOptions(replay->_options, options.game);
      options.width = replay->_width;
      options.height = replay->_height;
      scratch = std::make_unique<ScratchDataDir>();
      options.dataDir = scratch->path.string();
      if (!replay->_checked)
        Log::Warn("replay {} carries no state checksums: it is played without checking that it plays as recorded",
                  options.replayPath);
      else if (!options.recordPath.empty())
        Log::Info("recording replay {} again as {} on this build", options.replayPath, options.recordPath);
      else if (replay->_build != BuildFingerprint() || replay->_content != ContentFingerprint(contentRoot))
        Log::Warn("replay {} was recorded by build {} on content {}; this is build {} on content {}: checking every frame",
                  options.replayPath, replay->_build, replay->_content, BuildFingerprint(), ContentFingerprint(contentRoot));
    }

    DataPaths paths(options.dataDir);
    std::string savesOff = PrepareDataFolders(paths);
    Log::OpenFile(paths.StateDir());
    struct LogFileGuard {
      ~LogFileGuard() { Log::CloseFile(); }
    } logFile;
    Log::Info("citrus-brawl {} (commit {}, {}, {} build); log in {}", BuildInfo::Version(), BuildInfo::Commit(),
              BuildInfo::Compiler(), BuildInfo::BuildType(), (paths.StateDir() / Log::FileName).string());
    PlainPreferences preferences(paths.DataDir() / "prefs.json");
    EncryptedStore store(paths.DataDir() / "save.dat", paths.ConfigDir() / "save.key");
    // One unusable file or folder stops all saving, so that what is saved stays consistent.
    for (const std::string* why : {&store.SavesOff(), &preferences.SavesOff()})
      if (savesOff.empty()) savesOff = *why;
    if (!savesOff.empty()) {
      store.TurnSavesOff(savesOff);
      preferences.TurnSavesOff(savesOff);
      Log::Warn("{}: {}", kSavesOffNotice, savesOff);
    }
    if (options.printSave) {
      std::fputs(DumpSavedData(store, preferences).c_str(), stdout);
      return 0;
    }
    if (replay)
      for (const auto& [key, value] : replay->_progress)
        std::visit([&, &k = key](auto v) {
          if constexpr (std::is_same_v<decltype(v), float>) store.SetFloat(k, v); else store.SetInt(k, v);
        }, value);

    Runtime runtime;
    if (options.seed) runtime.GetRandom().Seed(*options.seed);
    Application application;
    application.SetHeadless(options.headless);
    application.SetRunUntilEnd(options.untilEnd);
    application.SetTargetFrameRate(options.targetFrameRate);
    application.SetStartSettingsPage(options.settingsPage);

    Log::Info("content from {}", contentRoot.string());
    Resources resources(contentRoot);
    AnimationAssets animationAssets(resources);

    // Headless runs mix into nothing; a window gets the sound device (or the dummy driver).
    AudioMixer mixer(MixerSettings{options.headless ? MixerMode::Captured : MixerMode::Device});
    // Without a device nothing is ever mixed (Advance only counts frames): sounds need only
    // their lengths, so effects are measured rather than decoded while the scene loads.
    AudioClipCache clips(contentRoot, mixer.SampleRate(), AudioClipCache::kStreamFromSeconds,
                         mixer.HasDevice() ? ClipContent::Samples : ClipContent::LengthOnly);
    VirtualControls controls;
    if (options.showOnScreenControls) controls.SetOnScreenControlsMode(OnScreenControlsMode::Shown);
    BindingsFile bindings(paths.ConfigDir() / BindingsFile::FileName);
    controls.SetBindings(bindings.Load());
    UiInput uiInput;
    UiActions uiActions;
    UiScaling uiScaling;

    // The screen: a window, or an offscreen one when a headless run wants a screenshot.
    std::unique_ptr<GameWindow> screen;
    if (!options.headless || !options.screenshotPath.empty()) {
      screen = std::make_unique<GameWindow>(options, contentRoot, uiInput);
      // The shipped pad mappings, then the player's own, which win.
      AddControllerMappings(contentRoot / "controllers" / "gamecontrollerdb.txt");
      AddControllerMappings(paths.ConfigDir() / "gamecontrollerdb.txt");
    }

    runtime.Provide(&application);
    runtime.Provide(&preferences);
    runtime.Provide(&store);
    runtime.Provide(&resources);
    runtime.Provide(&animationAssets);
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    runtime.Provide(&bindings);
    runtime.Provide(&uiInput);
    runtime.Provide(&uiActions);
    GameOptions gameOptions = options.game;
    gameOptions.seed = options.seed.value_or(Random::kDefaultSeed);
    runtime.Provide(&gameOptions);
    runtime.Provide(&uiScaling);
    if (screen) screen->Provide(runtime);
    application.SetPlayersOwnRun(screen && !options.headless && options.frames == 0 && !replay &&
                                 options.recordPath.empty() && !options.benchmark);
    application.SetForcesSponsorBreaks(options.sponsorBreaks);

    SceneManager scenes(runtime, resources);
    runtime.Provide(&scenes);
    const std::string firstScene = !options.scene.empty()                                   ? options.scene
                                   : options.game.level != 0 && !hooks.levelScene.empty() ? hooks.levelScene
                                                                                           : hooks.startScene;
    if (hooks.onServicesReady)
      if (const std::string refusal = hooks.onServicesReady(runtime, firstScene); !refusal.empty()) {
        std::fprintf(stderr, "citrus-brawl: %s\n", refusal.c_str());
        if (hooks.onShutdown) hooks.onShutdown(runtime);
        return 2;
      }
    // Runs however this scope is left, while every service still exists.
    struct Shutdown {
      const GameHooks& hooks;
      Runtime& runtime;
      ~Shutdown() {
        if (hooks.onShutdown) hooks.onShutdown(runtime);
      }
    } shutdown{hooks, runtime};
    scenes.SetSceneSetup(PrepareGameScene);
    if (!scenes.LoadScene(firstScene)) {
      std::fprintf(stderr, "citrus-brawl: could not load the scene \"%s\" (the log above says why)\n", firstScene.c_str());
      return 1;
    }
    // A later scene whose objects fail as it starts leads back to the game's first scene.
    scenes.SetFallbackScene(hooks.startScene);
    if (!savesOff.empty() && screen) ShowNotice(scenes.Active(), kSavesOffNotice);
    if (screen) screen->Attach(controls);

    // What the run starts from, for a recording; the frames follow as they are played.
    std::optional<Replay> recording;
    if (!options.recordPath.empty()) {
      recording.emplace();
      recording->_build = BuildFingerprint();
      recording->_content = ContentFingerprint(contentRoot);
      recording->_seed = options.seed.value_or(Random::kDefaultSeed);
      recording->_scene = firstScene;
      recording->_width = options.width;
      recording->_height = options.height;
      recording->_progress = store.Values();
      recording->_options = RunOptionsOf(options.game);
      if (replay) {
        recording->_options = replay->_options;
        recording->_progress = replay->_progress;
      }
    }

    long long frame = 0;
    runtime.BeforeFrame = [&] {
      controls.BeginFrame();
      if (replay) controls.OverrideFrame(replay->_frames[static_cast<std::size_t>(frame)]._controls);
    };

    using Clock = std::chrono::steady_clock;
    FrameStats stats;
    runtime.Provide(&stats);
    FramePacer pacer;
    auto last = Clock::now();
    const double fixedFrameTime = options.frameTime > 0 ? options.frameTime : (options.headless ? 1.0 / 60 : 0);
    const long long frameLimit = replay ? static_cast<long long>(replay->_frames.size()) : options.frames;
    // Unpaced: headless runs, fixed frame times and the benchmark run as fast as they can.
    const bool paced = screen && !options.headless && options.frameTime == 0 && !options.benchmark;
    // Only the game's own start (the splash) waits for the game to say it is playable.
    const bool waitForGame = application.WaitsToBePlayable() && firstScene == hooks.startScene;
    // A player's own run: a window, no frame count, nothing recorded, replayed or measured.
    const bool interactive = application.IsPlayersOwnRun();
    std::optional<FrameSample> pending;  // the last frame, finished when the next one starts
    int exitCode = 0;
    bool parted = false;  // the replay's checksums stopped matching
    while (!application.QuitRequested() && (frameLimit == 0 || frame < frameLimit)) {
      const auto frameStart = Clock::now();
      if (pending) {
        pending->frameMs = MsBetween(last, frameStart);
        stats.Add(*pending);
      }
      if (screen && !screen->PumpEvents(scenes.Active(), controls)) application.Quit();
      // Only a player's own run hears of the focus: a recorded, replayed, benchmark or counted run
      // (tests share one display, where windows take the focus from each other) must play the same.
      if (screen && interactive) application.SetFocused(screen->HasFocus());
      const double measured = std::chrono::duration<double>(frameStart - last).count();
      last = frameStart;
      const double dt = replay ? replay->_frames[static_cast<std::size_t>(frame)]._dt
                               : (fixedFrameTime > 0 ? fixedFrameTime : (frame == 0 ? 1.0 / 60 : measured));

      scenes.Update();
      const auto simStart = Clock::now();
      runtime.Frame(scenes.Active(), dt);
      const auto simEnd = Clock::now();
      scenes.ApplyPendingSwitch();
      if (recording || replay) {
        const std::uint32_t checksum = StateChecksum(scenes.Active(), runtime);
        if (recording) recording->_frames.push_back({dt, controls.CurrentFrame(), checksum, application.HasFocus()});
        const bool checking = replay && replay->_checked && !recording && !parted;
        // An older recording is checked with the checksum it was written with.
        if (checking && (replay->_format == Replay::kFormat ? checksum : StateChecksum(scenes.Active(), runtime, replay->_format)) !=
                            replay->_frames[static_cast<std::size_t>(frame)]._checksum) {
          parted = true;
          Log::Error("replay {} no longer matches this build: the game's state parts from the recording in frame {} "
                     "(recorded by build {}, this is {})",
                     options.replayPath, frame, replay->_build, BuildFingerprint());
          if (options.benchmark) {
            // The figures are still those of a fight, only not the recorded one: carry on, say so.
            Log::Error("the benchmark goes on with a different fight; record it again with --replay {} --record FILE",
                       options.replayPath);
          } else {
            exitCode = kReplayParted;
            application.Quit();
          }
        }
      }
      mixer.Advance(dt);
      ++frame;

      FrameSample sample;
      sample.simMs = MsBetween(simStart, simEnd);
      const bool lastFrame = application.QuitRequested() || (frameLimit != 0 && frame >= frameLimit);
      if (screen) {
        const auto drawStart = Clock::now();
        DrawCounts counts;
        {
          // Bodies are drawn where they are at this frame's moment, between physics steps.
          const DrawnPoses drawn(scenes.Active(), runtime.GetTime().FixedStepFraction());
          counts = screen->Render(scenes.Active(), controls);
          if (lastFrame && !options.screenshotPath.empty() && !screen->SaveScreenshot(options.screenshotPath)) {
            std::fprintf(stderr, "citrus-brawl: the screenshot %s was not written (the log above says why)\n",
                         options.screenshotPath.c_str());
            exitCode = 1;
          }
        }
        screen->Present();
        sample.drawMs = MsBetween(drawStart, Clock::now());
        sample.drawCalls = counts.drawCalls;
        sample.triangles = counts.triangles;
      }
      stats.MarkFirstFrame();
      if (!stats.Playable() && (application.PlayableMarked() || (!waitForGame && !scenes.IsLoadPending()))) stats.MarkPlayable();
      pending = sample;
      if (screen && screen->OverlayShown() && frame % 10 == 1) screen->SetOverlayText(stats.OverlayText());
      // Without vsync the loop keeps the target frame rate itself.
      if (paced && !screen->Vsync()) pacer.Wait(application.TargetFrameRate());
    }
    if (pending) {
      pending->frameMs = MsBetween(last, Clock::now());
      stats.Add(*pending);
    }
    Scene& finalScene = scenes.Active();
    Log::Info("ran {} frames ({:.2f} s of game time) in scene \"{}\", {} objects", frame,
              runtime.GetTime().GameTime(), finalScene.Name(), finalScene.ObjectCount());
    if (recording) {
      recording->Save(options.recordPath);
      Log::Info("replay of {} frames written to {}", recording->_frames.size(), options.recordPath);
    }
    if (!options.statsPath.empty() && !WriteText(options.statsPath, stats.ToJson()))
      std::fprintf(stderr, "citrus-brawl: could not write the statistics to %s\n", options.statsPath.c_str());
    if (options.benchmark) std::fputs(stats.ToJson().c_str(), stdout);
    if (exitCode == kReplayParted)
      std::fprintf(stderr, "citrus-brawl: the replay %s no longer matches this build (see the log)\n", options.replayPath.c_str());
    if (hooks.onRunEnd) {
      const RunSummary summary{frame, runtime.GetTime().GameTime(), options.seed.value_or(Random::kDefaultSeed)};
      if (const int gameCode = hooks.onRunEnd(runtime, summary); gameCode != 0 && exitCode == 0) exitCode = gameCode;
    }
    if (exitCode == 0) exitCode = application.ExitCode();
    return exitCode;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "citrus-brawl: %s\n", e.what());
    return 1;
  }
}

}  // namespace engine
