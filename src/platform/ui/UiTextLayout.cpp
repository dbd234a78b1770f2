// Text placement for UiRenderer and for measuring.
#include "platform/ui/UiTextLayout.h"

#include "platform/ui/UiFont.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Yields at least one entry, even for empty text, so `lines.size() - 1` in the height sums below
// cannot wrap around. A trailing '\n' adds an empty last line: "a\n" gives "a" and "". The views
// point into `text` and are valid only as long as it is.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

std::vector<int> UiTextLayout::DecodeUtf8(std::string_view text) {
  std::vector<int> codepoints;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A continuation byte in lead position, or a sequence cut off by the end of the text, costs
    // one '?' and one byte.
    if (length == 0 || i + length > text.size()) {
      codepoints.push_back('?');
      ++i;
      continue;
    }
    // The mask strips the length marker from the lead byte. For two bytes, 0xFF >> 3 = 0x1F, so
    // 0xC3 0xA9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    int cp = length == 1 ? c : c & (0xFF >> (length + 1));
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next >> 6) == 0x2;
      cp = (cp << 6) | (next & 0x3F);
    }
    codepoints.push_back(valid ? cp : '?');
    // After a bad continuation byte only the lead is skipped, so the bytes behind it are decoded
    // afresh: 0xC3 followed by 'A' reads as '?' and 'A'.
    i += valid ? length : 1;
  }
  return codepoints;
}

float UiTextLayout::MeasureLine(const UiFont& font, std::string_view line, float pixelSize) {
  std::vector<int> cps = DecodeUtf8(line);
  float width = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    width += font.Advance(cps[i], pixelSize);
    if (i + 1 < cps.size()) width += font.Kerning(cps[i], cps[i + 1], pixelSize);
  }
  return width;
}

Vec2 UiTextLayout::Measure(const UiFont& font, std::string_view text, float pixelSize) {
  std::vector<std::string_view> lines = SplitLines(text);
  float width = 0;
  for (std::string_view line : lines) width = std::max(width, MeasureLine(font, line, pixelSize));
  float height = font.Ascent(pixelSize) - font.Descent(pixelSize) + (lines.size() - 1) * font.LineHeight(pixelSize);
  return {width, height};
}

UiTextBlock UiTextLayout::Layout(const UiFont& font, const UiFontBake& bake, std::string_view text, float pixelSize,
                                 const UiRect& rect, TextAlignment alignment) {
  UiTextBlock block;
  std::vector<std::string_view> lines = SplitLines(text);
  float ascent = font.Ascent(pixelSize), descent = font.Descent(pixelSize), lineHeight = font.LineHeight(pixelSize);
  float blockHeight = ascent - descent + (lines.size() - 1) * lineHeight;
  // Upper edge of the block, with y up. For a rect from y 0 to 100 and a block 40 high: top 100,
  // bottom 40, middle 50 + 20 = 70.
  float top = alignment.vertical == VerticalAlign::Top      ? rect.max.y
              : alignment.vertical == VerticalAlign::Bottom ? rect.min.y + blockHeight
                                                            : rect.Center().y + blockHeight * 0.5f;
  float firstBaseline = std::round(top - ascent);
  // Glyph boxes are in pixels of the baked size; a bake at 32 drawn at 16 is scaled by 0.5.
  float k = pixelSize / static_cast<float>(bake.pixelSize);
  // The x range starts inside out, from the rect's right edge to its left, so the lines below pull
  // it to the text's own extent instead of the rect's.
  block.bounds = {Vec2(rect.max.x, firstBaseline + ascent - blockHeight), Vec2(rect.min.x, firstBaseline + ascent)};

  for (size_t n = 0; n < lines.size(); ++n) {
    // Each offset is rounded from the first baseline, so rounding errors don't add up: line height
    // 18.6 gives offsets 0, 19, 37.
    float baseline = firstBaseline - std::round(n * lineHeight);
    block.baselines.push_back(baseline);
    float width = MeasureLine(font, lines[n], pixelSize);
    float x = alignment.horizontal == HorizontalAlign::Left    ? rect.min.x
              : alignment.horizontal == HorizontalAlign::Right ? rect.max.x - width
                                                               : rect.Center().x - width * 0.5f;
    x = std::round(x);
    block.bounds.min.x = std::min(block.bounds.min.x, x);
    block.bounds.max.x = std::max(block.bounds.max.x, x + width);
    std::vector<int> cps = DecodeUtf8(lines[n]);
    for (size_t i = 0; i < cps.size(); ++i) {
      int cp = UiFont::Drawable(cps[i]);
      const UiGlyph& g = bake.glyphs[cp];
      // A glyph with nothing to draw gets no quad but still moves the pen on below.
      if (g.present && g.x1 > g.x0) {
        UiGlyphQuad quad;
        // Glyph y runs down from the baseline and the rect's y runs up, so y1 gives the lower
        // edge, and v1 goes with it in uvAtMin.
        quad.rect = {Vec2(x + g.x0 * k, baseline - g.y1 * k), Vec2(x + g.x1 * k, baseline - g.y0 * k)};
        quad.uvAtMin = {g.u0, g.v1};
        quad.uvAtMax = {g.u1, g.v0};
        block.glyphs.push_back(quad);
      }
      x += font.Advance(cp, pixelSize);
      if (i + 1 < cps.size()) x += font.Kerning(cps[i], cps[i + 1], pixelSize);
    }
  }
  return block;
}

}  // namespace engine
