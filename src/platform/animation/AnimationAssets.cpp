/*
 * Loads animation clips and animator controllers on first request and hands out shared, read-only
 * copies from two caches keyed by resource path. Clip and Controller throw on failure; the Find
 * versions call them and turn the exception into a warning and null. Loading a controller may fill
 * the clip cache too, since it gets its clips through Clip.
 */
#include "platform/animation/AnimationAssets.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <stdexcept>

namespace engine {

namespace {
// "anims/hero/Walk" gives "Walk"; a path without a slash comes back whole.
std::string LastStep(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationAssets::Clip(const std::string& resourcePath) {
  // The cache is looked at before _resources, so added entries work without a resource store.
  if (auto it = _clips.find(resourcePath); it != _clips.end()) return it->second;
  if (!_resources) throw std::runtime_error(Resources::FileName(resourcePath) + ": no such animation clip");
  auto json = _resources->Load(resourcePath);
  std::shared_ptr<const AnimationClip> clip = AnimationClip::FromJson(*json, Resources::FileName(resourcePath), LastStep(resourcePath));
  // Reached only when parsing succeeded: a failed load leaves no entry, and the next call tries
  // again.
  _clips.emplace(resourcePath, clip);
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationAssets::Controller(const std::string& resourcePath) {
  if (auto it = _controllers.find(resourcePath); it != _controllers.end()) return it->second;
  if (!_resources) throw std::runtime_error(Resources::FileName(resourcePath) + ": no such animator controller");
  auto json = _resources->Load(resourcePath);
  std::shared_ptr<const AnimatorController> controller = AnimatorController::FromJson(
      *json, Resources::FileName(resourcePath), [this](const std::string& path) { return Clip(path); });
  _controllers.emplace(resourcePath, controller);
  return controller;
}

std::shared_ptr<const AnimationClip> AnimationAssets::FindClip(const std::string& resourcePath) {
  try {
    return Clip(resourcePath);
  } catch (const std::exception& e) {
    Log::WarnOnce("animation clip " + resourcePath, e.what());
    return nullptr;
  }
}

std::shared_ptr<const AnimatorController> AnimationAssets::FindController(const std::string& resourcePath) {
  try {
    return Controller(resourcePath);
  } catch (const std::exception& e) {
    Log::WarnOnce("animator controller " + resourcePath, e.what());
    return nullptr;
  }
}

// Replaces an entry already under this path; holders of the old clip keep it.
void AnimationAssets::Add(const std::string& resourcePath, std::shared_ptr<const AnimationClip> clip) {
  _clips[resourcePath] = std::move(clip);
}

void AnimationAssets::Add(const std::string& resourcePath, std::shared_ptr<const AnimatorController> controller) {
  _controllers[resourcePath] = std::move(controller);
}

// Drops only the cache's own references, so clips and controllers still held elsewhere live on.
void AnimationAssets::Clear() {
  _clips.clear();
  _controllers.clear();
}

}  // namespace engine
