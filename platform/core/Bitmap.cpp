/*
 * Sizes the pixel buffers: a negative width or height counts as 0, and the product is computed in
 * size_t so that it does not overflow int.
 */
#include "platform/core/Bitmap.h"

namespace plat {

Bitmap::Bitmap(int width, int height, uint32_t fill) { SetSize(width, height, fill); }

void Bitmap::SetSize(int width, int height, uint32_t fill) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}

MaskBitmap::MaskBitmap(int width, int height, bool white)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      bits_(static_cast<size_t>(width_) * height_, white ? 1 : 0) {}

}  // namespace plat
