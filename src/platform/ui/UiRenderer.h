// UiRenderer: draws the switched-on canvases of a scene over the 3D picture with OpenGL 3.3:
// one shader for coloured and textured quads, batched per texture, texts from font atlases.
// Construct and destroy it with the GL context current; the app calls Draw after the 3D pass.
#pragma once

#include "platform/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class UiFont;

// A corner of a flat-coloured triangle drawn over the interface (the on-screen controls).
struct UiVertex {
  Vec2 position;  // window pixels, origin top-left, y down
  Color color;
};

struct UiRendererOptions {
  std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // File of a sprite's resource path ("sprites/Heart" -> ".../content/sprites/Heart.png").
  // Empty: the path itself, with ".png" added when it has no extension.
  std::function<std::string(const std::string& resourcePath)> resolveSprite;
};

class UiRenderer {
public:
  // Loads the fonts (throws std::runtime_error naming a missing font file). GL objects are
  // made on the first Draw.
  explicit UiRenderer(UiRendererOptions options = {});
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Draws into the bound framebuffer of `width` x `height` pixels with blending on and depth
  // test off; every GL state it changes is put back. Canvases by _sortOrder, elements in
  // hierarchy order (later siblings on top).
  void Draw(const Scene& scene, int width, int height);
  // Flat-coloured triangles (three vertices each) over whatever is drawn, with the same GL
  // state promise as Draw.
  void DrawTriangles(const std::vector<UiVertex>& triangles, int width, int height);

  // A block of text (lines split at '\n') in the regular font on a dark, half-clear backing,
  // its top-left corner at `topLeft` (window pixels, y down); for developer read-outs. Same GL
  // state promise as Draw.
  void DrawPanel(const std::string& text, Vec2 topLeft, float pixelSize, int width, int height);

  int LastDrawCalls() const;      // draw calls of the last Draw (one per texture run)
  int LastTriangles() const;      // triangles of the last Draw
  const UiFont& RegularFont() const;
  const UiFont& BoldFont() const;

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
