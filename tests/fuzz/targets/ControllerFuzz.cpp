// Animator controllers, with their clips from the real content, driven by an animator.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"

#include "platform/animation/AnimatorController.h"
#include "platform/resources/JsonDocument.h"

#include <stdexcept>

CITRUS_FUZZ_TARGET(Controller) {
  auto& assets = citrus_fuzz::FuzzWorld::Get().GetAnimationAssets();
  try {
    const auto json = engine::JsonDocument::Parse(citrus_fuzz::Text(data, size), "animation/Fuzz.controller.json");
    engine::AnimatorController::FromJson(json, "animation/Fuzz.controller.json",
                                         [&assets](const std::string& path) { return assets.Clip(path); });
  } catch (const std::runtime_error&) {
  }
  return 0;
}
