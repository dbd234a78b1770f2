// Channel building shared by the sound and music players: channels made from a template and
// placed on the main camera, and clip lookup by resource path.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace game {

// A channel object built from the template at `templatePath` (a fresh AudioSource when the path
// is empty or the template has none), a child of the main camera at local (0, 0, 0) — of
// `owner`'s object when the scene has no camera tagged "MainCamera".
engine::AudioSource* MakeChannel(engine::Component& owner, const std::string& templatePath, const std::string& name);

// The clip at a resource path under sounds/ through the app's clip cache; null (logged once)
// when there is no cache or no such clip.
std::shared_ptr<const engine::AudioClip> FindClip(const engine::Component& owner, const std::string& path);

}  // namespace game
