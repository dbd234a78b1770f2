/*
 * Keeps one set of game services alive for the whole process and runs untrusted JSON text through
 * them. The constructor registers the services with a shared runtime, which later calls reuse.
 * Each play method parses its text, stores it in the shared resources under a fixed path, then
 * builds a scene that reads it and steps a few frames. Text that the parser refuses with a
 * runtime_error ends the call before a scene exists.
 */
#include "fuzz/FuzzWorld.h"

#include "config/DataFunctions.h"
#include "platform/app/App.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/JsonDocument.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Canvas.h"

#include <cstdlib>
#include <stdexcept>

#include <unistd.h>

namespace citrus_fuzz {

namespace {

// At 1/60 s a frame, three frames simulate 0.05 s for each input.
constexpr int kFrames = 3;

std::filesystem::path MakeScratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "citrus-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::filesystem::path ContentRoot() {
  // A variable that is set but empty counts as unset and falls back to the compiled-in folder.
  if (const char* dir = std::getenv("CITRUS_CONTENT_DIR"); dir && *dir) return dir;
  return CITRUS_CONTENT_DIR;
}

void SetUpScene(engine::Scene& scene) { engine::PrepareGameScene(scene); }

}  // namespace

FuzzWorld& FuzzWorld::Get() {
  // Built on the first call and destroyed at normal exit, which is when the scratch folder is
  // removed.
  static FuzzWorld world;
  return world;
}

// _scratch is the first member declared, so the comma expression sets the log level before any
// service is constructed.
FuzzWorld::FuzzWorld()
    : _scratch((engine::Log::SetLevel(std::getenv("CITRUS_FUZZ_LOG") ? "debug" : "off"), MakeScratch())),
      _resources(ContentRoot()),
      _animationAssets(_resources),
      _mixer(engine::MixerSettings{engine::MixerMode::Captured}),
      _clips(ContentRoot().string(), _mixer.SampleRate()) {
  _application.SetHeadless(true);
  _preferences = std::make_unique<engine::PlainPreferences>(_scratch / "prefs.json");
  _store = std::make_unique<engine::EncryptedStore>(_scratch / "save.dat", _scratch / "save.key");
  _runtime.Provide(&_application);
  _runtime.Provide(_preferences.get());
  _runtime.Provide(_store.get());
  _runtime.Provide(&_resources);
  _runtime.Provide(&_animationAssets);
  _runtime.Provide(&_mixer);
  _runtime.Provide(&_clips);
  _runtime.Provide(&_controls);
  _runtime.Provide(&_uiInput);
  _runtime.Provide(&_uiActions);
  game::DataFunctions::Bind(_runtime);
}

FuzzWorld::~FuzzWorld() {
  // Unbinds before the members, _runtime among them, are destroyed.
  game::DataFunctions::Bind(nullptr);
  std::error_code ignored;
  // The error_code overload reports failure without throwing, as a destructor must not throw.
  std::filesystem::remove_all(_scratch, ignored);
}

void FuzzWorld::PlayScene(std::string_view text) {
  try {
    _resources.Put("scenes/Fuzz", engine::JsonDocument::Parse(text, "scenes/Fuzz.json"));
  } catch (const std::runtime_error&) {
    return;
  }
  engine::SceneManager scenes(_runtime, _resources);
  _runtime.Provide(&scenes);
  scenes.SetSceneSetup(SetUpScene);
  if (scenes.LoadScene("Fuzz"))
    for (int i = 0; i < kFrames; ++i) scenes.RunFrame(1.0 / 60);
  // The manager is a local, so its pointer is withdrawn from the longer-lived runtime before it
  // goes out of scope.
  _runtime.Provide<engine::SceneManager>(nullptr);
}

void FuzzWorld::PlayLevel(std::string_view text) {
  try {
    _resources.Put("Levels/Level1", engine::JsonDocument::Parse(text, "Levels/Level1.json"));
  } catch (const std::runtime_error&) {
    return;
  }
  engine::SceneManager scenes(_runtime, _resources);
  _runtime.Provide(&scenes);
  scenes.SetSceneSetup(SetUpScene);
  // Loads the real scene; the input reaches it only through the Levels/Level1 resource stored
  // above.
  if (scenes.LoadScene("Level"))
    for (int i = 0; i < kFrames; ++i) scenes.RunFrame(1.0 / 60);
  _runtime.Provide<engine::SceneManager>(nullptr);
}

void FuzzWorld::PlayTemplate(std::string_view text, bool underCanvas) {
  try {
    _resources.Put("fuzz/Template", engine::JsonDocument::Parse(text, "fuzz/Template.json"));
  } catch (const std::runtime_error&) {
    return;
  }
  engine::Scene scene(_runtime, "Fuzz");
  SetUpScene(scene);
  engine::Object* parent = nullptr;
  if (underCanvas) {
    parent = scene.CreateObject("Canvas");
    parent->AddComponent<engine::Canvas>();
  }
  // With no SceneManager here, the runtime steps the local scene directly.
  if (_resources.TryInstantiate(scene, "fuzz/Template", parent))
    for (int i = 0; i < kFrames; ++i) _runtime.Frame(scene, 1.0 / 60);
}

}  // namespace citrus_fuzz
