// Text measuring and placement with the game's font.
#include "platform/ui/Text.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiTextLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;

namespace {

// The tests need the DejaVu fonts installed at these paths. Loading throws when a file is missing,
// so the fixture could not even be built.
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Loads the regular font anew for each test, so no test depends on sizes another has already
// baked.
struct TextLayoutFixture : ::testing::Test {
  std::unique_ptr<UiFont> font = UiFont::Load(kRegular);
};

}  // namespace

TEST(TextAlignmentNames, ParseTheAuthoredNames) {
  struct Case {
    const char* name;
    std::optional<TextAlignment> expected;
  };
  // "Upper" and "Top" mean the same, as do "Lower" and "Bottom". Both parts are required, and
  // letter case and the spelling "Center" must match exactly.
  const Case cases[] = {
      {"UpperLeft", TextAlignment{HorizontalAlign::Left, VerticalAlign::Top}},
      {"MiddleCenter", TextAlignment{HorizontalAlign::Center, VerticalAlign::Middle}},
      {"LowerRight", TextAlignment{HorizontalAlign::Right, VerticalAlign::Bottom}},
      {"TopRight", TextAlignment{HorizontalAlign::Right, VerticalAlign::Top}},
      {"BottomCenter", TextAlignment{HorizontalAlign::Center, VerticalAlign::Bottom}},
      {"Middle", std::nullopt},
      {"middlecenter", std::nullopt},
      {"MiddleCentre", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(TextAlignment::Parse(c.name), c.expected) << c.name;
  Text text;
  text.SetAlignment("Sideways");
  EXPECT_EQ(text.Alignment(), TextAlignment{});  // unknown names fall back to MiddleCenter
}

TEST(UiFontLoading, MissingFileNamesTheFile) {
  try {
    UiFont::Load("/no/such/font.ttf");
    // Reached only if nothing was thrown. An exception of another type is not caught below and
    // fails the test as well.
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/no/such/font.ttf"), std::string::npos);
  }
}

TEST_F(TextLayoutFixture, MeasuresKnownStrings) {
  float hello48 = UiTextLayout::MeasureLine(*font, "Hello", 48);
  EXPECT_GT(hello48, 48 * 1.5f);  // five letters are wider than a line is high...
  EXPECT_LT(hello48, 48 * 3.0f);  // ...but not absurdly so
  // Width grows in proportion to the size, so doubling 48 to 96 doubles the line.
  EXPECT_NEAR(UiTextLayout::MeasureLine(*font, "Hello", 96), 2 * hello48, 0.01f);
  // Joining the two words adds one new pair, 'o' before 'H', whose kerning has to be counted.
  EXPECT_NEAR(UiTextLayout::MeasureLine(*font, "HelloHello", 48), 2 * hello48 + font->Kerning('o', 'H', 48), 0.01f);
  auto bold = UiFont::Load(kBold);
  EXPECT_GT(UiTextLayout::MeasureLine(*bold, "Hello", 48), hello48);

  Vec2 twoLines = UiTextLayout::Measure(*font, "Hello\nHi", 48);
  // The width of a block is that of its widest line, here the first.
  EXPECT_FLOAT_EQ(twoLines.x, hello48);
  // The second line adds one line height to the ascender-to-descender box of a single line. It is
  // not two such boxes.
  EXPECT_NEAR(twoLines.y, font->Ascent(48) - font->Descent(48) + font->LineHeight(48), 0.01f);
  // 48 is the em size: a line of DejaVu Sans is a little taller, ascender to descender.
  EXPECT_NEAR(font->Ascent(48) - font->Descent(48), 48 * 1.16f, 1.0f);

  // UTF-8: an accented letter is one glyph; a broken byte reads as '?'.
  EXPECT_EQ(UiTextLayout::DecodeUtf8("K\xC3\xA9"), (std::vector<int>{'K', 0xE9}));
  // The lead byte has no continuation byte after it, so it becomes one '?' and the 'a' before it
  // is kept.
  EXPECT_EQ(UiTextLayout::DecodeUtf8("a\xC3"), (std::vector<int>{'a', '?'}));
  // These three bytes encode one character, U+20AC. It measures as a single '?', not as three.
  EXPECT_NEAR(UiTextLayout::MeasureLine(*font, "\xE2\x82\xAC", 48), font->Advance('?', 48), 0.01f);
}

TEST_F(TextLayoutFixture, AlignsTheBlockInsideTheRect) {
  const UiRect rect{{100, 100}, {700, 300}};
  const float size = 48;
  const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                         "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
  const float lineBox = font->Ascent(size) - font->Descent(size);
  const UiFontBake& bake = font->BakeFor(size);
  // The bake's pixel size differs from the requested 48, which is why Layout takes both the bake
  // and the size.
  EXPECT_EQ(bake.pixelSize, 64);
  for (const char* name : names) {
    // Dereferenced without a check, so each name in the list has to be one that Parse accepts.
    TextAlignment a = *TextAlignment::Parse(name);
    UiTextBlock block = UiTextLayout::Layout(*font, bake, "Citrus", size, rect, a);
    ASSERT_EQ(block.glyphs.size(), 6u) << name;
    const UiRect& b = block.bounds;
    EXPECT_NEAR(b.Height(), lineBox, 0.01f) << name;
    // The expected edge comes from the block's own width: centred in 100 to 700, it starts at 400
    // minus half that width.
    float expectX = a.horizontal == HorizontalAlign::Left    ? rect.min.x
                    : a.horizontal == HorizontalAlign::Right ? rect.max.x - b.Width()
                                                             : rect.Center().x - b.Width() / 2;
    // The y axis points up, so the top alignment measures from rect.max.y and the bottom one from
    // rect.min.y.
    float expectY = a.vertical == VerticalAlign::Bottom ? rect.min.y
                    : a.vertical == VerticalAlign::Top  ? rect.max.y - lineBox
                                                        : rect.Center().y - lineBox / 2;
    EXPECT_NEAR(b.min.x, expectX, 0.5f) << name;  // lines start on whole pixels
    EXPECT_NEAR(b.min.y, expectY, 0.5f) << name;
    // Glyphs stand on the baseline inside the block: 'C' rises well above it.
    const UiGlyphQuad& c = block.glyphs[0];
    // One pixel of slack on either side, since a glyph's drawn quad need not match the measured
    // width exactly.
    EXPECT_GE(c.rect.min.x, b.min.x - 1) << name;
    EXPECT_LE(block.glyphs.back().rect.max.x, b.max.x + 1) << name;
    EXPECT_GT(c.rect.max.y, block.baselines[0] + size * 0.5f) << name;
    EXPECT_LT(c.rect.max.y, b.max.y + 1) << name;
  }
}

TEST_F(TextLayoutFixture, LinesAreCentredEachOnItsOwn) {
  const UiRect rect{{0, 0}, {1000, 400}};
  UiTextBlock block = UiTextLayout::Layout(*font, font->BakeFor(40), "A wide first line\nok", 40, rect,
                                           *TextAlignment::Parse("MiddleCenter"));
  ASSERT_EQ(block.baselines.size(), 2u);
  // The first baseline is the higher one and y grows upwards, so the difference is positive.
  EXPECT_NEAR(block.baselines[0] - block.baselines[1], font->LineHeight(40), 1.0f);
  // The last two glyphs are 'o' and 'k', so this is the first letter of the short line.
  const UiGlyphQuad& firstOfShort = block.glyphs[block.glyphs.size() - 2];
  EXPECT_GT(firstOfShort.rect.min.x, block.glyphs[0].rect.min.x + 100);
  float shortWidth = UiTextLayout::MeasureLine(*font, "ok", 40);
  // The rect is 1000 wide, so a centred line starts at 500 minus half its width. The tolerance
  // leaves room for whole-pixel starts and the gap between the pen position and the glyph's edge.
  EXPECT_NEAR(firstOfShort.rect.min.x, 500 - shortWidth / 2, 3.0f);
}
