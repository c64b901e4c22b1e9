#pragma once
// Helpers of the picture tests: corpus paths, pixel comparisons and small
// hand-made files.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Bitmap.h"

namespace picture_test {

inline std::string Corpus(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(TOLVANE_CORPUS_DIR) / "images" / folder / name).string();
}

// Largest difference of one colour channel between two pictures of the same
// size, or 256 when the sizes differ.
inline int MaxChannelDifference(const plat::Bitmap& a, const plat::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i)
    for (int shift : {0, 8, 16}) {
      int d = std::abs(int((a.Pixels()[i] >> shift) & 0xFF) - int((b.Pixels()[i] >> shift) & 0xFF));
      if (d > worst) worst = d;
    }
  return worst;
}

// Mean absolute channel difference (for lossy formats).
inline double MeanChannelDifference(const plat::Bitmap& a, const plat::Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 256;
  double sum = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i)
    for (int shift : {0, 8, 16})
      sum += std::abs(int((a.Pixels()[i] >> shift) & 0xFF) - int((b.Pixels()[i] >> shift) & 0xFF));
  return sum / (3.0 * a.Pixels().size());
}

// Little-endian writers for hand-made files.
inline void Put16(std::string& s, uint32_t v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A Windows BMP with a 40-byte header; pixels and palette as given.
struct BmpFields {
  int32_t width = 2;
  int32_t height = 2;
  uint16_t planes = 1;
  uint16_t bits = 24;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  std::string palette;  // 4 bytes an entry
  std::string pixels;
};

inline std::string MakeBmp(const BmpFields& b) {
  std::string s = "BM";
  uint32_t offset = 14 + 40 + static_cast<uint32_t>(b.palette.size());
  Put32(s, offset + static_cast<uint32_t>(b.pixels.size()));
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(b.width));
  Put32(s, static_cast<uint32_t>(b.height));
  Put16(s, b.planes);
  Put16(s, b.bits);
  Put32(s, b.compression);
  Put32(s, static_cast<uint32_t>(b.pixels.size()));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, b.colorsUsed);
  Put32(s, 0);
  return s + b.palette + b.pixels;
}

// A PNG chunk (the check value is not checked by the transparency scan).
inline std::string Chunk(const char* type, const std::string& data) {
  std::string s;
  uint32_t n = static_cast<uint32_t>(data.size());
  s += char(n >> 24), s += char(n >> 16), s += char(n >> 8), s += char(n);
  s += type;
  s += data;
  s += std::string(4, '\0');
  return s;
}

inline std::string PngSignature() { return std::string("\x89PNG\r\n\x1a\n", 8); }

// IHDR data: 1 x 1, the given depth and colour type.
inline std::string Ihdr(int depth, int colorType) {
  std::string d = {0, 0, 0, 1, 0, 0, 0, 1, char(depth), char(colorType), 0, 0, 0};
  return d;
}

}  // namespace picture_test
