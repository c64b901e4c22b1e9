#pragma once
// The raster backend's fonts: TFont values turned into sized faces, cached
// by shape (face, pixel size, bold, italic, character set), so surfaces can
// switch fonts often and measuring never touches FreeType after the first
// use of a shape. Used from one thread at a time.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Font.h"
#include "platform/raster/FontResolver.h"
#include "platform/raster/RasterFont.h"

namespace plat::raster {

class FontEngine {
 public:
  FontEngine();
  ~FontEngine();
  FontEngine(const FontEngine&) = delete;
  FontEngine& operator=(const FontEngine&) = delete;

  // The sized face for a font. Surfaces keep the pointer while the font is
  // selected; the cache may drop its own reference at any time.
  std::shared_ptr<RasterFont> Get(const TFont& font);
  // The font file a font is drawn from (empty when there is none).
  std::string ResolvedFile(const TFont& font);

  // Pixel size of a point size: 96 dpi, magnitude only, kept to a range
  // whose glyph images stay small.
  static int PixelSizeOf(int points);
  static constexpr int kMaxPixelSize = 400;

 private:
  const FontFile& FileFor(const TFont& font);

  std::shared_ptr<FtLibrary> library_;
  FontResolver resolver_;
  std::unordered_map<std::string, std::shared_ptr<RasterFont>> fonts_;
};

}  // namespace plat::raster
