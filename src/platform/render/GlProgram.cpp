// GlProgram: shader compilation and uniforms.
#include "platform/render/GlProgram.h"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <utility>

namespace engine {
namespace {

// The caller owns the returned shader object and must delete it; on failure it is deleted here
// before the throw.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    // Must come before glDeleteShader, which discards the log. Text beyond 2047 characters is cut
    // to leave room for the terminator.
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  _id = glCreateProgram();
  glAttachShader(_id, vs);
  glAttachShader(_id, fs);
  glLinkProgram(_id);
  // An attached shader is only marked for deletion, so it lives on until the program itself is
  // deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(_id, sizeof log, nullptr, log);
    // A constructor that throws never reaches the destructor, so the program is deleted by hand.
    glDeleteProgram(_id);
    _id = 0;
    throw std::runtime_error("shader '" + name + "' does not link: " + log);
  }
}

GlProgram::~GlProgram() {
  if (_id) glDeleteProgram(_id);
}

// Leaves `other` with id 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _id(std::exchange(other._id, 0u)), _locations(std::move(other._locations)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this test a self-move would delete the program and keep its dead id.
  if (this != &other) {
    if (_id) glDeleteProgram(_id);
    _id = std::exchange(other._id, 0u);
    _locations = std::move(other._locations);
  }
  return *this;
}

void GlProgram::Use() const { glUseProgram(_id); }

// A missing uniform's -1 is cached too, so GL is asked once per name; glUniform calls ignore
// location -1.
int GlProgram::Location(const char* name) {
  auto it = _locations.find(std::string_view(name));
  if (it != _locations.end()) return it->second;
  int location = glGetUniformLocation(_id, name);
  _locations.emplace(name, location);
  return location;
}

// The setters write to the program currently in use, so call Use() first.
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, const Vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const Vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const Vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
// GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
void GlProgram::Set(const char* name, const Mat4& v) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(v)); }

}  // namespace engine
