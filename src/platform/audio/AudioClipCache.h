// AudioClipCache: clips by resource path ("sfx/Pick" is <content root>/sounds/sfx/Pick.wav or
// .ogg), each decoded once and shared. The app owns one and provides it through
// Runtime::Provide<AudioClipCache>().
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class AudioClipCache {
public:
  // Ogg files this long or longer (the music) stay encoded and are decoded as they play.
  static constexpr double kStreamFromSeconds = 10;

  // Clips are converted to `sampleRate`, the mixer's (AudioMixer::SampleRate()); .ogg files of
  // at least `streamFromSeconds` are streamed (AudioClip::StreamOgg). With
  // ClipContent::LengthOnly (a mixer without a device, which only counts frames) .wav files are
  // measured, not decoded (AudioClip::MeasureWav).
  AudioClipCache(std::string contentRoot, int sampleRate, double streamFromSeconds = kStreamFromSeconds,
                 ClipContent content = ClipContent::Samples);

  // The clip at the resource path, loaded on first use (.wav first, then .ogg). Throws
  // std::runtime_error naming the path and the file when there is no such sound, the path
  // leaves the sounds folder, or the file cannot be decoded.
  std::shared_ptr<const AudioClip> Load(const std::string& resourcePath);
  // As Load, for code that must not throw: the error is logged once per path and null returned.
  std::shared_ptr<const AudioClip> Find(const std::string& resourcePath);

  // Makes a clip built in code (a synthesized sound) available under a resource path.
  void Add(const std::string& resourcePath, std::shared_ptr<const AudioClip> clip);
  void Clear() { _clips.clear(); }
  std::size_t Size() const { return _clips.size(); }
  const std::string& ContentRoot() const { return _contentRoot; }
  int SampleRate() const { return _sampleRate; }

private:
  std::string _contentRoot;                                                  // folder holding sounds/
  int _sampleRate;                                                           // rate every clip is converted to
  double _streamFromSeconds;                                                 // .ogg files this long stream
  ClipContent _content;                                                      // what files are loaded into
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> _clips;  // by resource path
};

}  // namespace engine
