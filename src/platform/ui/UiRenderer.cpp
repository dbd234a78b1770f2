// UiRenderer on OpenGL 3.3 core: canvases flattened by UiTraversal become one vertex buffer
// of quads, drawn in runs that share a texture.
#include "platform/ui/UiRenderer.h"

#include "platform/render/GlLoader.h"
#include "platform/render/GlProgram.h"
#include "platform/render/PixelBuffer.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiTextLayout.h"
#include "platform/ui/UiTraversal.h"

#include <GL/glew.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace engine {

namespace {

// Draws a scene's canvases, loose triangles or a text panel over whatever is already in the
// framebuffer. Each entry point makes sure the GL objects exist, captures the caller's GL state,
// sets its own in BeginPass, gathers vertices and runs on the CPU, then calls Submit and restores
// the state. Positions are window pixels with y up, which the vertex shader maps to clip space.
// Nothing is depth tested, so the order in which quads are added decides what covers what. Fonts,
// atlases, sprites and the vertex lists live in Impl and are reused between frames.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One shader serves all quads: flat colours sample a white pixel, and glyph atlases are swizzled
// to read as white with coverage in alpha.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = vColor * texture(uTexture, vUv); }
)";

struct Vertex {
  float x, y, u, v, r, g, b, a;
};

// A stretch of consecutive vertices drawn with one texture. Runs are not sorted by texture, since
// that would change which quad covers which.
struct Run {
  GLuint texture;
  GLint first;
  GLsizei count;
};

// GL state the renderer changes, captured before and put back after.
struct SavedState {
  GLboolean blend, depthTest, cullFace, scissorTest;
  GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
  GLint program, vertexArray, arrayBuffer, activeTexture, texture2d, sampler, unpackAlignment;
  GLint viewport[4];

  void Capture() {
    blend = glIsEnabled(GL_BLEND);
    depthTest = glIsEnabled(GL_DEPTH_TEST);
    cullFace = glIsEnabled(GL_CULL_FACE);
    scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The texture and sampler queries below answer for the active unit, so the caller's unit is
    // read first and unit 0, the one this renderer draws with, is selected before them.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture2d);
    glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }
  static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
  void Restore() const {
    Set(GL_BLEND, blend);
    Set(GL_DEPTH_TEST, depthTest);
    Set(GL_CULL_FACE, cullFace);
    Set(GL_SCISSOR_TEST, scissorTest);
    glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
    glBlendEquationSeparate(blendEqRgb, blendEqAlpha);
    glUseProgram(program);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
    // Unit 0 gets its texture back before the caller's active unit is selected; the other way
    // round, the texture could be bound to the wrong unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture2d);
    glBindSampler(0, sampler);
    glActiveTexture(activeTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  }
};

// Turns counterclockwise for positive angles, as y points up. A quarter turn (cos 0, sin 1) of (3,
// 1) about (1, 1) has d = (2, 0) and gives (1, 3).
Vec2 Rotate(Vec2 p, Vec2 about, float cosA, float sinA) {
  Vec2 d = p - about;
  return about + Vec2(d.x * cosA - d.y * sinA, d.x * sinA + d.y * cosA);
}

}  // namespace

struct UiRenderer::Impl {
  // A texture of 0 records a sprite that failed to load; AddImage then uses the white pixel.
  struct Sprite {
    GLuint texture = 0;
    Vec2 size{0};
  };

  UiRendererOptions options;
  std::unique_ptr<UiFont> regular, bold;
  bool glReady = false, glFailed = false;
  std::unique_ptr<GlProgram> program;
  GLuint vertexArray = 0, vertexBuffer = 0, white = 0;
  // Keyed by the address of a bake, which holds because the fonts above own their bakes and live
  // as long as this Impl.
  std::map<const UiFontBake*, GLuint> atlases;
  std::unordered_map<std::string, Sprite> sprites;
  std::vector<Vertex> vertices;
  std::vector<Run> runs;
  int drawCalls = 0;
  int triangles = 0;

  bool InitGl();
  void FreeGl();
  GLuint Atlas(const UiFontBake& bake);
  const Sprite& LoadSprite(const std::string& path);
  std::string SpriteFile(const std::string& path) const;
  void Quad(GLuint texture, const Vec2 corners[4], Vec2 uvAtMin, Vec2 uvAtMax, const Color& color);
  void AddImage(const UiNode& node, const Image& image);
  void AddText(const UiNode& node, const Text& text);
  void AddFocusRing(const UiNode& node, Color bright);
  void AddGlyphs(const UiTextBlock& block, GLuint texture, Vec2 offset, const Color& color, Vec2 pivot, float cosA,
                 float sinA);
  void BeginPass(int width, int height);  // the GL state both passes draw with
  void Submit(int width, int height);
};

