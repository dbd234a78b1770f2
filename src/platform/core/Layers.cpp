/*
 * Translates between layer names and indices through one fixed table, and combines names into bit
 * masks with the same lookup. Matching is exact, including case.
 */
#include "platform/core/Layers.h"

#include "platform/core/Log.h"

#include <array>

namespace engine::Layers {

namespace {
// Slots 0..7 follow the common engine convention; the game's own layers start at 8.
const std::array<std::string_view, Count> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Enemy", "DestroyableObject", "Environment", "Item", "Effects"};
}  // namespace

int NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match slot 3.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  return std::string(kNames[layer]);
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
  // Example: "Player" and "Enemy" set bits 8 and 9, giving 0x300. An empty list gives 0.
  LayerMask mask = 0;
  for (auto n : names) {
    const int layer = NameToLayer(n);
    if (layer < 0)
      Log::Warn("layer mask: no layer is named \"{}\"", n);
    else
      mask |= Bit(layer);
  }
  return mask;
}

}  // namespace engine::Layers
