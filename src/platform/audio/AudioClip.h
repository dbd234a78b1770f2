// AudioClip: a sound decoded into memory, stored as interleaved stereo float frames at the
// mixer's rate, so that mixing never converts or resamples. Long Ogg Vorbis files (music) can
// instead stay encoded: a streamed clip keeps the file's bytes, and each voice playing it
// decodes its way through them while it mixes (AudioStreamReader).
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// What loading keeps of a sound file.
enum class ClipContent {
  Samples,     // what a mixer plays: the frames decoded, or a long .ogg file kept to stream
  LengthOnly,  // .wav files: only their length, for a mixer that never mixes (it only counts frames)
};

// Decodes a streamed clip as it is mixed: one per voice, used by the mixer's thread only. It
// gives exactly the frames the clip decoded whole would have (same conversion to stereo, same
// resampling), decoding one block of the file ahead of the frame being mixed; a position other
// than the one after the last mixed frame (a loop back to the start, a voice that was moved on
// without mixing) seeks first.
class AudioStreamReader {
public:
  explicit AudioStreamReader(const AudioClip& clip);  // throws std::runtime_error if the bytes do not open
  ~AudioStreamReader();
  AudioStreamReader(const AudioStreamReader&) = delete;
  AudioStreamReader& operator=(const AudioStreamReader&) = delete;

  // Adds frames [position, position + frames) of the clip, times gain, to `out` (interleaved
  // stereo). Frames past what the file holds (a damaged file) add nothing.
  void MixInto(float* out, int position, int frames, float gain);

private:
  struct Decoder;
  std::unique_ptr<Decoder> _decoder;
};

class AudioClip {
public:
  // Samples made in code: mono (channels 1) or interleaved stereo (channels 2) at `sampleRate`,
  // converted to stereo at `targetRate` (linear interpolation when the rates differ).
  AudioClip(std::string name, std::span<const float> samples, int channels, int sampleRate, int targetRate);

  // Decodes a .wav (any format SDL reads) or .ogg (Vorbis) file, chosen by the extension. The
  // clip is named `name`, or after the file's stem when that is empty. Throws
  // std::runtime_error naming the file when it is missing, unreadable or unsupported.
  // An .ogg file at least `streamFromSeconds` long is streamed (see StreamOgg); by default
  // every file is decoded whole.
  // With ClipContent::LengthOnly a .wav file is checked as for decoding but measured instead
  // (MeasureWav); .ogg files load as they would anyway.
  static constexpr double kNeverStream = std::numeric_limits<double>::infinity();
  static std::shared_ptr<const AudioClip> LoadFile(const std::string& path, int targetRate, std::string name = {},
                                                   double streamFromSeconds = kNeverStream,
                                                   ClipContent content = ClipContent::Samples);
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, int targetRate, std::string name = {},
                                                  ClipContent content = ClipContent::Samples);
  static std::shared_ptr<const AudioClip> LoadOgg(const std::string& path, int targetRate, std::string name = {},
                                                  double streamFromSeconds = kNeverStream);
  // Decodes WAV bytes already in memory (any format SDL reads); errors name `what`.
  static std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::byte> data, const std::string& what,
                                                    int targetRate, std::string name);
  // A clip of exactly the length DecodeWav would give the same bytes, with the same checks and
  // errors, but no frames (IsLengthOnly): nothing is converted, made stereo or resampled.
  static std::shared_ptr<const AudioClip> MeasureWav(std::span<const std::byte> data, const std::string& what,
                                                     int targetRate, std::string name);
  // Decodes Ogg Vorbis bytes already in memory; errors name `what` (the file, usually). Mono
  // and stereo at 4-192 kHz, at most 20 minutes; anything else is refused with a message.
  static std::shared_ptr<const AudioClip> DecodeOgg(std::span<const std::byte> data, const std::string& what,
                                                    int targetRate, std::string name);
  // Keeps Ogg Vorbis bytes encoded, reading only the headers and the length now; the same
  // limits and errors as DecodeOgg for what those show.
  static std::shared_ptr<const AudioClip> StreamOgg(std::vector<std::byte> data, const std::string& what,
                                                    int targetRate, std::string name);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int FrameCount() const { return _frameCount; }
  double LengthSeconds() const { return static_cast<double>(FrameCount()) / _sampleRate; }

  // Decoded clips only (a streamed or length-only clip has no frames in memory: Frames() is
  // null). Interleaved left/right, FrameCount() * 2 values.
  const float* Frames() const { return IsStreamed() || _lengthOnly ? nullptr : _frames.data(); }
  float Left(int frame) const { return _frames[static_cast<std::size_t>(frame) * 2]; }
  float Right(int frame) const { return _frames[static_cast<std::size_t>(frame) * 2 + 1]; }

  // Streamed clips: the encoded file, decoded by a reader per voice.
  bool IsStreamed() const { return _encoded != nullptr; }
  // A reader at the clip's first frame; null for a decoded clip or when the bytes will not open.
  std::unique_ptr<AudioStreamReader> OpenStream() const;

  // Measured, not decoded (MeasureWav): a mixer that mixes it adds silence for its length.
  bool IsLengthOnly() const { return _lengthOnly; }

private:
  friend class AudioStreamReader;
  AudioClip() = default;

  std::string _name;           // resource path or the name given in code
  int _sampleRate = 0;         // rate of _frames (the mixer's)
  std::vector<float> _frames;  // interleaved stereo
  int _frameCount = 0;         // at _sampleRate, whatever the kind of clip
  bool _lengthOnly = false;    // measured: no _frames, no _encoded

  std::shared_ptr<const std::vector<std::byte>> _encoded;  // streamed: the Ogg Vorbis file
  int _sourceRate = 0;                                     // streamed: the file's rate
  int _sourceChannels = 0;                                 // streamed: 1 or 2
  long long _sourceFrames = 0;                             // streamed: the file's length in its frames
};

}  // namespace engine