// Creates the program, buffers and white texture on first use. A failure is remembered, so later
// frames return false at once instead of retrying and logging again.
bool UiRenderer::Impl::InitGl() {
  if (glReady) return true;
  if (glFailed) return false;
  glFailed = true;  // until everything below succeeds
  std::string error;
  if (!GlLoader::Load(error)) {
    Log::Error("UiRenderer: {}", error);
    return false;
  }
  try {
    program = std::make_unique<GlProgram>("user interface", kVertexShader, kFragmentShader);
  } catch (const std::exception& e) {
    Log::Error("UiRenderer: {}", e.what());
    return false;
  }

  // The callers run this before SavedState::Capture, so it has to put back the bindings it changes
  // itself; otherwise Capture would record this renderer's objects as the caller's.
  GLint oldVertexArray = 0, oldBuffer = 0, oldTexture = 0, oldActive = 0;
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVertexArray);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &oldBuffer);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &oldActive);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glBindVertexArray(vertexArray);
  // glVertexAttribPointer stores the currently bound array buffer in the bound vertex array, so
  // both must be bound before the attributes are described. The locations 0, 1 and 2 match the
  // vertex shader, and the offsets follow Vertex.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));

  const unsigned char whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  // The default minifying filter expects mipmaps, and with a single level the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glBindTexture(GL_TEXTURE_2D, oldTexture);
  glActiveTexture(oldActive);
  glBindBuffer(GL_ARRAY_BUFFER, oldBuffer);
  glBindVertexArray(oldVertexArray);
  glFailed = false;
  glReady = true;
  return true;
}

// Needs the GL context that made these objects to be current, so the renderer must be destroyed
// before that context. Without a successful InitGl it does nothing.
void UiRenderer::Impl::FreeGl() {
  if (!glReady) return;
  for (auto& [bake, texture] : atlases) glDeleteTextures(1, &texture);
  for (auto& [path, sprite] : sprites)
    if (sprite.texture) glDeleteTextures(1, &sprite.texture);
  glDeleteTextures(1, &white);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
  program.reset();
  glReady = false;
}

// Called while the renderer's state is set (texture unit 0 active, unpack alignment free).
GLuint UiRenderer::Impl::Atlas(const UiFontBake& bake) {
  if (auto it = atlases.find(&bake); it != atlases.end()) return it->second;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed, one byte per pixel, whereas GL's default assumes rows aligned to four
  // bytes. SavedState puts the caller's value back.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bake.width, bake.height, 0, GL_RED, GL_UNSIGNED_BYTE, bake.pixels.data());
  // Coverage in red becomes white with that alpha, so glyphs share the quad shader.
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  atlases[&bake] = texture;
  return texture;
}

// A resolver in the options decides alone. Otherwise "icons/star" becomes "icons/star.png" and
// "icons/star.tga" stays as it is; a dot inside the last name counts as the start of an extension.
std::string UiRenderer::Impl::SpriteFile(const std::string& path) const {
  if (options.resolveSprite) return options.resolveSprite(path);
  return std::filesystem::path(path).has_extension() ? path : path + ".png";
}

