// AudioClip: decoding (SDL for WAV, libvorbisfile for OGG) and conversion to stereo at the
// mixer's rate.
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {

namespace {

std::runtime_error LoadError(const std::string& path, const std::string& why) {
  return std::runtime_error("audio clip '" + path + "': " + why);
}

void CheckReadable(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw LoadError(path, "file not found");
}

// Rates outside this range are not real sounds; refusing them also keeps resampling from
// multiplying a small file into gigabytes.
constexpr int kMinSampleRate = 4000;
constexpr int kMaxSampleRate = 192000;
// The longest sound kept in memory: 20 minutes of stereo at the highest rate.
constexpr std::size_t kMaxDecodedSamples = std::size_t{20} * 60 * kMaxSampleRate * 2;

void CheckFormat(const std::string& what, int channels, int rate) {
  if (channels != 1 && channels != 2)
    throw LoadError(what, "has " + std::to_string(channels) + " channels; only mono and stereo are supported");
  if (rate < kMinSampleRate || rate > kMaxSampleRate)
    throw LoadError(what, "sample rate " + std::to_string(rate) + " Hz is outside " +
                              std::to_string(kMinSampleRate) + "-" + std::to_string(kMaxSampleRate) + " Hz");
}

// SDL sets aside as much memory as a WAV chunk's header claims before it reads the chunk, so a
// few damaged bytes could ask for gigabytes: every chunk must fit in the file.
void CheckWavChunks(std::span<const std::byte> data, const std::string& what) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint32_t>(data[i]); };
  const auto le32 = [&](std::size_t i) { return at(i) | at(i + 1) << 8 | at(i + 2) << 16 | at(i + 3) << 24; };
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0)
    return;  // SDL refuses it with its own message
  std::size_t next = 12;
  while (next + 8 <= data.size()) {
    const std::size_t length = le32(next + 4);
    if (length > data.size() - next - 8)
      throw LoadError(what, "damaged WAV: a chunk claims " + std::to_string(length) + " bytes, but only " +
                                std::to_string(data.size() - next - 8) + " follow");
    next += 8 + length + (length & 1);
  }
}

// A byte buffer read by libvorbisfile through its callbacks.
struct MemoryReader {
  std::span<const std::byte> data;
  std::size_t at = 0;

  static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
    auto& r = *static_cast<MemoryReader*>(self);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (r.data.size() - r.at) / size);
    if (items == 0) return 0;  // an empty file has no buffer to copy from
    std::memcpy(out, r.data.data() + r.at, items * size);
    r.at += items * size;
    return items;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<MemoryReader*>(self);
    const auto size = static_cast<ogg_int64_t>(r.data.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r.at);
    else if (whence == SEEK_END) base = size;
    else if (whence != SEEK_SET) return -1;
    if (offset < -base || offset > size - base) return -1;
    r.at = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->at); }
};

std::string NameFor(const std::string& path, std::string name) {
  return name.empty() ? std::filesystem::path(path).stem().string() : name;
}

// How many frames `frames` at `fromRate` become at `toRate` (what Resample gives).
std::size_t ResampledLength(std::size_t frames, int fromRate, int toRate) {
  if (fromRate == toRate || frames == 0) return frames;
  const double step = static_cast<double>(fromRate) / toRate;
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(static_cast<double>(frames) / step)));
}

// Linear resampling of interleaved stereo; the last frame is held past the end.
std::vector<float> Resample(const std::vector<float>& stereo, int fromRate, int toRate) {
  const std::size_t inFrames = stereo.size() / 2;
  if (fromRate == toRate || inFrames == 0) return stereo;
  const double step = static_cast<double>(fromRate) / toRate;
  const std::size_t outFrames = ResampledLength(inFrames, fromRate, toRate);
  std::vector<float> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = i * step;
    const std::size_t a = std::min(static_cast<std::size_t>(at), inFrames - 1);
    const std::size_t b = std::min(a + 1, inFrames - 1);
    const auto t = static_cast<float>(at - static_cast<double>(a));
    for (std::size_t c = 0; c < 2; ++c)
      out[i * 2 + c] = stereo[a * 2 + c] + (stereo[b * 2 + c] - stereo[a * 2 + c]) * t;
  }
  return out;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::span<const float> samples, int channels, int sampleRate, int targetRate)
    : _name(std::move(name)), _sampleRate(targetRate) {
  if (channels != 1 && channels != 2)
    throw std::invalid_argument("audio clip '" + _name + "': channels must be 1 or 2");
  if (sampleRate <= 0 || targetRate <= 0)
    throw std::invalid_argument("audio clip '" + _name + "': sample rates must be positive");
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  std::vector<float> stereo(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    stereo[i * 2] = samples[i * channels];
    stereo[i * 2 + 1] = samples[i * channels + (channels - 1)];
  }
  // At the mixer's rate already (every shipped effect): kept as it is, not copied again.
  _frames = sampleRate == targetRate ? std::move(stereo) : Resample(stereo, sampleRate, targetRate);
  _frameCount = static_cast<int>(_frames.size() / 2);
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& path, int targetRate, std::string name,
                                                     double streamFromSeconds, ClipContent content) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".wav") return LoadWav(path, targetRate, std::move(name), content);
  if (ext == ".ogg") return LoadOgg(path, targetRate, std::move(name), streamFromSeconds);
  throw LoadError(path, "unknown sound format (expected .wav or .ogg)");
}

