// Bitmap copies of RasterCanvas: raster operations, stretching and masked
// drawing. Source pixels outside the source bitmap read as white.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/raster/RasterCanvas.h"
#include "platform/raster/WideInt.h"

namespace plat::raster {
namespace {

constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

uint32_t ReadBitmap(const Bitmap& src, long long x, long long y) {
  if (x < 0 || y < 0 || x >= src.Width() || y >= src.Height()) return kWhitePixel;
  return src.Pixel(static_cast<int>(x), static_cast<int>(y));
}

// dest = op(dest, src) on the 24 colour bits; the result is opaque.
uint32_t ApplyRasterOp(RasterOp op, uint32_t dest, uint32_t src) {
  uint32_t v;
  switch (op) {
    case RasterOp::SrcCopy:
      v = src;
      break;
    case RasterOp::SrcAnd:
      v = dest & src;
      break;
    case RasterOp::SrcPaint:
      v = dest | src;
      break;
    case RasterOp::SrcInvert:
      v = dest ^ src;
      break;
    case RasterOp::NotSrcCopy:
      v = ~src;
      break;
    default:
      v = src;
      break;
  }
  return 0xFF000000u | (v & 0x00FFFFFFu);
}

// A monochrome source reads as GDI converts it onto colour: 1 (white) as
// white, 0 as black.
uint32_t ReadMask(const MaskBitmap& src, long long x, long long y) {
  if (x < 0 || y < 0 || x >= src.Width() || y >= src.Height()) return kWhitePixel;
  return src.IsWhite(static_cast<int>(x), static_cast<int>(y)) ? kWhitePixel : 0xFF000000u;
}

// One axis of a stretch: which source index feeds destination index i.
// Nearest pixel by centres; a flipped axis reads the source backwards.
struct StretchAxis {
  long long DestStart = 0, DestSize = 0, SrcStart = 0, SrcSize = 0;
  bool Flip = false;

  static StretchAxis Make(long long d0, long long d1, long long s0, long long s1) {
    StretchAxis a;
    if (d1 < d0) {
      std::swap(d0, d1);
      a.Flip = !a.Flip;
    }
    if (s1 < s0) {
      std::swap(s0, s1);
      a.Flip = !a.Flip;
    }
    a.DestStart = d0;
    a.DestSize = d1 - d0;
    a.SrcStart = s0;
    a.SrcSize = s1 - s0;
    return a;
  }
  bool Empty() const { return DestSize <= 0 || SrcSize <= 0; }
  long long Source(long long i) const {
    auto k = static_cast<long long>(WideInt(2 * i + 1) * SrcSize / (2 * DestSize));
    return SrcStart + (Flip ? SrcSize - 1 - k : k);
  }
};

}  // namespace

template <typename ReadSource>
void RasterCanvas::BlitFrom(int dx, int dy, int w, int h, long long sx, long long sy, RasterOp op,
                            ReadSource read) {
  if (w <= 0 || h <= 0) return;
  Box box = Visible(dx, dy, static_cast<long long>(dx) + w, static_cast<long long>(dy) + h);
  long long offX = sx - DevX(dx), offY = sy - DevY(dy);
  for (int y = box.T; y < box.B; ++y) {
    uint32_t* row = target_.Row(y);
    for (int x = box.L; x < box.R; ++x)
      row[x] = ApplyRasterOp(op, row[x], read(x + offX, y + offY));
  }
}

void RasterCanvas::BitBlt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
                          RasterOp op) {
  if (op != RasterOp::SrcCopy) {
    BlitFrom(dx, dy, w, h, sx, sy, op,
             [&src](long long x, long long y) { return ReadBitmap(src, x, y); });
    return;
  }
  // Plain copies (every off-screen picture reaching the window) go row by
  // row: white where the source has no pixels, the source's colours made
  // opaque elsewhere.
  if (w <= 0 || h <= 0) return;
  Box box = Visible(dx, dy, static_cast<long long>(dx) + w, static_cast<long long>(dy) + h);
  if (box.Empty()) return;
  const long long offX = sx - DevX(dx), offY = sy - DevY(dy);
  const int copyL = static_cast<int>(std::clamp<long long>(-offX, box.L, box.R));
  const int copyR = static_cast<int>(std::clamp<long long>(src.Width() - offX, copyL, box.R));
  for (int y = box.T; y < box.B; ++y) {
    uint32_t* row = target_.Row(y);
    const long long from = y + offY;
    if (from < 0 || from >= src.Height()) {
      std::fill(row + box.L, row + box.R, kWhitePixel);
      continue;
    }
    const uint32_t* source = src.Row(static_cast<int>(from));
    std::fill(row + box.L, row + copyL, kWhitePixel);
    for (int x = copyL; x < copyR; ++x) row[x] = 0xFF000000u | source[x + offX];
    std::fill(row + copyR, row + box.R, kWhitePixel);
  }
}

void RasterCanvas::BitBlt(int dx, int dy, int w, int h, const MaskBitmap& src, int sx, int sy,
                          RasterOp op) {
  BlitFrom(dx, dy, w, h, sx, sy, op,
           [&src](long long x, long long y) { return ReadMask(src, x, y); });
}