const UiRenderer::Impl::Sprite& UiRenderer::Impl::LoadSprite(const std::string& path) {
  if (auto it = sprites.find(path); it != sprites.end()) return it->second;
  Sprite sprite;
  std::string file = SpriteFile(path);
  int w = 0, h = 0, channels = 0;
  if (unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
    glGenTextures(1, &sprite.texture);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The smaller levels are made here: llvmpipe's glGenerateMipmap builds its shaders on first
    // use, 45-75 ms in the middle of a frame, where this takes well under a millisecond.
    PixelBuffer level{w, h, std::vector<std::uint8_t>(pixels, pixels + std::size_t(w) * h * 4)};
    // Uploads levels down to 1 by 1, because mipmap filtering needs the full chain. HalfSize must
    // follow GL's sizes, halving rounded down but not below 1: 8 by 2, 4 by 1, 2 by 1, 1 by 1.
    for (GLint index = 0;; ++index) {
      glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.rgba.data());
      if (level.width == 1 && level.height == 1) break;
      level = HalfSize(level);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
    sprite.size = Vec2(w, h);
  } else {
    Log::Warn("UiRenderer: sprite {} ({}) cannot be loaded: {}; drawing a flat colour", path, file,
              stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
  }
  // Failures are stored too, so a bad path is read and warned about once, not in each frame. The
  // returned reference survives later insertions, as unordered_map does not move its elements.
  return sprites.emplace(path, sprite).first->second;
}

// Appends two triangles, joining the last run when the texture is the same. Textures A, A, B, A
// make three runs of 12, 6 and 6 vertices. Fully transparent quads are dropped and do not split a
// run.
void UiRenderer::Impl::Quad(GLuint texture, const Vec2 c[4], Vec2 uvAtMin, Vec2 uvAtMax, const Color& color) {
  if (color.a <= 0) return;
  if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, static_cast<GLint>(vertices.size()), 0});
  // Corners: bottom-left, bottom-right, top-right, top-left.
  const Vec2 uv[4] = {uvAtMin, {uvAtMax.x, uvAtMin.y}, uvAtMax, {uvAtMin.x, uvAtMax.y}};
  for (int i : {0, 1, 2, 0, 2, 3})
    vertices.push_back({c[i].x, c[i].y, uv[i].x, uv[i].y, color.r, color.g, color.b, color.a});
  runs.back().count += 6;
}

void UiRenderer::Impl::AddImage(const UiNode& node, const Image& image) {
  GLuint texture = white;
  Vec2 spriteSize{0};
  if (!image.Sprite().empty()) {
    const Sprite& sprite = LoadSprite(image.Sprite());
    if (sprite.texture) {
      texture = sprite.texture;
      spriteSize = sprite.size;
    }
  }
  // The sprite size stays zero for a flat colour or a sprite that failed to load, so ComputeQuad
  // must cope with that.
  ImageQuad quad = image.ComputeQuad(node.layout.Screen(), spriteSize);
  if (quad.rect.Width() <= 0 || quad.rect.Height() <= 0) return;
  Color color = image.GetColor();
  // An image on the same object as an enabled button takes the button's tint, multiplied per
  // channel: red 0.8 with tint 0.5 gives 0.4. The node's interactable flag is passed on so that
  // the tint can reflect it.
  if (auto* button = node.object->GetComponent<Button>(); button && button->IsEnabled()) {
    Color tint = button->Tint(node.interactable);
    color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
  }
  color.a *= node.alpha;
  const Vec2 corners[4] = {
      quad.rect.min, {quad.rect.max.x, quad.rect.min.y}, quad.rect.max, {quad.rect.min.x, quad.rect.max.y}};
  Quad(texture, corners, quad.uvAtMin, quad.uvAtMax, color);
}

