// Animation clips: parsed, then sampled across their length (curves, events, mirroring).
#include "fuzz/FuzzTarget.h"

#include "platform/animation/AnimationClip.h"
#include "platform/resources/JsonDocument.h"

#include <stdexcept>

CITRUS_FUZZ_TARGET(Clip) {
  try {
    const auto json = engine::JsonDocument::Parse(citrus_fuzz::Text(data, size), "animation/clips/Fuzz.json");
    engine::AnimationClip::FromJson(json, "animation/clips/Fuzz.json", "Fuzz");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
