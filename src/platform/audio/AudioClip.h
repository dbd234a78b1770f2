// AudioClip: a sound decoded into memory, stored as interleaved stereo float frames at the
// mixer's rate, so that mixing never converts or resamples.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
  // Samples made in code: mono (channels 1) or interleaved stereo (channels 2) at `sampleRate`,
  // converted to stereo at `targetRate` (linear interpolation when the rates differ).
  AudioClip(std::string name, std::span<const float> samples, int channels, int sampleRate, int targetRate);

  // Decodes a .wav (any format SDL reads) or .ogg (Vorbis) file, chosen by the extension. The
  // clip is named `name`, or after the file's stem when that is empty. Throws
  // std::runtime_error naming the file when it is missing, unreadable or unsupported.
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, int targetRate, std::string name = {});
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, int targetRate, std::string name = {});
  static std::shared_ptr<const AudioClip> LoadOgg(const std::string& path, int targetRate, std::string name = {});
  // Decodes WAV bytes already in memory (any format SDL reads); errors name `what`.
  static std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::byte> data, const std::string& what,
                                                    int targetRate, std::string name);
  // Decodes Ogg Vorbis bytes already in memory; errors name `what` (the file, usually). Mono
  // and stereo at 4-192 kHz, at most 20 minutes; anything else is refused with a message.
  static std::shared_ptr<const AudioClip> DecodeOgg(std::span<const std::byte> data, const std::string& what,
                                                    int targetRate, std::string name);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int FrameCount() const { return static_cast<int>(_frames.size() / 2); }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / _sampleRate; }
  // Interleaved left/right, FrameCount() * 2 values.
  const float* Frames() const { return _frames.data(); }
  float Left(int frame) const { return _frames[static_cast<std::size_t>(frame) * 2]; }
  float Right(int frame) const { return _frames[static_cast<std::size_t>(frame) * 2 + 1]; }

private:
  std::string _name;           // resource path or the name given in code
  int _sampleRate = 0;         // rate of _frames (the mixer's)
  std::vector<float> _frames;  // interleaved stereo
};

}  // namespace engine
