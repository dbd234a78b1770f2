// Helpers for the audio tests: clips made in code, a captured mixer and WAV files written on
// the fly.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace audiotest {

constexpr int kRate = 48000;

// A stereo clip whose frame i is (left(i), right(i)).
inline std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, int frames,
                                                         const std::function<float(int)>& left,
                                                         const std::function<float(int)>& right) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(left(i));
    samples.push_back(right(i));
  }
  return std::make_shared<const engine::AudioClip>(name, samples, 2, kRate, kRate);
}

inline std::shared_ptr<const engine::AudioClip> ConstantClip(float value, int frames = 256) {
  return MakeClip(
      "constant", frames, [=](int) { return value; }, [=](int) { return value; });
}

// Every frame different, and left differs from right, so a skipped, repeated or swapped frame shows.
inline std::shared_ptr<const engine::AudioClip> RampClip(int frames) {
  return MakeClip(
      "ramp", frames, [](int i) { return 0.001f * (i + 1); }, [](int i) { return -0.002f * (i + 1); });
}

// A mixer with no device: the test renders the mix itself.
struct CapturedMixer {
  engine::AudioMixer mixer{{engine::MixerMode::Captured, kRate, 512}};

  // The next `frames` frames of the mix, interleaved stereo.
  std::vector<float> Mix(int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 123.0f);  // garbage the mix must overwrite
    mixer.Mix(out);
    return out;
  }
};

// Writes a RIFF/WAVE file: formatTag 1 (PCM, 8 or 16 bits) or 3 (32-bit float); samples in -1..1,
// interleaved.
inline void WriteWav(const std::filesystem::path& path, int formatTag, int bits, int channels, int rate,
                     const std::vector<float>& samples) {
  auto put = [](std::vector<char>& to, std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) to.push_back(static_cast<char>((value >> (8 * b)) & 0xff));
  };
  std::vector<char> pcm;
  for (float s : samples) {
    if (formatTag == 3) {
      std::uint32_t raw;
      std::memcpy(&raw, &s, 4);
      put(pcm, raw, 4);
    } else if (bits == 16) {
      put(pcm, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767.0f)), 2);
    } else {
      put(pcm, static_cast<std::uint8_t>(128 + static_cast<int>(s * 127.0f)), 1);
    }
  }
  const auto blockAlign = static_cast<std::uint32_t>(channels * bits / 8);
  std::vector<char> file = {'R', 'I', 'F', 'F'};
  put(file, static_cast<std::uint32_t>(36 + pcm.size()), 4);
  file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(file, 16, 4);
  put(file, static_cast<std::uint32_t>(formatTag), 2);
  put(file, static_cast<std::uint32_t>(channels), 2);
  put(file, static_cast<std::uint32_t>(rate), 4);
  put(file, static_cast<std::uint32_t>(rate) * blockAlign, 4);
  put(file, blockAlign, 2);
  put(file, static_cast<std::uint32_t>(bits), 2);
  file.insert(file.end(), {'d', 'a', 't', 'a'});
  put(file, static_cast<std::uint32_t>(pcm.size()), 4);
  file.insert(file.end(), pcm.begin(), pcm.end());
  std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
}

// A fresh folder under the system temp folder, removed with the object.
struct TempFolder {
  std::filesystem::path path;
  explicit TempFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()))) {
    std::filesystem::create_directories(path);
  }
  static int NextId() {
    static int next = 0;
    return ++next;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace audiotest
