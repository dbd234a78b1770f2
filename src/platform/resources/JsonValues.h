// Conversions between authored JSON values and engine math types, shared by the field
// reader/writer and the object header of scene and template files.
#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine::JsonValues {

// Each conversion throws std::runtime_error with a short message (no file or field: the
// caller adds where it was) when the value has the wrong type or shape.
bool ToBool(const nlohmann::json& value);
int ToInt(const nlohmann::json& value);
float ToFloat(const nlohmann::json& value);
std::string ToString(const nlohmann::json& value);
Vec2 ToVec2(const nlohmann::json& value);
Vec3 ToVec3(const nlohmann::json& value);
Vec4 ToVec4(const nlohmann::json& value);
// [x, y, z] Euler degrees (z, then x, then y) or [x, y, z, w] quaternion components.
Quat ToQuat(const nlohmann::json& value);
// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa" (each byte / 255, no gamma).
Color ToColor(const nlohmann::json& value);

nlohmann::json FromVec2(const Vec2& v);
nlohmann::json FromVec3(const Vec3& v);
nlohmann::json FromVec4(const Vec4& v);
nlohmann::json FromQuat(const Quat& q);  // [x, y, z, w], exact
nlohmann::json FromColor(const Color& c);

// A value as a short text for error messages ("\"five\"", "[1,2]", "an object").
std::string Describe(const nlohmann::json& value);

}  // namespace engine::JsonValues
