// AnimatorOverrideController: one animator's clips for the placeholder slots of a shared
// controller ("Idle", "Attack", ...). One controller serves every fighter; each animator has its
// own override set on top of it, so fighters play different clips in the same states.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;

class AnimatorOverrideController {
public:
  explicit AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller);

  const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

  // Puts a clip in the slot (null clears the override). Returns false, and changes nothing,
  // when the controller has no such slot.
  bool Set(std::string_view slot, std::shared_ptr<const AnimationClip> clip);
  // The override of the slot, or null.
  const std::shared_ptr<const AnimationClip>& Get(std::string_view slot) const;
  const std::shared_ptr<const AnimationClip>& BySlotIndex(int slot) const;
  void SetBySlotIndex(int slot, std::shared_ptr<const AnimationClip> clip) { _clips[slot] = std::move(clip); }

private:
  std::shared_ptr<const AnimatorController> _controller;
  std::vector<std::shared_ptr<const AnimationClip>> _clips;  // by slot index of the controller
};

}  // namespace engine
