// RenderTarget: framebuffer object with two renderbuffers.
#include "platform/render/RenderTarget.h"

#include <GL/glew.h>

#include <stdexcept>
#include <string>

namespace engine {

// Leaves the window's framebuffer bound on success and on an incomplete framebuffer, whatever was
// bound before, so callers must call Bind() before drawing.
RenderTarget::RenderTarget(int width, int height) : _width(width), _height(height) {
  // Checked before any GL object exists, so this throw has nothing to free; 0x720 is refused here.
  if (width <= 0 || height <= 0)
    throw std::runtime_error("RenderTarget: bad size " + std::to_string(width) + "x" + std::to_string(height));
  glGenFramebuffers(1, &_framebuffer);
  glGenRenderbuffers(1, &_color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  // Depth and stencil share one packed renderbuffer, which is why a single attachment point takes
  // both below.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // A constructor that throws gets no destructor call, so the three objects are freed by hand
    // here.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    throw std::runtime_error("RenderTarget: framebuffer incomplete (status " + std::to_string(status) + ")");
  }
}

RenderTarget::~RenderTarget() {
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // Unbinds only if this target is still the current one; another bound framebuffer stays bound.
  if (static_cast<GLuint>(bound) == _framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer); }
void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

}  // namespace engine
