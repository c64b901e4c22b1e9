#pragma once
// plat::Canvas on a 32-bit pixel buffer. Shapes, lines and raster operations
// follow the pixel rules documented in Canvas.h; text comes from the font
// engine. Every call is clipped to the target and the clip rectangle before
// a pixel is touched, whatever its arguments. A new surface starts in the
// state Canvas.h gives.

#include <cstdint>
#include <memory>

#include "platform/core/Canvas.h"
#include "platform/raster/FontEngine.h"

namespace plat::raster {

class RasterCanvas : public Canvas {
 public:
  RasterCanvas(Bitmap& target, FontEngine& fonts);

  int Width() const override { return target_.Width(); }
  int Height() const override { return target_.Height(); }
  int ColorDepth() const override { return 32; }

  void SetFont(const TFont& font) override;
  const TFont& Font() const override { return font_; }
  FontMetrics TextMetrics() override;
  FontMetrics LineMetrics() override;
  int TextRunWidth(const char* chars, int n) override;
  int FittingChars(const char* chars, int n, int width, int* fitted = nullptr) override;
  TSize TextExtent(std::string_view text) override;

  void SetTextAlign(TextAlign align) override { align_ = align; }
  TextAlign GetTextAlign() const override { return align_; }
  void SetBkMode(BkMode mode) override { bkMode_ = mode; }
  BkMode GetBkMode() const override { return bkMode_; }
  void SetBkColor(TColor color) override { bkColor_ = color; }
  TColor GetBkColor() const override { return bkColor_; }

  void DrawTextAt(int x, int y, std::string_view text) override;
  void DrawTextClipped(int x, int y, const TRect* clip, std::string_view text) override;

  void SetBrushColor(TColor color) override { brushColor_ = color; }
  TColor BrushColor() const override { return brushColor_; }
  void SetBrushStyle(BrushStyle style) override { brushStyle_ = style; }
  BrushStyle GetBrushStyle() const override { return brushStyle_; }
  void SetPenColor(TColor color) override { penColor_ = color; }
  TColor PenColor() const override { return penColor_; }

  void FillRect(const TRect& r) override;
  void FrameRect(const TRect& r) override;
  void Rectangle(const TRect& r) override;
  void Ellipse(const TRect& r) override;
  void MoveTo(int x, int y) override { pen_ = {x, y}; }
  void LineTo(int x, int y) override;
  void SetPixel(int x, int y, TColor color) override;
  TColor GetPixel(int x, int y) const override;
  void FillRegion(const TRegion& region, TColor color) override;

  void BitBlt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
              RasterOp op) override;
  void BitBlt(int dx, int dy, int w, int h, const MaskBitmap& src, int sx, int sy,
              RasterOp op) override;
  void CopySelf(int dx, int dy, int w, int h, int sx, int sy) override;
  void StretchBlt(const TRect& dest, const Bitmap& src, const TRect& srcRect, RasterOp op) override;
  void StretchBlt(const TRect& dest, const MaskBitmap& src, const TRect& srcRect,
                  RasterOp op) override;
  void DrawMasked(const TRect& dest, const Bitmap& image, const MaskBitmap& mask,
                  const TRect& srcRect) override;

  void SetClipRect(const TRect& r) override;
  void IntersectClipRect(const TRect& r) override;
  void ClearClip() override;
  TRect ClipRect() const override;
  void SetWindowOrg(int x, int y) override { origin_ = {x, y}; }
  TPoint WindowOrg() const override { return origin_; }
  Bitmap* MemoryTarget() override { return &target_; }

 private:
  // An area in device pixels, already inside the target.
  struct Box {
    int L = 0, T = 0, R = 0, B = 0;
    bool Empty() const { return R <= L || B <= T; }
  };

  // The device pixels of a logical area that may be drawn (clip applied).
  Box Visible(long long left, long long top, long long right, long long bottom) const;
  Box Visible(const TRect& r) const { return Visible(r.Left, r.Top, r.Right, r.Bottom); }
  long long DevX(long long x) const { return x - origin_.X; }
  long long DevY(long long y) const { return y - origin_.Y; }

  void FillBox(const Box& box, uint32_t pixel);
  // The one-pixel border just inside left/top/right/bottom, clipped.
  void FrameBox(long long l, long long t, long long r, long long b, uint32_t pixel);
  RasterFont& CurrentFont();
  void DrawText(int x, int y, const Box& limit, std::string_view text);

  // Copies the source pixel at (sx, sy), as read by read(sx, sy), through op.
  template <typename ReadSource>
  void BlitFrom(int dx, int dy, int w, int h, long long sx, long long sy, RasterOp op,
                ReadSource read);
  // Calls visit(pixel, sx, sy) for every visible destination pixel of a
  // stretch, with the source pixel (sx, sy) that feeds it.
  void DrawMaskedUnscaled(const TRect& dest, const Bitmap& image, const MaskBitmap& mask,
                          const TRect& srcRect);
  template <typename Visit>
  void ForEachStretched(const TRect& dest, const TRect& srcRect, Visit visit);

  Bitmap& target_;
  FontEngine& fonts_;
  TFont font_;
  std::shared_ptr<RasterFont> raster_;  // null until text needs it

  TextAlign align_ = TextAlign::taTop;
  BkMode bkMode_ = BkMode::Opaque;
  TColor bkColor_ = clWhite;
  TColor brushColor_ = clWhite;
  BrushStyle brushStyle_ = BrushStyle::bsSolid;
  TColor penColor_ = clBlack;
  TPoint pen_;
  TPoint origin_;
  Box clip_;
};

}  // namespace plat::raster
