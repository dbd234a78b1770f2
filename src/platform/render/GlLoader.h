// GlLoader: loads the OpenGL functions (GLEW) for the current context, once per process.
// Internal to the render module.
#pragma once

#include <string>

namespace engine {

class GlLoader {
public:
  // Loads the functions for the current context; returns false and fills `error` when the
  // context lacks OpenGL 3.3 functions.
  static bool Load(std::string& error);
  // "4.5 (Core Profile) Mesa ..." and the renderer name, for the log.
  static std::string Describe();
};

}  // namespace engine
