// UiFont on stb_truetype: metrics and atlas packing.
#include "platform/ui/UiFont.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

namespace engine {

// Loads a TrueType file, answers text metrics from it and rasterises its glyphs into atlases on
// demand. Load reads and checks the file, and the metric methods then scale its font units to
// pixels by the em size. BakeFor picks an atlas size, and Bake packs that atlas once and keeps it
// for later calls. Metrics and glyphs share the same em scale, so measured and drawn text agree.
struct UiFont::Impl {
  std::vector<unsigned char> data;  // the file; stb_truetype reads from it for the font's life
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  // Filled from const methods, hence mutable. A std::map does not move its entries when it grows,
  // so references returned by Bake stay valid and UiRenderer can key textures by their address.
  mutable std::map<int, UiFontBake> bakes;
  float Scale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

std::unique_ptr<UiFont> UiFont::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("font file " + path + ": cannot be opened");
  auto impl = std::make_unique<Impl>();
  impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset))
    throw std::runtime_error("font file " + path + ": not a TrueType font");
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return std::unique_ptr<UiFont>(new UiFont(std::move(impl), path));
}

UiFont::UiFont(std::unique_ptr<Impl> impl, std::string path) : _impl(std::move(impl)), _path(std::move(path)) {}
UiFont::~UiFont() = default;

float UiFont::Ascent(float pixelSize) const { return _impl->ascent * _impl->Scale(pixelSize); }
float UiFont::Descent(float pixelSize) const { return _impl->descent * _impl->Scale(pixelSize); }
float UiFont::LineHeight(float pixelSize) const {
  // Descent is negative, so subtracting it adds: 800, -200 and a gap of 90 in a 1000-unit em give
  // 1090 units, or 21.8 pixels at size 20.
  return (_impl->ascent - _impl->descent + _impl->lineGap) * _impl->Scale(pixelSize);
}

float UiFont::Advance(int codepoint, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&_impl->info, Drawable(codepoint), &advance, &bearing);
  return advance * _impl->Scale(pixelSize);
}

float UiFont::Kerning(int left, int right, float pixelSize) const {
  return stbtt_GetCodepointKernAdvance(&_impl->info, Drawable(left), Drawable(right)) * _impl->Scale(pixelSize);
}

const UiFontBake& UiFont::BakeFor(float pixelSize) const {
  // The sizes must stay in ascending order for the first fit to be the smallest: 20 picks 32,
  // while 200 falls through to 128 and is drawn enlarged.
  for (int size : kBakeSizes)
    if (size >= pixelSize) return Bake(size);
  return Bake(kBakeSizes[std::size(kBakeSizes) - 1]);
}

const UiFontBake& UiFont::Bake(int bakeSize) const {
  if (auto it = _impl->bakes.find(bakeSize); it != _impl->bakes.end()) return it->second;
  UiFontBake bake;
  bake.pixelSize = bakeSize;
  // Small sizes are drawn oversampled so glyphs land on sub-pixel positions cleanly.
  int oversample = bakeSize <= 32 ? 2 : 1;
  std::vector<stbtt_packedchar> ascii(127 - 32), latin(kLastCodepoint + 1 - 160);
  stbtt_pack_range ranges[2] = {};
  // STBTT_POINT_SIZE selects em scaling, matching Impl::Scale, rather than ascent-to-descent
  // height.
  ranges[0] = {
      STBTT_POINT_SIZE(static_cast<float>(bakeSize)), 32, nullptr, static_cast<int>(ascii.size()), ascii.data(), 0, 0};
  ranges[1] = {
      STBTT_POINT_SIZE(static_cast<float>(bakeSize)), 160, nullptr, static_cast<int>(latin.size()), latin.data(), 0, 0};
  for (int side = 256;; side *= 2) {
    bake.width = side;
    bake.height = side;
    // A retry starts from a cleared bitmap with four times the area of the last.
    bake.pixels.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bake.pixels.data(), side, side, 0, 1, nullptr)) break;
    stbtt_PackSetOversampling(&pack, oversample, oversample);
    bool packed = stbtt_PackFontRanges(&pack, _impl->data.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pack);
    if (packed || side >= 4096) break;
  }
  bake.glyphs.resize(kLastCodepoint + 1);
  auto store = [&](int first, const std::vector<stbtt_packedchar>& chars) {
    for (size_t i = 0; i < chars.size(); ++i) {
      const stbtt_packedchar& c = chars[i];
      // Offsets are in bake pixels with oversampling divided out, while x0 to x1 are atlas texels,
      // so at 2x the atlas box is about twice as wide as the quad.
      UiGlyph& g = bake.glyphs[first + i];
      g = {c.xoff,
           c.yoff,
           c.xoff2,
           c.yoff2,
           c.x0 / float(bake.width),
           c.y0 / float(bake.height),
           c.x1 / float(bake.width),
           c.y1 / float(bake.height),
           true};
    }
  };
  store(32, ascii);
  store(160, latin);
  return _impl->bakes.emplace(bakeSize, std::move(bake)).first->second;
}

}  // namespace engine
