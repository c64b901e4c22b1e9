#pragma once
// The drawing surface: a GDI-like device context with a current font, brush
// and pen. Everything the engine measures or paints goes through it.
//
// Coordinates. Calls take logical coordinates; the device pixel of a logical
// point is (x - WindowOrg.X, y - WindowOrg.Y). The clip rectangle is given in
// logical coordinates too. Nothing is ever drawn outside the target or the
// clip rectangle.
//
// Which pixels a call touches (GDI rules; "[a, b)" includes a, excludes b):
//   FillRect(r)           every pixel x in [r.Left, r.Right), y in [r.Top, r.Bottom),
//                         in the brush colour (nothing with a clear brush).
//   FrameRect(r)          the one-pixel border of that same area, brush colour.
//   Rectangle(r)          the border of r in the pen colour (pen width 1), the
//                         inside [Left+1, Right-1) x [Top+1, Bottom-1) in the brush.
//   Ellipse(r)            the ellipse inscribed in [Left, Right) x [Top, Bottom): its
//                         outline in the pen, its inside in the brush.
//   MoveTo(a); LineTo(b)  a one-pixel line from a up to b, b itself not drawn.
//   DrawTextAt(x, y, s)   glyphs with their origin at x. With taBaseline, y is the
//                         baseline; with taTop, y is the top of the character cell
//                         and the baseline is y + Ascent. In opaque mode the cell
//                         [x, x + width) x [top, top + Height) is first filled
//                         with the background colour. Text colour: the font's.
//   BitBlt(...)           w x h pixels at (dx, dy) combined with the source at
//                         (sx, sy) by the raster operation; source pixels outside
//                         the source read as white.
//   StretchBlt(...)       the source rectangle scaled to the destination rectangle,
//                         nearest pixel (COLORONCOLOR).
//
// Text. Strings are 8-bit; the surface maps each byte to a glyph through the
// Windows code page of the font's character set (1252 by default). Widths are
// whole pixels per character, summed without kerning, so the width of a run
// is the sum of the widths of its pieces.
//
// A new surface starts as a fresh GDI device context does: taTop, opaque
// background mode with a white background colour, a solid white brush, a
// black pen at (0, 0), the default TFont, no clip rectangle, origin (0, 0).

#include <memory>
#include <string_view>

#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Font.h"
#include "platform/core/Geometry.h"

namespace plat {

class TRegion;

enum class TextAlign { taTop, taBaseline };
enum class BkMode { Transparent, Opaque };
enum class BrushStyle { bsSolid, bsClear };

// Per-pixel bit operations on the 24 colour bits, dest = f(dest, src).
enum class RasterOp {
  SrcCopy,     // src
  SrcAnd,      // dest & src
  SrcPaint,    // dest | src
  SrcInvert,   // dest ^ src
  NotSrcCopy,  // ~src
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the target in device pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Bits per pixel times planes of the target (1 for monochrome).
  virtual int ColorDepth() const = 0;

  // --- fonts and text ---
  virtual void SetFont(const TFont& font) = 0;
  virtual const TFont& Font() const = 0;
  virtual FontMetrics TextMetrics() = 0;
  // The metrics that place lines (heights, ascent, descent, leading,
  // overhang), with AveCharWidth and MaxCharWidth 0: a backend whose widths
  // cost a pass over the whole font answers this without one.
  virtual FontMetrics LineMetrics() {
    FontMetrics m = TextMetrics();
    m.AveCharWidth = 0;
    m.MaxCharWidth = 0;
    return m;
  }
  // Width of the first n characters (GetTextExtentExPoint without a limit).
  virtual int TextRunWidth(const char* chars, int n) = 0;
  // The most of the n characters whose run is at most `width` wide (0 when
  // not even one fits), and that run's width in *fitted when asked. Runs
  // never narrow as characters are added, so this searches the lengths; a
  // surface whose runs are sums of character widths adds them up once.
  virtual int FittingChars(const char* chars, int n, int width, int* fitted = nullptr);
  // Width of the string and the font's Height.
  virtual TSize TextExtent(std::string_view text) = 0;
  int TextWidth(std::string_view text) { return TextExtent(text).Width; }
  int TextHeight(std::string_view text) { return TextExtent(text).Height; }

