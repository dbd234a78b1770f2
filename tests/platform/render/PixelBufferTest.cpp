// The smaller levels of a sprite's texture.
#include "platform/render/PixelBuffer.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Checks HalfSize on RGBA pictures small enough to work out by hand. Picture only wraps the bytes
// it is given, so the caller must supply width * height * 4 of them, row by row.
PixelBuffer Picture(int width, int height, std::vector<std::uint8_t> rgba) { return {width, height, std::move(rgba)}; }

}  // namespace

TEST(PixelBufferHalfSize, AveragesEachTwoByTwoAndWeighsColourByAlpha) {
  // Left pair: red opaque beside a fully transparent black pixel (a sprite's edge); right:
  // four greys.
  const PixelBuffer picture = Picture(4, 2, {
      255, 0, 0, 255,   0, 0, 0, 0,       10, 10, 10, 255,  30, 30, 30, 255,
      255, 0, 0, 255,   0, 0, 0, 0,       50, 50, 50, 255,  70, 70, 70, 255,
  });
  const PixelBuffer half = HalfSize(picture);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // Alpha is (255 + 0 + 255 + 0) / 4 = 127.5, rounded up to 128. Colour is weighted by alpha, so
  // the transparent black adds nothing; a plain mean would halve the red.
  EXPECT_EQ(half.At(0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 128}));  // stays red, half covered
  EXPECT_EQ(half.At(1, 0), (std::array<std::uint8_t, 4>{40, 40, 40, 255}));
}

TEST(PixelBufferHalfSize, OddAndThinPicturesShrinkToOnePixel) {
  struct Case { int width, height, halfWidth, halfHeight; };
  // Halves round down but never below 1: 5 becomes 2, 7 becomes 3 and 1 stays 1.
  for (const Case c : {Case{3, 3, 1, 1}, Case{5, 1, 2, 1}, Case{1, 7, 1, 3}, Case{1, 1, 1, 1}}) {
    const PixelBuffer picture = Picture(c.width, c.height, std::vector<std::uint8_t>(std::size_t(c.width) * c.height * 4, 200));
    const PixelBuffer half = HalfSize(picture);
    EXPECT_EQ(half.width, c.halfWidth) << c.width << "x" << c.height;
    EXPECT_EQ(half.height, c.halfHeight) << c.width << "x" << c.height;
    ASSERT_EQ(half.rgba.size(), std::size_t(half.width) * half.height * 4);
    EXPECT_EQ(half.At(half.width - 1, half.height - 1), (std::array<std::uint8_t, 4>{200, 200, 200, 200}));
  }
}
