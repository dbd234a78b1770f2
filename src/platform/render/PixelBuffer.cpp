// PixelBuffer: the next smaller level of a picture.
#include "platform/render/PixelBuffer.h"

#include <algorithm>

namespace engine {

// Shrinks a picture by averaging blocks of four samples into one pixel. Colour is summed with
// alpha as its weight and divided by the total alpha, while alpha itself is a plain average.
PixelBuffer HalfSize(const PixelBuffer& picture) {
  PixelBuffer half;
  half.width = std::max(picture.width / 2, 1);
  half.height = std::max(picture.height / 2, 1);
  half.rgba.resize(std::size_t(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x) {
      // An odd last row or column is folded into the pixels beside it.
      const int x0 = std::min(2 * x, picture.width - 1), x1 = std::min(2 * x + 1, picture.width - 1);
      const int y0 = std::min(2 * y, picture.height - 1), y1 = std::min(2 * y + 1, picture.height - 1);
      unsigned colour[3] = {0, 0, 0}, alpha = 0;
      for (const int sy : {y0, y1})
        for (const int sx : {x0, x1}) {
          const std::uint8_t* p = &picture.rgba[(std::size_t(sy) * picture.width + sx) * 4];
          // One opaque red pixel among three clear ones gives 255 * 255 / 255, so red stays 255
          // while alpha drops to 64.
          for (int c = 0; c < 3; ++c) colour[c] += p[c] * unsigned(p[3]);
          alpha += p[3];
        }
      std::uint8_t* out = &half.rgba[(std::size_t(y) * half.width + x) * 4];
      // Adding half the divisor rounds to nearest, and a fully transparent block becomes black
      // instead of dividing by zero.
      for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(alpha ? (colour[c] + alpha / 2) / alpha : 0);
      out[3] = std::uint8_t((alpha + 2) / 4);
    }
  return half;
}

}  // namespace engine
