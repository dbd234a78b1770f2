/*
 * Builds audio channels and looks up clips for the sound and music players. A channel comes from a
 * template if possible and otherwise starts as a bare object; either way the caller gets an audio
 * source on it. Both functions reach their services through the owner's runtime and cope when one
 * is absent.
 */
#include "audio/SoundChannels.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace game {

using namespace engine;

AudioSource* MakeChannel(Component& owner, const std::string& templatePath, const std::string& name) {
  Scene& scene = owner.GetScene();
  Object* camera = scene.FindWithTag("MainCamera");
  Object* parent = camera ? camera : &owner.GetObject();
  Object* channel = nullptr;
  if (!templatePath.empty()) {
    if (auto* resources = owner.GetRuntime().Service<Resources>()) channel = resources->TryInstantiate(scene, templatePath, parent);
  }
  // Reached with an empty path, no resource service, or a template that gave no object.
  if (!channel) channel = scene.CreateObject(name, parent);
  channel->SetName(name);
  // Overrides any offset from the template, so the channel sits exactly on its parent.
  channel->SetLocalPosition(Vec3(0));
  auto* source = channel->GetComponent<AudioSource>();
  return source ? source : channel->AddComponent<AudioSource>();
}

std::shared_ptr<const AudioClip> FindClip(const Component& owner, const std::string& path) {
  auto* clips = owner.GetRuntime().Service<AudioClipCache>();
  if (!clips) {
    Log::WarnOnce("no-clip-cache", "sound: no clip cache, nothing can play");
    return nullptr;
  }
  return clips->Find(path);
}

}  // namespace game
