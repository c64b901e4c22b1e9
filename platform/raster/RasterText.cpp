// Text on RasterCanvas: font selection, measuring and drawing.

#include <algorithm>

#include "platform/raster/RasterCanvas.h"

namespace plat::raster {
namespace {

// Mixes one pixel channel by channel, weighting colour by coverage and dest by the rest of 255.
// Adding 127 before the division rounds to the nearest value: colour 200 over 100 at coverage 64
// gives (12800 + 19100 + 127) / 255 = 125. No channel can exceed 255, so none spills into its
// neighbour.
uint32_t Blend(uint32_t dest, uint32_t colour, unsigned coverage) {
  if (coverage >= 255) return colour;
  unsigned keep = 255 - coverage;
  auto channel = [&](int shift) {
    unsigned d = (dest >> shift) & 0xFF, c = (colour >> shift) & 0xFF;
    return ((c * coverage + d * keep + 127) / 255) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

void RasterCanvas::SetFont(const TFont& font) {
  // A change of colour alone keeps the raster font already looked up, since colour is applied only
  // when drawing.
  if (raster_ && font.SameShape(font_)) {
    font_.SetColor(font.Color());
    return;
  }
  font_ = font;
  // Dropping the old raster font defers the look-up to CurrentFont, so a font that is set but
  // never used costs none.
  raster_.reset();
}

RasterFont& RasterCanvas::CurrentFont() {
  if (!raster_) raster_ = fonts_.Get(font_);
  return *raster_;
}

FontMetrics RasterCanvas::TextMetrics() { return CurrentFont().Metrics(); }

FontMetrics RasterCanvas::LineMetrics() { return CurrentFont().LineMetrics(); }

int RasterCanvas::TextRunWidth(const char* chars, int n) {
  if (!chars || n <= 0) return 0;
  return CurrentFont().RunWidth(chars, static_cast<size_t>(n));
}

int RasterCanvas::FittingChars(const char* chars, int n, int width, int* fitted) {
  if (!chars || n <= 0) {
    if (fitted) *fitted = 0;
    return 0;
  }
  return CurrentFont().FittingChars(chars, static_cast<size_t>(n), width, fitted);
}

// The height comes from the font alone, so empty text still measures one line high.
TSize RasterCanvas::TextExtent(std::string_view text) {
  RasterFont& f = CurrentFont();
  return {f.RunWidth(text.data(), text.size()), f.LineMetrics().Height};
}

void RasterCanvas::DrawTextAt(int x, int y, std::string_view text) { DrawText(x, y, clip_, text); }

void RasterCanvas::DrawTextClipped(int x, int y, const TRect* clip, std::string_view text) {
  DrawText(x, y, clip ? Visible(*clip) : clip_, text);
}

void RasterCanvas::DrawText(int x, int y, const Box& limit, std::string_view text) {
  if (limit.Empty() || text.empty()) return;
  RasterFont& f = CurrentFont();
  const FontMetrics m = f.LineMetrics();
  // With taTop, y is the top of the line: device row 20 and an ascent of 12 put the baseline at
  // 32. Any other alignment takes y as the baseline itself.
  long long baseline = DevY(y) + (align_ == TextAlign::taTop ? m.Ascent : 0);
  long long left = DevX(x);
  long long width = f.RunWidth(text.data(), text.size());
  // Everything below is in device pixels and limited to `limit`.
  auto band = [&](long long l, long long t, long long r, long long b) {
    // Clamping happens before narrowing to int, so far-off coordinates cannot wrap. A span wholly
    // outside collapses to nothing: 120 to 130 against a right limit of 100 becomes 100 to 100.
    Box area{static_cast<int>(std::clamp<long long>(l, limit.L, limit.R)),
             static_cast<int>(std::clamp<long long>(t, limit.T, limit.B)),
             static_cast<int>(std::clamp<long long>(r, limit.L, limit.R)),
             static_cast<int>(std::clamp<long long>(b, limit.T, limit.B))};
    return area;
  };

  // The background is filled for the whole run before any glyph, as filling per character would
  // erase parts that overhang a neighbour.
  if (bkMode_ == BkMode::Opaque) {
    long long top = baseline - m.Ascent;
    FillBox(band(left, top, left + width, top + m.Height), ColorToPixel(bkColor_));
  }

  uint32_t colour = ColorToPixel(font_.Color());
  long long pen = left;
  for (unsigned char byte : text) {
    // A glyph may reach left of its pen by part of an em, never more.
    if (pen - f.PixelSize() >= limit.R) break;
    int advance = f.Advance(byte);
    const GlyphImage& g = f.Glyph(byte);
    if (g.Width > 0) {
      long long gx = pen + g.Left, gy = baseline - g.Top;
      Box area = band(gx, gy, gx + g.Width, gy + g.Height);
      for (int py = area.T; py < area.B; ++py) {
        // Indexing from the unclipped gy skips rows cut off above: with gy = -3 and a limit
        // starting at 0, reading starts at coverage row 3.
        const uint8_t* cov = g.Coverage.data() + (py - gy) * g.Width;
        uint32_t* row = target_.Row(py);
        for (int px = area.L; px < area.R; ++px) {
          unsigned c = cov[px - gx];
          if (c) row[px] = Blend(row[px], colour, c);
        }
      }
    }
    // Glyphs without pixels still move the pen.
    pen += advance;
  }

  // Lines span the measured run, with Offset counted downwards from the baseline.
  auto stroke = [&](StrokeRows s) {
    long long top = baseline + s.Offset;
    FillBox(band(left, top, left + width, top + s.Thickness), colour);
  };
  if (font_.Style() & fsUnderline) stroke(f.Underline());
  if (font_.Style() & fsStrikeOut) stroke(f.StrikeOut());
}

}  // namespace plat::raster
