// AudioClip: decoding (SDL for WAV, stb_vorbis for OGG) and conversion to stereo at the
// mixer's rate.
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, int targetRate, std::string name) {
  CheckReadable(path);
  SDL_AudioSpec format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &buffer, &length))
    throw LoadError(path, std::string("cannot decode WAV: ") + SDL_GetError());
  std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
  if (format.channels != 1 && format.channels != 2)
    throw LoadError(path, "has " + std::to_string(format.channels) + " channels; only mono and stereo are supported");

  // Convert whatever sample format the file has to float, keeping its rate and channels.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, format.channels, format.freq) < 0)
    throw LoadError(path, std::string("cannot convert WAV samples: ") + SDL_GetError());
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::copy(buffer, buffer + length, work.begin());
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    throw LoadError(path, std::string("cannot convert WAV samples: ") + SDL_GetError());
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return std::make_shared<const AudioClip>(NameFor(path, std::move(name)), samples, format.channels, format.freq,
                                           targetRate);
}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::string& path, int targetRate, std::string name) {
  CheckReadable(path);
  int channels = 0;
  int rate = 0;
  short* decoded = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &decoded);
  std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
  if (frames < 0 || !decoded) throw LoadError(path, "cannot decode Ogg Vorbis data");
  if (channels != 1 && channels != 2)
    throw LoadError(path, "has " + std::to_string(channels) + " channels; only mono and stereo are supported");
  std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = decoded[i] / 32768.0f;
  return std::make_shared<const AudioClip>(NameFor(path, std::move(name)), samples, channels, rate, targetRate);
}

}  // namespace engine
