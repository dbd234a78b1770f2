// PixelBuffer: an RGBA8 picture read back from the GL framebuffer, rows from the top.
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

}  // namespace engine
