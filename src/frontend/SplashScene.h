// SplashScene: the first scene of the game. It writes the first-start settings, fixes the frame
// rate and loads the main menu in the background behind the splash animation; the menu comes
// in only once both the load and the animation's closing part are done.
#pragma once

#include "platform/core/Component.h"
#include "platform/time/Routine.h"

#include <memory>
#include <string>

namespace engine {
class AsyncSceneLoad;
}

namespace game {

class SplashAnimation;

class SplashScene : public engine::Component {
public:
  COMPONENT_TYPE(SplashScene)

  static constexpr const char* kMenuScene = "Menu";

  // Before the first frame: sound, music and haptics on where the store has no value yet, the
  // splash animation taken from this object, 60 frames per second for the whole game.
  void OnCreate() override;

  // The animation's load event: starts LoadAsync("Menu") (once; a second call is ignored).
  void CallLoadScene();
  // Loads `sceneName` with its activation held, checking its progress every frame; once it is
  // loaded and waiting (0.9) the animation gets the trigger "Out".
  engine::Routine LoadAsync(std::string sceneName);
  // The end of the closing animation: lets the held load replace the splash. Before the load
  // has begun it does nothing.
  void GoToScene();

  engine::Ref<SplashAnimation> _animator;         // the splash animation on this object
  std::shared_ptr<engine::AsyncSceneLoad> asy;     // the pending load of the menu; empty until begun
};

}  // namespace game