void UiRenderer::Impl::AddFocusRing(const UiNode& node, Color bright) {
  // Canvas units, so the frame keeps its weight on every screen; never thinner than 2 pixels.
  const float scale = node.layout.scale.y;
  const float band = std::max(2.0f, std::round(7 * scale)), rim = std::max(1.0f, std::round(3 * scale));
  const float gap = std::round(4 * scale);
  const UiRect rect = node.layout.Screen();
  auto frame = [this](UiRect inner, float width, const Color& color) {
    const UiRect outer{inner.min - Vec2(width), inner.max + Vec2(width)};
    // The bottom and top strips span the full width and the side strips fill just the height
    // between them. The strips must not overlap, or translucent corners would blend twice and look
    // darker or brighter.
    const UiRect sides[4] = {{outer.min, {outer.max.x, inner.min.y}},
                             {{outer.min.x, inner.max.y}, outer.max},
                             {{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
                             {{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}};
    for (const UiRect& r : sides) {
      const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
      Quad(white, corners, Vec2(0.5f), Vec2(0.5f), color);
    }
  };
  const UiRect inner{rect.min - Vec2(gap), rect.max + Vec2(gap)};
  bright.a *= node.alpha;
  frame(inner, band, bright);
  frame({inner.min - Vec2(band), inner.max + Vec2(band)}, rim, Color(0.05f, 0.04f, 0.08f, 0.9f * node.alpha));
}

void UiRenderer::Impl::AddGlyphs(const UiTextBlock& block, GLuint texture, Vec2 offset, const Color& color, Vec2 pivot,
                                 float cosA, float sinA) {
  for (const UiGlyphQuad& g : block.glyphs) {
    // The offset is added before the rotation, so shadows and outlines turn together with the text
    // instead of keeping a fixed screen direction.
    Vec2 lo = g.rect.min + offset, hi = g.rect.max + offset;
    Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    // Zero marks unrotated text, which skips the work and keeps its corners exact. A half turn
    // still passes, because the float sine of pi is tiny but not zero.
    if (sinA != 0)
      for (Vec2& c : corners) c = Rotate(c, pivot, cosA, sinA);
    Quad(texture, corners, g.uvAtMin, g.uvAtMax, color);
  }
}

void UiRenderer::Impl::AddText(const UiNode& node, const Text& text) {
  if (text.GetText().empty()) return;
  // Text is laid out at its final window size: 24 canvas units at scale 0.5 become 12 pixels,
  // drawn from the 16-pixel atlas. Sizes below one pixel are skipped.
  float pixelSize = text.DrawnFontSize() * node.layout.scale.y;
  if (pixelSize < 1) return;
  const UiFont& font = text.Bold() ? *bold : *regular;
  const UiFontBake& bake = font.BakeFor(pixelSize);
  GLuint texture = Atlas(bake);
  // The layout must get the same bake that the texture was made from, since the glyph coordinates
  // it returns refer to that atlas.
  UiTextBlock block =
      UiTextLayout::Layout(font, bake, text.GetText(), pixelSize, node.layout.Screen(), text.Alignment());
  float radians = glm::radians(text.Rotation());
  float cosA = std::cos(radians), sinA = text.Rotation() == 0 ? 0.0f : std::sin(radians);
  Vec2 pivot = node.layout.pivotPoint;
  auto faded = [&](Color c) {
    c.a *= node.alpha;
    return c;
  };
  // Shadow, outline and face are added back to front. They share one atlas, so together they can
  // still form a single run.
  if (text.Shadow())
    AddGlyphs(block, texture, text.ShadowOffset() * node.layout.scale, faded(text.ShadowColor()), pivot, cosA, sinA);
  if (text.Outline()) {
    // The outline is eight shifted copies of the text, 5% of its size away but at least a pixel:
    // 40 gives 2, 16 gives 1. The diagonals use 0.7 so that their distance is about the same as
    // that of the straight ones.
    float w = std::max(1.0f, std::round(pixelSize * 0.05f));
    for (Vec2 d : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1), Vec2(-0.7f, -0.7f), Vec2(0.7f, -0.7f),
                   Vec2(-0.7f, 0.7f), Vec2(0.7f, 0.7f)})
      AddGlyphs(block, texture, d * w, faded(text.OutlineColor()), pivot, cosA, sinA);
  }
  AddGlyphs(block, texture, Vec2(0), faded(text.GetColor()), pivot, cosA, sinA);
}

// Uploads the gathered vertices and issues one draw per run, in order. BeginPass must have run
// first, as the program, blending and texture unit come from there.
void UiRenderer::Impl::Submit(int width, int height) {
  drawCalls = 0;
  triangles = static_cast<int>(vertices.size() / 3);
  if (vertices.empty()) return;
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // A fresh store each frame, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STREAM_DRAW);
  program->Set("uScreen", Vec2(static_cast<float>(width), static_cast<float>(height)));
  for (const Run& run : runs) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    ++drawCalls;
  }
}

// Both fonts are loaded here, and UiFont::Load throws if one is unusable. No GL call is made until
// the first draw, so a context is not needed yet.
UiRenderer::UiRenderer(UiRendererOptions options) : _impl(std::make_unique<Impl>()) {
  _impl->options = std::move(options);
  _impl->regular = UiFont::Load(_impl->options.regularFont);
  _impl->bold = UiFont::Load(_impl->options.boldFont);
}

UiRenderer::~UiRenderer() { _impl->FreeGl(); }

// The counters belong to the latest pass, so a DrawTriangles or DrawPanel that submits after Draw
// replaces its numbers.
int UiRenderer::LastDrawCalls() const { return _impl->drawCalls; }
int UiRenderer::LastTriangles() const { return _impl->triangles; }
const UiFont& UiRenderer::RegularFont() const { return *_impl->regular; }
const UiFont& UiRenderer::BoldFont() const { return *_impl->bold; }

