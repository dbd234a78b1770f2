// GlProgram: a linked GLSL program and its uniform locations. Internal to the render module.
#pragma once

#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
  GlProgram() = default;
  // Compiles and links; throws std::runtime_error with the compiler's log and `name`.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  void Set(const char* name, float v);
  void Set(const char* name, int v);
  void Set(const char* name, const Vec2& v);
  void Set(const char* name, const Vec3& v);
  void Set(const char* name, const Vec4& v);
  void Set(const char* name, const Mat4& v);

private:
  int Location(const char* name);

  unsigned int _id = 0;
  // Looked up by the caller's C string without building a std::string each time (a frame sets
  // some forty uniforms).
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> _locations;  // uniform name -> location (-1 if unused)
};

}  // namespace engine
