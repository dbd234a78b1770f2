/*
 * Converts between JSON values and the engine's plain types. The To functions check a value's
 * shape before reading it and pass what does not fit to Refuse, which throws std::runtime_error
 * with the wanted form and Describe's short rendering of what was found. JsonFieldReader catches
 * that error and adds the field's place. The From functions write number lists in the layouts the
 * matching To functions read.
 */
#include "platform/resources/JsonValues.h"

#include <cstdint>
#include <stdexcept>

namespace engine::JsonValues {

namespace {

[[noreturn]] void Refuse(const std::string& expected, const nlohmann::json& value) {
  throw std::runtime_error("expected " + expected + ", got " + Describe(value));
}

template <int N>
glm::vec<N, float> ToVector(const nlohmann::json& value) {
  const std::string expected = "a list of " + std::to_string(N) + " numbers";
  if (!value.is_array() || value.size() != N) Refuse(expected, value);
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) {
    if (!value[i].is_number()) Refuse(expected, value);
    v[i] = value[i].get<float>();
  }
  return v;
}

// Gives -1 for a character that is no hex digit, which ColorFromHex tests for; 'b' gives 1 + 10 =
// 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color ColorFromHex(const std::string& text, const nlohmann::json& value) {
  const char* expected = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
  // Both lengths are a "#" plus whole pairs, so text[i + 1] in the loop stays inside the text.
  if (text.size() != 7 && text.size() != 9) Refuse(expected, value);
  if (text[0] != '#') Refuse(expected, value);
  float channels[4] = {1, 1, 1, 1};
  // "#ff8000" reads ff as 255, 80 as 8 * 16 + 0 = 128 and 00 as 0, giving 1, about 0.502 and 0;
  // alpha keeps its starting 1.
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) Refuse(expected, value);
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

bool ToBool(const nlohmann::json& value) {
  if (!value.is_boolean()) Refuse("true or false", value);
  return value.get<bool>();
}

int ToInt(const nlohmann::json& value) {
  // The test is on how the number is stored, so 3.0 is refused although its value is whole.
  if (!value.is_number_integer()) Refuse("a whole number", value);
  const auto wide = value.get<long long>();
  if (wide < INT32_MIN || wide > INT32_MAX) Refuse("a whole number in the 32-bit range", value);
  return static_cast<int>(wide);
}

float ToFloat(const nlohmann::json& value) {
  if (!value.is_number()) Refuse("a number", value);
  return value.get<float>();
}

std::string ToString(const nlohmann::json& value) {
  if (!value.is_string()) Refuse("a string", value);
  return value.get<std::string>();
}

Vec2 ToVec2(const nlohmann::json& value) { return ToVector<2>(value); }
Vec3 ToVec3(const nlohmann::json& value) { return ToVector<3>(value); }
Vec4 ToVec4(const nlohmann::json& value) { return ToVector<4>(value); }

Quat ToQuat(const nlohmann::json& value) {
  const char* expected = "a rotation: [x, y, z] Euler degrees or [x, y, z, w] quaternion";
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Refuse(expected, value);
  // ToVector checks this again, but testing here lets the message name both accepted forms.
  for (auto& n : value)
    if (!n.is_number()) Refuse(expected, value);
  if (value.size() == 3) return QuatFromEulerDegrees(ToVector<3>(value));
  const Vec4 q = ToVector<4>(value);
  // A length this close to zero names no rotation, so it is refused before normalising.
  if (glm::length(q) < 1e-6f) Refuse("a quaternion of non-zero length", value);
  // JSON has w last, while this constructor takes it first. [0, 0, 0, 2] ends up with w = 1.
  return glm::normalize(Quat(q.w, q.x, q.y, q.z));
}

Color ToColor(const nlohmann::json& value) {
  if (value.is_string()) return ColorFromHex(value.get<std::string>(), value);
  const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb[aa]\"";
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) Refuse(expected, value);
  for (auto& n : value)
    if (!n.is_number()) Refuse(expected, value);
  // List numbers are taken as they are, neither clamped nor divided by 255 as hex pairs are.
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
          value.size() == 4 ? value[3].get<float>() : 1.0f};
}

nlohmann::json FromVec2(const Vec2& v) { return {v.x, v.y}; }
nlohmann::json FromVec3(const Vec3& v) { return {v.x, v.y, v.z}; }
nlohmann::json FromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }
// Four numbers are needed here: ToQuat would take three for Euler degrees.
nlohmann::json FromQuat(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
nlohmann::json FromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

std::string Describe(const nlohmann::json& value) {
  if (value.is_object()) return "an object";
  std::string text = value.dump();
  // A text of 40 characters stays whole; one of 41 is cut to 37 plus three dots, 40 again.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace engine::JsonValues