namespace {

// A file's bytes, read without first filling the buffer with zeros.
struct FileBytes {
  std::unique_ptr<std::byte[]> data;
  std::size_t size = 0;
  std::span<const std::byte> Span() const { return {data.get(), size}; }
};

FileBytes ReadWhole(const std::string& path) {
  CheckReadable(path);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (!in || size < 0) throw LoadError(path, "cannot read the file");
  FileBytes bytes{std::make_unique_for_overwrite<std::byte[]>(static_cast<std::size_t>(size)), static_cast<std::size_t>(size)};
  in.seekg(0);
  // One read of the whole file (a sound is read while its scene loads).
  if (!in.read(reinterpret_cast<char*>(bytes.data.get()), size)) throw LoadError(path, "cannot read the file");
  return bytes;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, int targetRate, std::string name,
                                                    ClipContent content) {
  const FileBytes bytes = ReadWhole(path);
  const auto data = bytes.Span();
  if (content == ClipContent::LengthOnly) return MeasureWav(data, path, targetRate, NameFor(path, std::move(name)));
  return DecodeWav(data, path, targetRate, NameFor(path, std::move(name)));
}

namespace {

// A WAV file read by SDL into its own sample format, with the checks every loader makes.
struct SdlWav {
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;  // bytes in `buffer`

  SdlWav(std::span<const std::byte> data, const std::string& what) {
    CheckWavChunks(data, what);
    SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(std::min<std::size_t>(data.size(), INT_MAX)));
    if (!source || !SDL_LoadWAV_RW(source, 1, &format, &buffer, &length))
      throw LoadError(what, std::string("cannot decode WAV: ") + SDL_GetError());
    try {
      CheckFormat(what, format.channels, format.freq);
      if (length > kMaxDecodedSamples * sizeof(float)) throw LoadError(what, "longer than 20 minutes");
    } catch (...) {
      SDL_FreeWAV(buffer);
      throw;
    }
  }
  ~SdlWav() { SDL_FreeWAV(buffer); }
  SdlWav(const SdlWav&) = delete;
  SdlWav& operator=(const SdlWav&) = delete;
};

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::span<const std::byte> data, const std::string& what,
                                                      int targetRate, std::string name) {
  const SdlWav wav(data, what);
  const SDL_AudioSpec& format = wav.format;
  const Uint32 length = wav.length;

  // Convert whatever sample format the file has to float, keeping its rate and channels.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, format.channels, format.freq) < 0)
    throw LoadError(what, std::string("cannot convert WAV samples: ") + SDL_GetError());
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::copy(wav.buffer, wav.buffer + length, work.begin());
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw LoadError(what, std::string("cannot convert WAV samples: ") + SDL_GetError());
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return std::make_shared<const AudioClip>(std::move(name), samples, format.channels, format.freq, targetRate);
}

