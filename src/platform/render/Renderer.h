// Renderer: draws a scene's 3D picture with OpenGL 3.3 — the sky, meshes with banded light and
// ink outlines, blob shadows, transparent meshes and particles — into the bound framebuffer.
// A per-app service (Runtime::Provide<Renderer>); construct and destroy it with the context
// current.
//
// A frame in the app:
//   renderer.RenderScene(scene, window.DrawableWidth(), window.DrawableHeight());
//   ui.Draw(scene, w, h);       // overlays, see the GL state promised below
//   window.SwapBuffers();
#pragma once

#include "platform/core/Math.h"
#include "platform/render/PixelBuffer.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

// Tuning of the look that is not authored per scene.
struct RenderSettings {
  float fogStart = 35;        // world units from the camera where fog begins
  float fogEnd = 150;         // where it reaches full strength
  float fogStrength = 0.85f;  // the most a surface turns into the horizon colour
  float outlineWidth = 2.0f;  // pixels at 720 lines (scaled with the viewport's height)
  bool outlines = true;       // the ink outline pass (off: one pass fewer for slow machines)
};

struct RenderStats {
  int drawCalls = 0;  // GL draw calls of the last RenderScene
  int meshes = 0;     // mesh instances drawn
  int culled = 0;     // mesh instances left out: wholly outside the view
  int triangles = 0;  // triangles submitted by the lit pass (opaque and transparent meshes)
  int outlineTriangles = 0;  // triangles submitted by the outline pass
  int particles = 0;
  int shadows = 0;
};

class Renderer {
public:
  // Compiles the shaders and makes the shared GL objects; throws std::runtime_error when the
  // current context cannot run them.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the scene through its main camera (Camera::Main) into the bound framebuffer of
  // width x height pixels. With no camera, clears to a plain sky colour (warned once).
  // Afterwards, for the overlay pass: depth test off, depth writes on, face culling off,
  // blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA), viewport the full size, program,
  // vertex array and texture bindings 0, active texture unit 0.
  void RenderScene(const Scene& scene, int width, int height);

  // The bound framebuffer's pixels (rows from the top, alpha 255).
  PixelBuffer ReadPixels(int width, int height) const;
  // The bound framebuffer at the size of the last RenderScene as a PNG; false (and a log
  // line naming the file) when it cannot be written.
  bool SaveScreenshotPng(const std::string& path) const;
  static bool SavePng(const PixelBuffer& pixels, const std::string& path);

  // Waits until GL has carried out every command so far (frame timing in benchmarks).
  void Finish() const;

  RenderSettings& Settings() { return _settings; }
  const RenderStats& LastStats() const { return _stats; }

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
  RenderSettings _settings;
  RenderStats _stats;
  int _lastWidth = 0;
  int _lastHeight = 0;
};

}  // namespace engine
