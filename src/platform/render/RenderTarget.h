// RenderTarget: an offscreen framebuffer (colour and depth) to render into instead of the
// window, for screenshots at a fixed size, tests and benchmarks. Needs a current GL context.
#pragma once

namespace engine {

class RenderTarget {
public:
  // Throws std::runtime_error when the framebuffer cannot be made.
  RenderTarget(int width, int height);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Binds it for drawing and reading; the renderer and ReadPixels then use it.
  void Bind() const;
  // Back to the window's framebuffer.
  static void BindDefault();
  int Width() const { return _width; }
  int Height() const { return _height; }

private:
  unsigned int _framebuffer = 0;
  unsigned int _color = 0;  // renderbuffer, RGBA8
  unsigned int _depth = 0;  // renderbuffer, depth 24 + stencil 8
  int _width;
  int _height;
};

}  // namespace engine