void UiRenderer::Draw(const Scene& scene, int width, int height) {
  Impl& r = *_impl;
  // Cleared before the early returns, so a frame with nothing to draw reports 0 instead of the
  // previous counts.
  r.drawCalls = 0;
  r.triangles = 0;
  if (width <= 0 || height <= 0) return;
  std::vector<UiNode> nodes = UiTraversal::Collect(scene, Vec2(width, height));
  // An empty interface returns before GL is touched. InitGl has to precede BeginPass, which uses
  // the program it creates.
  if (nodes.empty() || !r.InitGl()) return;

  SavedState saved;
  saved.Capture();
  r.BeginPass(width, height);

  r.vertices.clear();
  r.runs.clear();
  for (const UiNode& node : nodes) {
    if (node.alpha <= 0) continue;
    // The ring goes in before the button's own image and text, so it lies beneath them but above
    // nodes drawn earlier. The conditions hide it while the button is locked, even if it still
    // holds the focus.
    if (auto* button = node.object->GetComponent<Button>();
        button && button->IsEnabled() && button->IsFocused() && button->Interactable() && node.interactable)
      r.AddFocusRing(node, button->FocusRingColor());
    if (auto* image = node.object->GetComponent<Image>(); image && image->IsEnabled()) r.AddImage(node, *image);
    if (auto* text = node.object->GetComponent<Text>(); text && text->IsEnabled()) r.AddText(node, *text);
  }
  r.Submit(width, height);
  saved.Restore();
}

// Draws coloured triangles given in window pixels with y down, flipping y on the way in. They
// share one run on the white pixel, so they cost a single draw call.
void UiRenderer::DrawTriangles(const std::vector<UiVertex>& triangles, int width, int height) {
  Impl& r = *_impl;
  if (width <= 0 || height <= 0 || triangles.size() < 3 || !r.InitGl()) return;
  SavedState saved;
  saved.Capture();
  r.BeginPass(width, height);
  r.vertices.clear();
  r.runs.assign(1, {r.white, 0, 0});
  const float h = static_cast<float>(height);
  // Takes whole triangles only: with 7 vertices the last one is ignored.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    for (std::size_t k = i; k < i + 3; ++k) {
      const UiVertex& v = triangles[k];
      // Layout space has its origin at the bottom left.
      r.vertices.push_back({v.position.x, h - v.position.y, 0.5f, 0.5f, v.color.r, v.color.g, v.color.b, v.color.a});
      r.runs.back().count += 1;
    }
  r.Submit(width, height);
  saved.Restore();
}

void UiRenderer::DrawPanel(const std::string& text, Vec2 topLeft, float pixelSize, int width, int height) {
  Impl& r = *_impl;
  if (width <= 0 || height <= 0 || text.empty() || pixelSize < 1 || !r.InitGl()) return;
  SavedState saved;
  saved.Capture();
  r.BeginPass(width, height);
  r.vertices.clear();
  r.runs.clear();
  const UiFont& font = *r.regular;
  const UiFontBake& bake = font.BakeFor(pixelSize);
  // Must follow BeginPass, because a first upload binds the texture on the active unit, and follow
  // Capture, because it changes the unpack alignment.
  const GLuint atlas = r.Atlas(bake);
  const Vec2 size = UiTextLayout::Measure(font, text, pixelSize);
  const float pad = std::round(pixelSize * 0.4f), h = static_cast<float>(height);
  // Layout space has its origin at the bottom left.
  const UiRect box{{topLeft.x, h - topLeft.y - size.y - 2 * pad}, {topLeft.x + size.x + 2 * pad, h - topLeft.y}};
  const Vec2 backing[4] = {box.min, {box.max.x, box.min.y}, box.max, {box.min.x, box.max.y}};
  r.Quad(r.white, backing, Vec2(0.5f), Vec2(0.5f), Color(0.05f, 0.05f, 0.1f, 0.7f));
  const UiRect inner{box.min + Vec2(pad), box.max - Vec2(pad)};
  const UiTextBlock block =
      UiTextLayout::Layout(font, bake, text, pixelSize, inner, {HorizontalAlign::Left, VerticalAlign::Top});
  r.AddGlyphs(block, atlas, Vec2(0), Color(1, 1, 0.85f, 1), Vec2(0), 1, 0);
  r.Submit(width, height);
  saved.Restore();
}

void UiRenderer::Impl::BeginPass(int width, int height) {
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);
  glDisable(GL_DEPTH_TEST);
  // Rotated, flipped or caller-supplied triangles may have either winding, so none may be culled.
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  program->Use();
  program->Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  // A sampler object left on unit 0 would override the filters and wrapping set on the textures
  // themselves.
  glBindSampler(0, 0);
}

}  // namespace engine
