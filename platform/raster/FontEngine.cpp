#include "platform/raster/FontEngine.h"

#include <algorithm>

namespace plat::raster {
namespace {

// Pages rarely use more than a few dozen shapes; past this many the cache
// starts over rather than growing without bound.
constexpr size_t kMaxCachedFonts = 128;
constexpr size_t kRecentShapes = 8;

}  // namespace

FontEngine::FontEngine() : library_(std::make_shared<FtLibrary>()) {}
FontEngine::~FontEngine() = default;

int FontEngine::PixelSizeOf(int points) {
  long long magnitude = points < 0 ? -static_cast<long long>(points) : points;
  int pixels = PointsToPixels(static_cast<int>(std::min<long long>(magnitude, 100000)));
  return std::clamp(pixels, 1, kMaxPixelSize);
}

const FontFile& FontEngine::FileFor(const TFont& font) {
  return resolver_.Resolve(font.Name(), (font.Style() & fsBold) != 0,
                           (font.Style() & fsItalic) != 0);
}

std::string FontEngine::ResolvedFile(const TFont& font) { return FileFor(font).Path; }

std::shared_ptr<RasterFont> FontEngine::Get(const TFont& font) {
  const int pixels = PixelSizeOf(font.Size());
  const bool bold = (font.Style() & fsBold) != 0;
  const bool italic = (font.Style() & fsItalic) != 0;
  const uint8_t charset = font.Charset();
  // Compared field by field, the name last: no shape is built for a hit,
  // and a hit moves nothing.
  for (const auto& [seen, raster] : recent_)
    if (seen.pixels == pixels && seen.bold == bold && seen.italic == italic &&
        seen.charset == charset && seen.name == font.Name())
      return raster;
  Shape shape{font.Name(), pixels, bold, italic, charset};
  std::shared_ptr<RasterFont> made = Make(font, shape.pixels, shape.bold, shape.italic);
  // Once full, each new shape takes the place of the oldest.
  if (recent_.size() < kRecentShapes) {
    recent_.emplace_back(std::move(shape), made);
  } else {
    recent_[nextRecent_] = {std::move(shape), made};
    nextRecent_ = (nextRecent_ + 1) % kRecentShapes;
  }
  return made;
}

std::shared_ptr<RasterFont> FontEngine::Make(const TFont& font, int pixels, bool bold,
                                             bool italic) {
  std::string key = FoldFamilyName(font.Name());
  key += '\0';
  key += std::to_string(pixels);
  key += bold ? 'b' : '-';
  key += italic ? 'i' : '-';
  key += static_cast<char>(font.Charset());
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;

  auto made =
      std::make_shared<RasterFont>(library_, FileFor(font), pixels, font.Charset(), bold, italic);
  if (!made->Usable()) {
    // The file fontconfig named could not be opened or scaled.
    const FontFile& fallback = resolver_.Resolve(FontResolver::kFallbackFamily, bold, italic);
    made = std::make_shared<RasterFont>(library_, fallback, pixels, font.Charset(), bold, italic);
  }
  if (fonts_.size() >= kMaxCachedFonts) fonts_.clear();
  fonts_.emplace(std::move(key), made);
  return made;
}

}  // namespace plat::raster
