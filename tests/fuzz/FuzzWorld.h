// FuzzWorld: the services the app gives the game, made once per fuzzing process, so that
// content targets build their input exactly as the game would: real components, the real
// content folder for everything the input refers to, headless audio and saves in a scratch
// folder. Logging is off (a fuzzer makes millions of refused files) unless CITRUS_FUZZ_LOG is
// set, which shows what a target does with one input.
#pragma once

#include "platform/animation/AnimationAssets.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/prefs/EncryptedStore.h"
#include "platform/prefs/PlainPreferences.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"

#include <filesystem>
#include <memory>
#include <string>

namespace citrus_fuzz {

class FuzzWorld {
public:
  static FuzzWorld& Get();
  ~FuzzWorld();

  engine::Runtime& GetRuntime() { return _runtime; }
  engine::Resources& GetResources() { return _resources; }
  engine::AnimationAssets& GetAnimationAssets() { return _animationAssets; }
  // A folder of this process's own for files a target must write.
  const std::filesystem::path& ScratchDir() const { return _scratch; }

  // Builds the scene file `text` (as "scenes/Fuzz") the way the game loads a scene, runs a
  // few frames of it and tears it down.
  void PlayScene(std::string_view text);
  // Builds the template `text` (as "fuzz/Template") into a scene, runs a few frames and tears
  // it down; `underCanvas` places it inside a user-interface canvas, as UI content is.
  void PlayTemplate(std::string_view text, bool underCanvas);
  // Plays the game's real "Level" scene with `text` as the design of level 1
  // ("Levels/Level1"): the level manager loads it, checks it and starts its first wave.
  void PlayLevel(std::string_view text);

private:
  FuzzWorld();

  std::filesystem::path _scratch;
  engine::Runtime _runtime;
  engine::Application _application;
  engine::Resources _resources;
  engine::AnimationAssets _animationAssets;
  engine::AudioMixer _mixer;
  engine::AudioClipCache _clips;
  engine::VirtualControls _controls;
  engine::UiInput _uiInput;
  engine::UiActions _uiActions;
  std::unique_ptr<engine::PlainPreferences> _preferences;
  std::unique_ptr<engine::EncryptedStore> _store;
};

}  // namespace citrus_fuzz
