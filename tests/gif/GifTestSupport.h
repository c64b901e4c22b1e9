#pragma once
// Helpers for the GIF tests: a fixed palette whose colours are written as
// letters, frames drawn as rows of those letters, and the composed frames
// of a strip read back the same way ('.' where the mask is transparent).

#include <string>
#include <vector>

#include "gif/Gif.h"
#include "tests/support/GifWriter.h"

namespace gif_test {

// Index i of the palette is written Letters[i].
inline const std::string Letters = "KRGBWYCM";
inline const std::vector<uint32_t> Palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                              0xFFFFFF, 0xFFFF00, 0x00FFFF, 0xFF00FF};

// A frame at (left, top) whose pixels are the letters of rows.
inline Frame Pic(int left, int top, const std::vector<std::string>& rows) {
  Frame f;
  f.minCodeSize = 3;
  f.left = left;
  f.top = top;
  f.height = static_cast<int>(rows.size());
  f.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows)
    for (char c : row) f.pixels.push_back(static_cast<uint8_t>(Letters.find(c)));
  return f;
}

// Frame i of a strip as letters; '.' transparent, '?' a colour not in the
// palette.
inline std::vector<std::string> FramePicture(const plat::Bitmap& image,
                                             const plat::MaskBitmap* mask, int frameWidth,
                                             int i) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = i * frameWidth; x < (i + 1) * frameWidth; ++x) {
      if (mask && mask->IsWhite(x, y)) {
        row += '.';
        continue;
      }
      const uint32_t rgb = image.Pixel(x, y) & 0xFFFFFF;
      char c = '?';
      for (size_t k = 0; k < Palette.size(); ++k)
        if (Palette[k] == rgb) c = Letters[k];
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

// The frame with its compressed data replaced by codes for a minimum code
// size of 2 (clear 4, end 5, first free code 6).
inline Frame WithRawCodes(Frame f, std::initializer_list<std::pair<int, int>> codes) {
  BitWriter w;
  for (auto [code, size] : codes) w.Put(code, size);
  f.minCodeSize = 2;
  f.rawData = w.Bytes();
  return f;
}

}  // namespace gif_test
