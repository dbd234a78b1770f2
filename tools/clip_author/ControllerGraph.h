// ControllerGraph: the humanoid fighters' animator controller — parameters, placeholder slots
// with their default clips, the states and transitions of the base layer, the lift layer, and
// the state hooks that hand the fighter its logic states.
#pragma once

#include <nlohmann/json.hpp>

namespace clipauthor {

// The humanoid controller (Humanoid.controller.json), its state hooks in their states.
nlohmann::ordered_json HumanoidController();

// Resource path of a clip file ("animation/clips/Idle").
std::string ClipPath(const std::string& clipName);

}  // namespace clipauthor
