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

// Linear resampling of interleaved stereo; the last frame is held past the end.
std::vector<float> Resample(const std::vector<float>& stereo, int fromRate, int toRate) {
  const std::size_t inFrames = stereo.size() / 2;
  if (fromRate == toRate || inFrames == 0) return stereo;
  const double step = static_cast<double>(fromRate) / toRate;
  const auto outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(inFrames / step)));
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
  _frames = Resample(stereo, sampleRate, targetRate);
}

std::shared_ptr<const AudioClip> AudioClip::LoadFile(const std::string& path, int targetRate, std::string name) {
  std::string ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".wav") return LoadWav(path, targetRate, std::move(name));
  if (ext == ".ogg") return LoadOgg(path, targetRate, std::move(name));
  throw LoadError(path, "unknown sound format (expected .wav or .ogg)");
}

namespace {

std::vector<char> ReadWhole(const std::string& path) {
  CheckReadable(path);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw LoadError(path, "cannot read the file");
  return bytes;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, int targetRate, std::string name) {
  const std::vector<char> bytes = ReadWhole(path);
  return DecodeWav(std::as_bytes(std::span(bytes)), path, targetRate, NameFor(path, std::move(name)));
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::span<const std::byte> data, const std::string& what,
                                                      int targetRate, std::string name) {
  CheckWavChunks(data, what);
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* source = SDL_RWFromConstMem(data.data(), static_cast<int>(std::min<std::size_t>(data.size(), INT_MAX)));
  if (!source || !SDL_LoadWAV_RW(source, 1, &format, &buffer, &length))
    throw LoadError(what, std::string("cannot decode WAV: ") + SDL_GetError());
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
  CheckFormat(what, format.channels, format.freq);
  if (length > kMaxDecodedSamples * sizeof(float)) throw LoadError(what, "longer than 20 minutes");

  // Convert whatever sample format the file has to float, keeping its rate and channels.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, format.channels, format.freq) < 0)
    throw LoadError(what, std::string("cannot convert WAV samples: ") + SDL_GetError());
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::copy(buffer, buffer + length, work.begin());
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw LoadError(what, std::string("cannot convert WAV samples: ") + SDL_GetError());
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return std::make_shared<const AudioClip>(std::move(name), samples, format.channels, format.freq, targetRate);
}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::string& path, int targetRate, std::string name) {
  const std::vector<char> bytes = ReadWhole(path);
  return DecodeOgg(std::as_bytes(std::span(bytes)), path, targetRate, NameFor(path, std::move(name)));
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

}  // namespace engine
