// PixelBuffer: an RGBA8 picture, rows from the top (read back from the framebuffer, or a
// texture's image and its smaller levels).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, row 0 at the top

  bool Empty() const { return rgba.empty(); }
  // The pixel at column x, row y (0 = top).
  std::array<std::uint8_t, 4> At(int x, int y) const {
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// The picture at half its width and height (at least one pixel each way): each pixel the
// average of the two by two it covers, colours weighted by their alpha so the transparent
// pixels around a sprite do not darken its edges. The next smaller level of a texture.
PixelBuffer HalfSize(const PixelBuffer& picture);

}  // namespace engine