  virtual void SetTextAlign(TextAlign align) = 0;
  virtual TextAlign GetTextAlign() const = 0;
  virtual void SetBkMode(BkMode mode) = 0;
  virtual BkMode GetBkMode() const = 0;
  virtual void SetBkColor(TColor color) = 0;
  virtual TColor GetBkColor() const = 0;

  virtual void DrawTextAt(int x, int y, std::string_view text) = 0;
  // DrawTextAt, additionally clipped to clip (ETO_CLIPPED) when it is given.
  virtual void DrawTextClipped(int x, int y, const TRect* clip, std::string_view text) = 0;

  // --- brush and pen ---
  virtual void SetBrushColor(TColor color) = 0;
  virtual TColor BrushColor() const = 0;
  virtual void SetBrushStyle(BrushStyle style) = 0;
  virtual BrushStyle GetBrushStyle() const = 0;
  virtual void SetPenColor(TColor color) = 0;
  virtual TColor PenColor() const = 0;

  // --- shapes (see the pixel rules above) ---
  virtual void FillRect(const TRect& r) = 0;
  virtual void FrameRect(const TRect& r) = 0;
  virtual void Rectangle(const TRect& r) = 0;
  virtual void Ellipse(const TRect& r) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void SetPixel(int x, int y, TColor color) = 0;
  // The colour at a logical point; white outside the target.
  virtual TColor GetPixel(int x, int y) const = 0;
  // Fills every pixel inside the region with the colour.
  virtual void FillRegion(const TRegion& region, TColor color) = 0;

  // --- bitmaps ---
  virtual void BitBlt(int dx, int dy, int w, int h, const Bitmap& src, int sx, int sy,
                      RasterOp op) = 0;
  virtual void BitBlt(int dx, int dy, int w, int h, const MaskBitmap& src, int sx, int sy,
                      RasterOp op) = 0;
  // Copies within this surface (source in logical coordinates, read before
  // anything is written, so overlapping areas copy correctly).
  virtual void CopySelf(int dx, int dy, int w, int h, int sx, int sy) = 0;
  virtual void StretchBlt(const TRect& dest, const Bitmap& src, const TRect& srcRect,
                          RasterOp op) = 0;
  virtual void StretchBlt(const TRect& dest, const MaskBitmap& src, const TRect& srcRect,
                          RasterOp op) = 0;
  // The image where the mask is black; the surface shows through where it is
  // white. Same result as SrcInvert image, SrcAnd mask, SrcInvert image.
  virtual void DrawMasked(const TRect& dest, const Bitmap& image, const MaskBitmap& mask,
                          const TRect& srcRect) = 0;

  // --- clipping and origin ---
  // Replaces the clip rectangle (logical coordinates).
  virtual void SetClipRect(const TRect& r) = 0;
  // Narrows the clip rectangle to its common part with r.
  virtual void IntersectClipRect(const TRect& r) = 0;
  // Back to the whole target.
  virtual void ClearClip() = 0;
  // The clip rectangle in logical coordinates (the whole target when none).
  virtual TRect ClipRect() const = 0;
  virtual void SetWindowOrg(int x, int y) = 0;
  virtual TPoint WindowOrg() const = 0;

  // The bitmap this surface draws into when that is a picture in memory
  // that reaches the screen (if ever) only once painting is done; null for
  // surfaces that show each call at once. Painters that would otherwise
  // draw into an off-screen copy to avoid flicker can draw straight into it.
  virtual Bitmap* MemoryTarget() { return nullptr; }
};

// The graphics services a backend provides: surfaces on bitmaps and the
// screen context that fonts are measured on.
class GraphicsSystem {
 public:
  virtual ~GraphicsSystem() = default;
  // A surface that draws into target; the bitmap must outlive it.
  virtual std::unique_ptr<Canvas> CreateCanvas(Bitmap& target) = 0;
  // A surface for measuring only (the screen device context).
  virtual Canvas& ScreenCanvas() = 0;
  // Colour depth of the screen (bits per pixel times planes).
  virtual int ScreenColorDepth() const = 0;
};

// The installed graphics system. Programs and tests install one at start
// (the raster backend on POSIX); asking before that is a programming error.
GraphicsSystem& Graphics();
void SetGraphics(GraphicsSystem* system);
bool HasGraphics();

}  // namespace plat
