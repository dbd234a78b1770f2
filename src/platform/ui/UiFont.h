// UiFont: a TrueType font for the user interface — metrics for measuring text and glyph
// bitmaps baked into atlases at a few pixel sizes (on the CPU; UiRenderer uploads them).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One glyph of a baked atlas. Offsets are in bake pixels from the pen on the baseline, y down.
struct UiGlyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad corners relative to the pen
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates (v0 at the top edge y0)
  bool present = false;
};

// An atlas: single-channel coverage, row 0 at the top.
struct UiFontBake {
  int pixelSize = 0;  // the em size the glyphs were drawn at
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  std::vector<UiGlyph> glyphs;  // by codepoint, 0..kLastCodepoint
};

class UiFont {
public:
  static constexpr int kLastCodepoint = 255;  // ASCII and Latin-1: the game's own text
  // Sizes the atlases are drawn at; a text uses the smallest at least as large as it needs.
  static constexpr int kBakeSizes[] = {16, 32, 64, 128};

  // Throws std::runtime_error naming the file when it cannot be read or is not a font.
  static std::unique_ptr<UiFont> Load(const std::string& path);
  ~UiFont();

  const std::string& Path() const { return _path; }

  // Metrics at an em size of `pixelSize` (the usual meaning of a font size in pixels).
  float Ascent(float pixelSize) const;      // above the baseline, positive
  float Descent(float pixelSize) const;     // below the baseline, negative
  float LineHeight(float pixelSize) const;  // baseline to baseline
  float Advance(int codepoint, float pixelSize) const;
  float Kerning(int left, int right, float pixelSize) const;
  // Codepoints outside the baked set draw as '?'.
  static int Drawable(int codepoint) {
    return (codepoint >= 32 && codepoint <= 126) || (codepoint >= 160 && codepoint <= kLastCodepoint) ? codepoint : '?';
  }

  // The atlas a text of `pixelSize` draws from (baked on first use).
  const UiFontBake& BakeFor(float pixelSize) const;
  const UiFontBake& Bake(int bakeSize) const;

private:
  struct Impl;
  explicit UiFont(std::unique_ptr<Impl> impl, std::string path);
  std::unique_ptr<Impl> _impl;
  std::string _path;
};

}  // namespace engine
