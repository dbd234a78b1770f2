// UiTextLayout: places the glyphs of a text inside a rect — lines split at '\n', each line
// aligned left/centre/right, the block aligned top/middle/bottom. Window pixels, y up.
#pragma once

#include "platform/ui/TextAlignment.h"
#include "platform/ui/UiRect.h"

#include <string_view>
#include <vector>

namespace engine {

class UiFont;
struct UiFontBake;

struct UiGlyphQuad {
  UiRect rect;
  Vec2 uvAtMin{0};  // atlas coordinate at rect.min
  Vec2 uvAtMax{0};  // atlas coordinate at rect.max
};

struct UiTextBlock {
  std::vector<UiGlyphQuad> glyphs;
  UiRect bounds;                 // ascender-to-descender box of all lines
  std::vector<float> baselines;  // y of each line's baseline
};

class UiTextLayout {
public:
  // Codepoints of UTF-8 text (a broken sequence reads as '?').
  static std::vector<int> DecodeUtf8(std::string_view text);
  // Width of one line (no '\n') at an em size of pixelSize.
  static float MeasureLine(const UiFont& font, std::string_view line, float pixelSize);
  // Width of the widest line and height of the block.
  static Vec2 Measure(const UiFont& font, std::string_view text, float pixelSize);
  // Glyph quads from `bake` for the text aligned in rect. Lines start on whole pixels so
  // unrotated text stays crisp.
  static UiTextBlock Layout(const UiFont& font, const UiFontBake& bake, std::string_view text, float pixelSize,
                            const UiRect& rect, TextAlignment alignment);
};

}  // namespace engine
