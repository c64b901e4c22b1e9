#pragma once
// Pixel buffers the engine draws and decodes into.
//
// Bitmap: 32 bits per pixel, 0xAARRGGBB (alpha is kept 0xFF and ignored by
// every raster operation), rows top to bottom. MaskBitmap: one bit per pixel
// in meaning (stored a byte each): 1 is white, which in the engine's masks
// means transparent; 0 is black (opaque). When a mask is used as the source
// of a raster operation on colour pixels, its 1s read as white (0xFFFFFF)
// and its 0s as black, as a monochrome bitmap does in GDI.

#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/PixelAllocator.h"

namespace plat {

class Bitmap {
 public:
  using PixelVector = std::vector<uint32_t, PixelAllocator<uint32_t>>;

  Bitmap() = default;
  Bitmap(int width, int height, uint32_t fill = 0xFFFFFFFF);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // Keeps nothing of the old contents.
  void SetSize(int width, int height, uint32_t fill = 0xFFFFFFFF);

  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t p) { Row(y)[x] = p; }
  TColor ColorAt(int x, int y) const { return PixelToColor(Pixel(x, y)); }

  PixelVector& Pixels() { return pixels_; }
  const PixelVector& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  PixelVector pixels_;
};

class MaskBitmap {
 public:
  MaskBitmap() = default;
  MaskBitmap(int width, int height, bool white = false);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  bool IsWhite(int x, int y) const { return bits_[static_cast<size_t>(y) * width_ + x] != 0; }
  void Set(int x, int y, bool white) { bits_[static_cast<size_t>(y) * width_ + x] = white ? 1 : 0; }
  // One byte per pixel of a row, 1 white and 0 black, for decoders that
  // fill whole rows.
  uint8_t* Row(int y) { return bits_.data() + static_cast<size_t>(y) * width_; }
  const uint8_t* Row(int y) const { return bits_.data() + static_cast<size_t>(y) * width_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> bits_;
};

}  // namespace plat
