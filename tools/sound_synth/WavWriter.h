// WavWriter: writes 16-bit PCM WAV files (mono effects, stereo music before encoding).
#pragma once

#include <string>
#include <vector>

namespace soundsynth {

// `samples` are interleaved floats in [-1, 1]; values beyond are clipped. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteWav16(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate);

}  // namespace soundsynth
