// ControllerGraph: the humanoid fighters' animator controller — parameters, placeholder slots
// with their default clips, the states and transitions of the base layer, the lift layer, and
// the state hooks that hand the fighter its logic states.
#pragma once

#include <nlohmann/json.hpp>

namespace clipauthor {

struct ControllerFiles {
  nlohmann::ordered_json controller;  // Humanoid.controller.json
  nlohmann::ordered_json hooks;       // Humanoid.hooks.json: the hooks by layer and state (when not inline)
};

// With `inlineHooks` the hooks are written into the states (the loader then needs the hook
// types registered); otherwise they go to the separate hooks list and the controller has none.
ControllerFiles HumanoidController(bool inlineHooks);

// Resource path of a clip file ("animation/clips/Idle").
std::string ClipPath(const std::string& clipName);

}  // namespace clipauthor
