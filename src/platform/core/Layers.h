// Named physics and rendering layers (up to 32) and layer masks built from their names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

namespace Layers {

constexpr int Default = 0;
constexpr int Player = 8;
constexpr int Enemy = 9;
constexpr int DestroyableObject = 10;
constexpr int Environment = 11;
constexpr int Item = 12;
constexpr int Count = 32;

// Index of a named layer, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
// Name of a layer index, or "" for an unnamed one.
std::string LayerToName(int layer);
// Mask with the bits of the named layers; unknown names are logged and ignored.
LayerMask GetMask(std::initializer_list<std::string_view> names);
constexpr LayerMask Bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
constexpr LayerMask Everything = 0xffffffffu;

}  // namespace Layers
}  // namespace engine
