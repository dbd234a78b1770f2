/*
 * Saves a touch layout as JSON text and reads it back without throwing on damaged text. Each
 * control is read on its own, so an unreadable one falls back to its default place while the
 * others keep theirs.
 */
#include "platform/input/TouchLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

nlohmann::json Write(const TouchPlacement& p) { return {{"x", p.at.x}, {"y", p.at.y}, {"scale", p.scale}}; }

std::optional<TouchPlacement> Read(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  auto number = [&](const char* key, float low, float high) -> std::optional<float> {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return std::clamp(static_cast<float>(value), low, high);
  };
  const auto x = number("x", 0, 1), y = number("y", 0, 1);
  if (!x || !y) return std::nullopt;
  // Scale is optional and falls back to 1, but a placement without both coordinates is dropped
  // whole.
  return TouchPlacement{{*x, *y}, number("scale", TouchLayout::MinScale, TouchLayout::MaxScale).value_or(1.0f)};
}

}  // namespace

std::string TouchLayout::ToText() const {
  nlohmann::json root = nlohmann::json::object();
  if (stick) root["stick"] = Write(*stick);
  nlohmann::json list = nlohmann::json::array();
  // An unmoved button is written as null to hold its slot, since buttons are matched by index when
  // read.
  for (const auto& button : buttons) list.push_back(button ? Write(*button) : nlohmann::json());
  root["buttons"] = list;
  return root.dump();
}

TouchLayout TouchLayout::FromText(const std::string& text) {
  TouchLayout layout;
  // The false turns off parse exceptions; bad text gives a discarded value instead.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return layout;
  if (auto it = root.find("stick"); it != root.end()) layout.stick = Read(*it);
  if (auto it = root.find("buttons"); it != root.end() && it->is_array())
    for (std::size_t i = 0; i < it->size() && i < layout.buttons.size(); ++i) layout.buttons[i] = Read((*it)[i]);
  return layout;
}

}  // namespace engine
