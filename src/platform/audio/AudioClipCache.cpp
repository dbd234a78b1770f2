// AudioClipCache: resolving resource paths to sound files and keeping the decoded clips.
#include "platform/audio/AudioClipCache.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

// Resource paths are relative and stay inside the sounds folder.
bool IsSafeResourcePath(const std::string& resourcePath) {
  // Load appends this path to the content root, and appending one that starts with '/' would
  // discard the folders before it.
  if (resourcePath.empty() || resourcePath.front() == '/' || resourcePath.find('\\') != std::string::npos) return false;
  // Whole components are compared, so "sfx/../Pick" is refused while "sfx/a..b" passes.
  for (const auto& part : std::filesystem::path(resourcePath))
    if (part == ".." || part == ".") return false;
  return true;
}

}  // namespace

AudioClipCache::AudioClipCache(std::string contentRoot, int sampleRate, double streamFromSeconds, ClipContent content)
    : _contentRoot(std::move(contentRoot)), _sampleRate(sampleRate), _streamFromSeconds(streamFromSeconds),
      _content(content) {}

std::shared_ptr<const AudioClip> AudioClipCache::Load(const std::string& resourcePath) {
  // The key is the path exactly as given. A hit returns before the path check, so a clip stored by
  // Add needs no file.
  if (auto it = _clips.find(resourcePath); it != _clips.end()) return it->second;
  if (!IsSafeResourcePath(resourcePath))
    throw std::runtime_error("sound '" + resourcePath + "': not a resource path inside the sounds folder");
  const std::filesystem::path base = std::filesystem::path(_contentRoot) / "sounds" / resourcePath;
  for (const char* extension : {".wav", ".ogg"}) {
    std::filesystem::path file = base;
    // += joins plain text and keeps dots already in the name: "sfx/Pick.v2" becomes
    // "sfx/Pick.v2.wav".
    file += extension;
    std::error_code ec;
    // With the error code overload a failed lookup counts as no file instead of throwing, and the
    // next extension is tried.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    // A .wav that exists but fails to load throws from here, so the .ogg is not tried and nothing
    // is cached.
    auto clip = AudioClip::LoadFile(file.string(), _sampleRate, resourcePath, _streamFromSeconds, _content);
    _clips.emplace(resourcePath, clip);
    return clip;
  }
  throw std::runtime_error("sound '" + resourcePath + "': no file " + base.string() + ".wav or .ogg");
}

std::shared_ptr<const AudioClip> AudioClipCache::Find(const std::string& resourcePath) {
  try {
    return Load(resourcePath);
  } catch (const std::exception& e) {
    // Failures are not remembered: a later call searches the disk again, and only the warning is
    // limited to once.
    Log::WarnOnce("AudioClipCache/" + resourcePath, e.what());
    return nullptr;
  }
}

void AudioClipCache::Add(const std::string& resourcePath, std::shared_ptr<const AudioClip> clip) {
  // Replaces an entry already under this path; holders of the earlier clip keep it alive through
  // their own pointers.
  _clips[resourcePath] = std::move(clip);
}

}  // namespace engine
