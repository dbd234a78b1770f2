// AnimatorSystem: the scene's animation phase. After the frame's timed calls and routines it
// advances every live Animator, in the order they were switched on, by the frame's game time.
#pragma once

#include "platform/core/Scene.h"

#include <memory>
#include <vector>

namespace engine {

class AnimationAssets;
class Animator;

class AnimatorSystem : public SceneSystem {
public:
  explicit AnimatorSystem(Scene& scene) : _scene(scene) {}
  ~AnimatorSystem() override;

  // The scene's system, created on first use.
  static AnimatorSystem& Of(Scene& scene);

  void AfterUpdate(float deltaTime) override;

  // Where animators load controllers and clips: the AnimationAssets service when the app
  // provides one, otherwise a cache of this system's own over the Resources service; null when
  // neither is there.
  AnimationAssets* Assets();

  // Engine side: animators join while switched on (from OnEnable/OnDisable).
  void Add(Animator& animator);
  void Remove(Animator& animator);
  int Count() const;

private:
  Scene& _scene;
  std::vector<Animator*> _animators;  // live ones; null where one left during a step
  bool _stepping = false;
  std::unique_ptr<AnimationAssets> _ownAssets;
};

}  // namespace engine
