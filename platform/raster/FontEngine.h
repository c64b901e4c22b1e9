#pragma once
// The raster backend's fonts: TFont values turned into sized faces, cached
// by shape (face, pixel size, bold, italic, character set), so surfaces can
// switch fonts often and measuring never touches FreeType after the first
// use of a shape. Used from one thread at a time.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
  std::shared_ptr<RasterFont> Make(const TFont& font, int pixels, bool bold, bool italic);

  // A shape as a TFont gives it (the name unfolded).
  struct Shape {
    std::string name;
    int pixels = 0;
    bool bold = false, italic = false;
    uint8_t charset = 0;
  };

  std::shared_ptr<FtLibrary> library_;
  FontResolver resolver_;
  // Keyed by the folded family name and the shape.
  std::unordered_map<std::string, std::shared_ptr<RasterFont>> fonts_;
  // The last few shapes asked for, looked up before any key is built: a
  // page switches among a handful of fonts tens of thousands of times.
  std::vector<std::pair<Shape, std::shared_ptr<RasterFont>>> recent_;
  size_t nextRecent_ = 0;  // the oldest of recent_ once it is full
};

}  // namespace plat::raster
