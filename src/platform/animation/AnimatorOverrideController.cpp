/*
 * Keeps one clip pointer per controller slot and resolves names through the controller's FindSlot,
 * so an unknown slot or a null controller reads as null and refuses a Set.
 */
#include "platform/animation/AnimatorOverrideController.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"

namespace engine {

namespace {
// The getters return references, so a miss needs a null that outlives the call.
const std::shared_ptr<const AnimationClip> kNone;
}

// Sized from the member because the parameter is already moved from; _controller must stay
// declared before _clips.
AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller)), _clips(_controller ? _controller->Slots().size() : 0) {}

bool AnimatorOverrideController::Set(std::string_view slot, std::shared_ptr<const AnimationClip> clip) {
  const int index = _controller ? _controller->FindSlot(slot) : -1;
  if (index < 0) return false;
  _clips[index] = std::move(clip);
  return true;
}

const std::shared_ptr<const AnimationClip>& AnimatorOverrideController::Get(std::string_view slot) const {
  const int index = _controller ? _controller->FindSlot(slot) : -1;
  return index < 0 ? kNone : _clips[index];
}

const std::shared_ptr<const AnimationClip>& AnimatorOverrideController::BySlotIndex(int slot) const {
  return slot >= 0 && slot < static_cast<int>(_clips.size()) ? _clips[slot] : kNone;
}

}  // namespace engine
