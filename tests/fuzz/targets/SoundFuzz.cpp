// Sound files: Ogg Vorbis through libvorbisfile, and WAV through SDL, decoded from memory.
#include "fuzz/FuzzTarget.h"

#include "platform/audio/AudioClip.h"

#include <span>
#include <stdexcept>

CITRUS_FUZZ_TARGET(Sound) {
  const auto bytes = std::as_bytes(std::span(data, size));
  try {
    if (size >= 4 && bytes[0] == std::byte{'R'})
      engine::AudioClip::DecodeWav(bytes, "sounds/Fuzz.wav", 48000, "Fuzz");
    else
      engine::AudioClip::DecodeOgg(bytes, "sounds/Fuzz.ogg", 48000, "Fuzz");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
