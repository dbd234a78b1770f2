// The services a street's fighters look for, wired as the game wires them: the content, the
// animation assets, and the controls, read afresh at the start of every frame.
#pragma once

#include "platform/animation/AnimationAssets.h"
#include "platform/core/Runtime.h"
#include "platform/input/VirtualControls.h"
#include "platform/resources/Resources.h"

namespace citrus_test {

inline void ProvideLevelServices(engine::Runtime& runtime, engine::Resources& resources, engine::AnimationAssets& assets,
                                 engine::VirtualControls& controls) {
  runtime.Provide(&resources);
  runtime.Provide<engine::AnimationAssets>(&assets);
  runtime.Provide(&controls);
  runtime.BeforeFrame = [&controls] { controls.BeginFrame(); };
}

}  // namespace citrus_test
