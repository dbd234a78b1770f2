// GlLoader: GLEW set-up that also works under EGL and SDL's offscreen driver.
#include "platform/render/GlLoader.h"

#include <GL/glew.h>

namespace engine {

bool GlLoader::Load(std::string& error) {
  glewExperimental = GL_TRUE;
  GLenum result = glewInit();
  // Under EGL (SDL's offscreen driver) GLEW reports "no GLX display" although it has loaded
  // every function; the function pointers tell the truth.
  if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY) {
    error = reinterpret_cast<const char*>(glewGetErrorString(result));
    return false;
  }
  if (!glGenVertexArrays || !glDrawElementsInstanced || !glVertexAttribDivisor) {
    error = "the OpenGL context has no 3.3 functions (glGenVertexArrays missing)";
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
  }  // glewInit leaves an error behind on core contexts
  return true;
}

std::string GlLoader::Describe() {
  auto text = [](GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return text(GL_VERSION) + " / " + text(GL_RENDERER);
}

}  // namespace engine