std::shared_ptr<const AudioClip> AudioClip::MeasureWav(std::span<const std::byte> data, const std::string& what,
                                                       int targetRate, std::string name) {
  if (targetRate <= 0) throw std::invalid_argument("audio clip '" + name + "': sample rates must be positive");
  const SdlWav wav(data, what);
  // DecodeWav converts each whole sample of the file's format to one float (a byte left over
  // is dropped), then takes whole frames of its channels.
  const std::size_t samples = wav.length / (SDL_AUDIO_BITSIZE(wav.format.format) / 8);
  const std::size_t frames = samples / static_cast<std::size_t>(wav.format.channels);
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = targetRate;
  clip->_frameCount = static_cast<int>(ResampledLength(frames, wav.format.freq, targetRate));
  clip->_lengthOnly = true;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::string& path, int targetRate, std::string name,
                                                    double streamFromSeconds) {
  const FileBytes bytes = ReadWhole(path);
  const auto data = bytes.Span();
  if (streamFromSeconds != kNeverStream) {
    auto streamed = StreamOgg(std::vector<std::byte>(data.begin(), data.end()), path, targetRate, NameFor(path, name));
    if (streamed->LengthSeconds() >= streamFromSeconds) return streamed;
  }
  return DecodeOgg(data, path, targetRate, NameFor(path, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::DecodeOgg(std::span<const std::byte> data, const std::string& what,
                                                      int targetRate, std::string name) {
  MemoryReader reader{data};
  const ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
    throw LoadError(what, "not an Ogg Vorbis stream");
  std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&file, &ov_clear);
  const vorbis_info* info = ov_info(&file, -1);
  if (!info) throw LoadError(what, "cannot read the Ogg Vorbis header");
  const int channels = info->channels;
  const int rate = static_cast<int>(std::clamp<long>(info->rate, 0, kMaxSampleRate + 1));
  CheckFormat(what, channels, rate);

  // A chained stream may change its layout between links; only the first link's layout is
  // accepted, so every decoded block is checked against it.
  std::vector<float> samples;
  int link = 0;
  for (;;) {
    float** block = nullptr;
    const long frames = ov_read_float(&file, &block, 4096, &link);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the data: skip to the next good page
    if (frames < 0) throw LoadError(what, "damaged Ogg Vorbis data");
    const vorbis_info* now = ov_info(&file, link);
    if (!now || now->channels != channels || now->rate != info->rate)
      throw LoadError(what, "the stream changes its channels or rate part way");
    if (samples.size() + static_cast<std::size_t>(frames) * channels > kMaxDecodedSamples)
      throw LoadError(what, "longer than 20 minutes");
    for (long f = 0; f < frames; ++f)
      for (int c = 0; c < channels; ++c) samples.push_back(std::clamp(block[c][f], -1.0f, 1.0f));
  }
  if (samples.empty()) throw LoadError(what, "no Ogg Vorbis audio in the stream");
  return std::make_shared<const AudioClip>(std::move(name), samples, channels, rate, targetRate);
}

namespace {

// An Ogg Vorbis file opened on bytes in memory; closed with the object.
struct OggFile {
  MemoryReader reader;
  OggVorbis_File file{};
  bool open = false;

  explicit OggFile(std::span<const std::byte> data) : reader{data} {
    const ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
    open = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) == 0;
  }
  ~OggFile() {
    if (open) ov_clear(&file);
  }
  OggFile(const OggFile&) = delete;
  OggFile& operator=(const OggFile&) = delete;
};

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::StreamOgg(std::vector<std::byte> data, const std::string& what,
                                                      int targetRate, std::string name) {
  if (targetRate <= 0) throw std::invalid_argument("audio clip '" + name + "': sample rates must be positive");
  auto bytes = std::make_shared<const std::vector<std::byte>>(std::move(data));
  OggFile ogg(*bytes);
  if (!ogg.open) throw LoadError(what, "not an Ogg Vorbis stream");
  const vorbis_info* info = ov_info(&ogg.file, -1);
  if (!info) throw LoadError(what, "cannot read the Ogg Vorbis header");
  const int channels = info->channels;
  const int rate = static_cast<int>(std::clamp<long>(info->rate, 0, kMaxSampleRate + 1));
  CheckFormat(what, channels, rate);
  // Played from any point and looped, so the file must be seekable and keep one layout.
  if (!ov_seekable(&ogg.file)) throw LoadError(what, "the Ogg Vorbis stream cannot be played from any point");
  for (int link = 0; link < ov_streams(&ogg.file); ++link) {
    const vorbis_info* now = ov_info(&ogg.file, link);
    if (!now || now->channels != channels || now->rate != info->rate)
      throw LoadError(what, "the stream changes its channels or rate part way");
  }
  const ogg_int64_t frames = ov_pcm_total(&ogg.file, -1);
  if (frames <= 0) throw LoadError(what, "no Ogg Vorbis audio in the stream");
  if (static_cast<std::size_t>(frames) * channels > kMaxDecodedSamples) throw LoadError(what, "longer than 20 minutes");

  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = targetRate;
  clip->_encoded = std::move(bytes);
  clip->_sourceRate = rate;
  clip->_sourceChannels = channels;
  clip->_sourceFrames = frames;
  // The length Resample gives the whole decoded file.
  clip->_frameCount = static_cast<int>(ResampledLength(static_cast<std::size_t>(frames), rate, targetRate));
  return clip;
}

std::unique_ptr<AudioStreamReader> AudioClip::OpenStream() const {
  if (!IsStreamed()) return nullptr;
  try {
    return std::make_unique<AudioStreamReader>(*this);
  } catch (const std::exception&) {
    return nullptr;  // the bytes opened when the clip was made; nothing here to tell the player
  }
}

// The decoder of one voice. It keeps a short window of the file's frames, converted to stereo
// and clamped as a whole decode would: the two frames the next output frame interpolates
// between, and the rest of the block decoded last.
struct AudioStreamReader::Decoder {
  static constexpr int kBlock = 1024;  // file frames decoded at a time

  std::shared_ptr<const std::vector<std::byte>> bytes;  // kept alive while decoding
  OggFile ogg;
  int channels;
  long long sourceFrames;
  bool resampled;
  double step;  // file frames per output frame

  std::vector<float> window;    // stereo frames of the file from windowStart on
  long long windowStart = 0;    // file frame of window[0..1]
  long long decodedEnd = 0;     // file frame after the last one in the window
  bool exhausted = false;       // the file gave all it had (or failed)
  long long next = 0;           // output frame expected next; any other one seeks

  explicit Decoder(const AudioClip& clip)
      : bytes(clip._encoded),
        ogg(*bytes),
        channels(clip._sourceChannels),
        sourceFrames(clip._sourceFrames),
        resampled(clip._sourceRate != clip._sampleRate),
        step(static_cast<double>(clip._sourceRate) / clip._sampleRate) {
    if (!ogg.open) throw LoadError(clip.Name(), "not an Ogg Vorbis stream");
    window.reserve(static_cast<std::size_t>(kBlock + 4) * 2);
  }

  void Seek(long long output) {
    const long long first = resampled ? std::min(static_cast<long long>(static_cast<double>(output) * step), sourceFrames - 1)
                                      : output;
    window.clear();
    windowStart = decodedEnd = first;
    exhausted = ov_pcm_seek(&ogg.file, first) != 0;
    next = output;
  }

  // Makes file frames [from, to] available (to < decodedEnd) unless the file ends first.
  bool Cover(long long from, long long to) {
    while (to >= decodedEnd) {
      if (exhausted) return false;
      // Frames before `from` are not needed again: drop them before adding a block.
      const long long keep = std::clamp(from, windowStart, decodedEnd);
      window.erase(window.begin(), window.begin() + static_cast<std::ptrdiff_t>((keep - windowStart) * 2));
      windowStart = keep;
      float** block = nullptr;
      int link = 0;
      const long read = ov_read_float(&ogg.file, &block, kBlock, &link);
      if (read == OV_HOLE) continue;
      if (read <= 0) {
        exhausted = true;
        return false;
      }
      for (long f = 0; f < read; ++f) {
        window.push_back(std::clamp(block[0][f], -1.0f, 1.0f));
        window.push_back(std::clamp(block[channels - 1][f], -1.0f, 1.0f));
      }
      decodedEnd += read;
    }
    return from >= windowStart;
  }

  const float* Frame(long long at) const { return window.data() + (at - windowStart) * 2; }
};

AudioStreamReader::AudioStreamReader(const AudioClip& clip) : _decoder(std::make_unique<Decoder>(clip)) {}

AudioStreamReader::~AudioStreamReader() = default;

void AudioStreamReader::MixInto(float* out, int position, int frames, float gain) {
  Decoder& d = *_decoder;
  if (position != d.next) d.Seek(position);
  const long long last = d.sourceFrames - 1;
  for (int k = 0; k < frames; ++k) {
    const long long output = static_cast<long long>(position) + k;
    long long a = output;
    long long b = output;
    float t = 0;
    if (d.resampled) {  // as Resample: linear between the two nearest frames, the last one held
      const double at = static_cast<double>(output) * d.step;
      a = std::min(static_cast<long long>(at), last);
      b = std::min(a + 1, last);
      t = static_cast<float>(at - static_cast<double>(a));
    }
    if (!d.Cover(a, b)) break;
    const float* fa = d.Frame(a);
    const float* fb = d.Frame(b);
    for (int c = 0; c < 2; ++c) out[k * 2 + c] += (fa[c] + (fb[c] - fa[c]) * t) * gain;
  }
  d.next = static_cast<long long>(position) + frames;
}

}  // namespace engine
