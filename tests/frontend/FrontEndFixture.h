// The front end as the app runs it: every service the scenes reach, a scratch save, and the
// scene manager building scenes from the game's content. Helpers find widgets by scene path
// and press buttons the way a click does.
#pragma once

#include "frontend/GlobalVariables.h"
#include "platform/app/App.h"
#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualControls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Resources.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UiInput.h"

#include "support/ScratchProgress.h"

#include <gtest/gtest.h>

#include <string>

namespace citrus_test {

struct FrontEnd : ::testing::Test {
  ScratchProgress progress;  // first: the scenes are torn down while it is still bound
  engine::Runtime runtime;
  engine::Resources resources{CITRUS_CONTENT_DIR};
  engine::AnimationAssets assets{resources};
  engine::AudioMixer mixer{engine::MixerSettings{engine::MixerMode::Captured, 48000}};
  engine::AudioClipCache clips{CITRUS_CONTENT_DIR, 48000};
  engine::VirtualControls controls;
  engine::UiActions actions;
  engine::UiInput input;
  engine::Application application;
  engine::SceneManager scenes{runtime, resources};

  FrontEnd() {
    application.SetHeadless(true);
    runtime.Provide(&resources);
    runtime.Provide<engine::AnimationAssets>(&assets);
    runtime.Provide(&mixer);
    runtime.Provide(&clips);
    runtime.Provide(&controls);
    runtime.Provide(&actions);
    runtime.Provide(&input);
    runtime.Provide(&application);
    runtime.Provide(&scenes);
    runtime.BeforeFrame = [this] { controls.BeginFrame(); };
    scenes.SetSceneSetup(engine::PrepareGameScene);
    game::GlobalVariables::_player.clear();
    game::GlobalVariables::_level = 0;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scenes.RunFrame(1.0 / 60);
  }
  // Runs frames until `scene` is active (at most `limit`); false if it never came.
  bool RunUntilActive(const std::string& scene, int limit = 600) {
    for (int i = 0; i < limit && scenes.Active().Name() != scene; ++i) Frames(1);
    return scenes.Active().Name() == scene;
  }
  engine::Object* Find(const std::string& path) {
    const auto slash = path.find('/');
    engine::Object* root = scenes.Active().Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindChild(path.substr(slash + 1));
  }
  std::string TextAt(const std::string& path) {
    engine::Object* o = Find(path);
    engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
  }
  bool Shown(const std::string& path) {
    engine::Object* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  // A click as the pointer or Submit makes it: only a shown, interactable button takes it.
  bool Press(const std::string& path) {
    engine::Object* o = Find(path);
    engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (!button || !o->ActiveInHierarchy() || !button->Interactable()) return false;
    button->Click();
    return true;
  }
};

}  // namespace citrus_test
