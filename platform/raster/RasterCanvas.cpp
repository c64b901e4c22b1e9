#include "platform/raster/RasterCanvas.h"
#include "platform/raster/WideInt.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Region.h"

namespace plat::raster {
namespace {

int ClampToInt(long long v, int lo, int hi) {
  return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// Columns [Lo, Hi] of one row of an ellipse; empty when Lo > Hi.
struct Span {
  long long Lo = 1, Hi = 0;
};

// The pixels whose centres lie inside the ellipse inscribed in [l, r) x
// [t, b): (u / w)^2 + (v / h)^2 <= 1, with u and v twice a centre's offset
// from the ellipse's centre so they stay whole numbers. The test is exact in
// integers up to boxes of 2^28 pixels; only larger ones, which a surface
// sees a sliver of, fall back to floating point.
class EllipseRows {
 public:
  EllipseRows(long long l, long long t, long long r, long long b)
      : l_(l), t_(t), r_(r), b_(b), w_(r - l), h_(b - t) {}

  Span Row(long long y) const {
    Span s;
    if (y < t_ || y >= b_) return s;
    long long v = 2 * y + 1 - (t_ + b_);
    long double rest = 1.0L - static_cast<long double>(v) * v / (static_cast<long double>(h_) * h_);
    if (rest < 0) rest = 0;
    long double reach = static_cast<long double>(w_) * std::sqrt(rest);
    // First guess from the square root, then settled by the exact test.
    long long lo = static_cast<long long>(std::floor((l_ + r_ - reach - 1) / 2));
    long long hi = static_cast<long long>(std::ceil((l_ + r_ + reach - 1) / 2));
    lo = std::max(lo, l_);
    hi = std::min(hi, r_ - 1);
    while (lo <= hi && !Inside(lo, v)) ++lo;
    while (hi >= lo && !Inside(hi, v)) --hi;
    if (lo > hi) return s;
    while (lo > l_ && Inside(lo - 1, v)) --lo;
    while (hi < r_ - 1 && Inside(hi + 1, v)) ++hi;
    s.Lo = lo;
    s.Hi = hi;
    return s;
  }

 private:
  bool Inside(long long x, long long v) const {
    long long u = 2 * x + 1 - (l_ + r_);
    using Wide = WideInt;
    if (w_ < (1LL << 28) && h_ < (1LL << 28))
      return Wide(u) * u * h_ * h_ + Wide(v) * v * w_ * w_ <= Wide(w_) * w_ * h_ * h_;
    long double du = static_cast<long double>(u) / w_, dv = static_cast<long double>(v) / h_;
    return du * du + dv * dv <= 1.0L;
  }

  long long l_, t_, r_, b_, w_, h_;
};

}  // namespace

RasterCanvas::RasterCanvas(Bitmap& target, FontEngine& fonts) : target_(target), fonts_(fonts) {
  ClearClip();
}

RasterCanvas::Box RasterCanvas::Visible(long long left, long long top, long long right,
                                        long long bottom) const {
  long long l = std::max<long long>(DevX(left), clip_.L);
  long long t = std::max<long long>(DevY(top), clip_.T);
  long long r = std::min<long long>(DevX(right), clip_.R);
  long long b = std::min<long long>(DevY(bottom), clip_.B);
  if (r <= l || b <= t) return {};
  return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
}

// --- clipping ---

void RasterCanvas::SetClipRect(const TRect& r) {
  ClearClip();
  IntersectClipRect(r);
}

void RasterCanvas::IntersectClipRect(const TRect& r) { clip_ = Visible(r); }

void RasterCanvas::ClearClip() { clip_ = {0, 0, target_.Width(), target_.Height()}; }

TRect RasterCanvas::ClipRect() const {
  if (clip_.Empty()) return {};
  return {ClampToInt(static_cast<long long>(clip_.L) + origin_.X, INT32_MIN, INT32_MAX),
          ClampToInt(static_cast<long long>(clip_.T) + origin_.Y, INT32_MIN, INT32_MAX),
          ClampToInt(static_cast<long long>(clip_.R) + origin_.X, INT32_MIN, INT32_MAX),
          ClampToInt(static_cast<long long>(clip_.B) + origin_.Y, INT32_MIN, INT32_MAX)};
}

// --- shapes ---

void RasterCanvas::FillBox(const Box& box, uint32_t pixel) {
  for (int y = box.T; y < box.B; ++y)
    std::fill(target_.Row(y) + box.L, target_.Row(y) + box.R, pixel);
}

void RasterCanvas::FillRect(const TRect& r) {
  if (brushStyle_ == BrushStyle::bsClear || r.IsEmpty()) return;
  FillBox(Visible(r), ColorToPixel(brushColor_));
}

void RasterCanvas::FrameRect(const TRect& r) {
  if (brushStyle_ == BrushStyle::bsClear || r.IsEmpty()) return;
  FrameBox(r.Left, r.Top, r.Right, r.Bottom, ColorToPixel(brushColor_));
}

void RasterCanvas::FrameBox(long long l, long long t, long long r, long long b, uint32_t pixel) {
  FillBox(Visible(l, t, r, t + 1), pixel);
  FillBox(Visible(l, b - 1, r, b), pixel);
  FillBox(Visible(l, t, l + 1, b), pixel);
  FillBox(Visible(r - 1, t, r, b), pixel);
}

void RasterCanvas::Rectangle(const TRect& r) {
  long long l = std::min(r.Left, r.Right), rr = std::max(r.Left, r.Right);
  long long t = std::min(r.Top, r.Bottom), b = std::max(r.Top, r.Bottom);
  if (rr <= l || b <= t) return;
  if (brushStyle_ == BrushStyle::bsSolid)
    FillBox(Visible(l + 1, t + 1, rr - 1, b - 1), ColorToPixel(brushColor_));
  FrameBox(l, t, rr, b, ColorToPixel(penColor_));
}

void RasterCanvas::Ellipse(const TRect& r) {
  long long l = std::min(r.Left, r.Right), rr = std::max(r.Left, r.Right);
  long long t = std::min(r.Top, r.Bottom), b = std::max(r.Top, r.Bottom);
  Box area = Visible(l, t, rr, b);
  if (area.Empty()) return;
  EllipseRows rows(l, t, rr, b);
  uint32_t pen = ColorToPixel(penColor_);
  uint32_t brush = ColorToPixel(brushColor_);
  bool fill = brushStyle_ == BrushStyle::bsSolid;
  long long originX = origin_.X, originY = origin_.Y;

  // A pixel of the ellipse is on the outline when one of its four
  // neighbours is outside it.
  auto paint = [&](int devY, long long from, long long to, uint32_t pixel) {
    long long lo = std::max<long long>(from - originX, area.L);
    long long hi = std::min<long long>(to - originX, area.R - 1);
    if (lo > hi) return;
    std::fill(target_.Row(devY) + lo, target_.Row(devY) + hi + 1, pixel);
  };
  Span above = rows.Row(area.T + originY - 1), here = rows.Row(area.T + originY);
  for (int devY = area.T; devY < area.B; ++devY) {
    long long y = devY + originY;
    Span below = rows.Row(y + 1);
    if (here.Lo <= here.Hi) {
      long long innerLo = std::max({here.Lo + 1, above.Lo, below.Lo});
      long long innerHi = std::min({here.Hi - 1, above.Hi, below.Hi});
      if (innerLo > innerHi) {
        paint(devY, here.Lo, here.Hi, pen);
      } else {
        paint(devY, here.Lo, innerLo - 1, pen);
        if (fill) paint(devY, innerLo, innerHi, brush);
        paint(devY, innerHi + 1, here.Hi, pen);
      }
    }
    above = here;
    here = below;
  }
}

void RasterCanvas::LineTo(int x, int y) {
  long long x0 = DevX(pen_.X), y0 = DevY(pen_.Y), x1 = DevX(x), y1 = DevY(y);
  pen_ = {x, y};
  if (clip_.Empty()) return;
  long long dx = x1 - x0, dy = y1 - y0;
  long long adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  long long n = std::max(adx, ady);
  if (n == 0) return;
  bool xMajor = adx >= ady;
  long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  long long amajor = xMajor ? adx : ady, aminor = xMajor ? ady : adx;
  long long lo = xMajor ? clip_.L : clip_.T, hi = xMajor ? clip_.R : clip_.B;  // [lo, hi)
  long long minorLo = xMajor ? clip_.T : clip_.L, minorHi = xMajor ? clip_.B : clip_.R;

  // Only the steps whose major coordinate lies inside the clip are walked.
  // The minor coordinate of step i is its exact value rounded, a half step
  // towards the start as Bresenham's error term does, computed afresh so a
  // clipped line hits the same pixels as one drawn whole.
  long long first, last;  // steps [first, last)
  if (majorStep > 0) {
    first = lo - major0;
    last = hi - major0;
  } else {
    first = major0 - hi + 1;
    last = major0 - lo + 1;
  }
  first = std::max<long long>(first, 0);
  last = std::min(last, n);
  uint32_t pixel = ColorToPixel(penColor_);
  for (long long i = first; i < last; ++i) {
    long long major = major0 + majorStep * i;
    WideInt num = WideInt(2 * i) * aminor + amajor - 1;
    long long minor = minor0 + minorStep * static_cast<long long>(num / (2 * amajor));
    if (minor < minorLo || minor >= minorHi) continue;
    if (xMajor)
      target_.SetPixel(static_cast<int>(major), static_cast<int>(minor), pixel);
    else
      target_.SetPixel(static_cast<int>(minor), static_cast<int>(major), pixel);
  }
}

void RasterCanvas::SetPixel(int x, int y, TColor color) {
  Box b = Visible(x, y, static_cast<long long>(x) + 1, static_cast<long long>(y) + 1);
  if (!b.Empty()) target_.SetPixel(b.L, b.T, ColorToPixel(color));
}

TColor RasterCanvas::GetPixel(int x, int y) const {
  long long dx = DevX(x), dy = DevY(y);
  if (dx < 0 || dy < 0 || dx >= target_.Width() || dy >= target_.Height()) return clWhite;
  return target_.ColorAt(static_cast<int>(dx), static_cast<int>(dy));
}

void RasterCanvas::FillRegion(const TRegion& region, TColor color) {
  Box area = Visible(region.Bounds());
  uint32_t pixel = ColorToPixel(color);
  for (int devY = area.T; devY < area.B; ++devY) {
    int y = static_cast<int>(devY + static_cast<long long>(origin_.Y));
    uint32_t* row = target_.Row(devY);
    for (int devX = area.L; devX < area.R; ++devX)
      if (region.PtInRegion(static_cast<int>(devX + static_cast<long long>(origin_.X)), y))
        row[devX] = pixel;
  }
}

}  // namespace plat::raster