void RasterCanvas::CopySelf(int dx, int dy, int w, int h, int sx, int sy) {
  if (w <= 0 || h <= 0) return;
  Box box = Visible(dx, dy, static_cast<long long>(dx) + w, static_cast<long long>(dy) + h);
  if (box.Empty()) return;
  // The source, in device pixels, of every visible destination pixel; read
  // whole before writing so overlapping moves copy what was there.
  long long offX = DevX(sx) - DevX(dx), offY = DevY(sy) - DevY(dy);
  Bitmap copy(box.R - box.L, box.B - box.T);
  for (int y = box.T; y < box.B; ++y)
    for (int x = box.L; x < box.R; ++x)
      copy.SetPixel(x - box.L, y - box.T, ReadBitmap(target_, x + offX, y + offY));
  for (int y = box.T; y < box.B; ++y)
    for (int x = box.L; x < box.R; ++x) target_.SetPixel(x, y, copy.Pixel(x - box.L, y - box.T));
}

template <typename Visit>
void RasterCanvas::ForEachStretched(const TRect& dest, const TRect& srcRect, Visit visit) {
  StretchAxis ax = StretchAxis::Make(dest.Left, dest.Right, srcRect.Left, srcRect.Right);
  StretchAxis ay = StretchAxis::Make(dest.Top, dest.Bottom, srcRect.Top, srcRect.Bottom);
  if (ax.Empty() || ay.Empty()) return;
  Box box =
      Visible(ax.DestStart, ay.DestStart, ax.DestStart + ax.DestSize, ay.DestStart + ay.DestSize);
  if (box.Empty()) return;
  std::vector<long long> columns(static_cast<size_t>(box.R - box.L));
  for (int x = box.L; x < box.R; ++x)
    columns[static_cast<size_t>(x - box.L)] =
        ax.Source(x + static_cast<long long>(origin_.X) - ax.DestStart);
  for (int y = box.T; y < box.B; ++y) {
    long long sy = ay.Source(y + static_cast<long long>(origin_.Y) - ay.DestStart);
    uint32_t* row = target_.Row(y);
    for (int x = box.L; x < box.R; ++x) visit(row[x], columns[static_cast<size_t>(x - box.L)], sy);
  }
}

void RasterCanvas::StretchBlt(const TRect& dest, const Bitmap& src, const TRect& srcRect,
                              RasterOp op) {
  ForEachStretched(dest, srcRect, [&](uint32_t& pixel, long long x, long long y) {
    pixel = ApplyRasterOp(op, pixel, ReadBitmap(src, x, y));
  });
}

void RasterCanvas::StretchBlt(const TRect& dest, const MaskBitmap& src, const TRect& srcRect,
                              RasterOp op) {
  ForEachStretched(dest, srcRect, [&](uint32_t& pixel, long long x, long long y) {
    pixel = ApplyRasterOp(op, pixel, ReadMask(src, x, y));
  });
}

void RasterCanvas::DrawMasked(const TRect& dest, const Bitmap& image, const MaskBitmap& mask,
                              const TRect& srcRect) {
  // The GDI idiom (xor the image, and the mask, xor the image again) keeps
  // the surface where the mask is white and leaves the image where it is
  // black; one pass gives the same pixels.
  auto span = [](int from, int to) { return static_cast<long long>(to) - from; };
  if (dest.Right > dest.Left && dest.Bottom > dest.Top &&
      span(dest.Left, dest.Right) == span(srcRect.Left, srcRect.Right) &&
      span(dest.Top, dest.Bottom) == span(srcRect.Top, srcRect.Bottom)) {
    DrawMaskedUnscaled(dest, image, mask, srcRect);
    return;
  }
  ForEachStretched(dest, srcRect, [&](uint32_t& pixel, long long x, long long y) {
    if (ReadMask(mask, x, y) != kWhitePixel) pixel = 0xFF000000u | ReadBitmap(image, x, y);
  });
}

// A picture at its own size (nearly every one on a page) row by row: the
// stretch reads source pixel i for destination pixel i, and outside the
// mask nothing is drawn, so each row is the mask's columns only.
void RasterCanvas::DrawMaskedUnscaled(const TRect& dest, const Bitmap& image,
                                      const MaskBitmap& mask, const TRect& srcRect) {
  const Box box = Visible(dest);
  if (box.Empty()) return;
  const long long offX = srcRect.Left - DevX(dest.Left), offY = srcRect.Top - DevY(dest.Top);
  const int left = static_cast<int>(std::clamp<long long>(-offX, box.L, box.R));
  const int right = static_cast<int>(std::clamp<long long>(mask.Width() - offX, left, box.R));
  for (int y = box.T; y < box.B; ++y) {
    const long long sy = y + offY;
    if (sy < 0 || sy >= mask.Height()) continue;
    const uint8_t* maskRow = mask.Row(static_cast<int>(sy));
    const uint32_t* imageRow = sy < image.Height() ? image.Row(static_cast<int>(sy)) : nullptr;
    uint32_t* row = target_.Row(y);
    for (int x = left; x < right; ++x) {
      const long long sx = x + offX;
      if (maskRow[sx]) continue;  // white: the surface shows through
      row[x] = imageRow && sx < image.Width() ? 0xFF000000u | imageRow[sx] : kWhitePixel;
    }
  }
}

}  // namespace plat::raster
