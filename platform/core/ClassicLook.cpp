/*
 * Draws the edges, focus ring, toggle glyphs and drop-down triangle of the classic controls with
 * plain lines, fills and single pixels. The check box is built in layers, with the sunken edge and
 * then the tick drawn over a filled square, while the radio button is copied cell by cell from a
 * letter map. The functions leave the pen and brush settings they change on the canvas, so callers
 * must set their own afterwards.
 */
#include "platform/core/ClassicLook.h"

#include "platform/core/Color.h"

namespace plat {

void DrawSunkenEdge(Canvas& canvas, const TRect& r) {
  auto ring = [&](int inset, TColor topLeft, TColor bottomRight) {
    // These are the outermost pixels of the ring, both ends included. A 13 x 13 box at (0, 0)
    // gives 0 to 12 for inset 0 and 1 to 11 for inset 1.
    int l = r.Left + inset, t = r.Top + inset, rr = r.Right - 1 - inset, b = r.Bottom - 1 - inset;
    if (rr < l || b < t) return;
    canvas.SetPenColor(topLeft);
    canvas.MoveTo(l, b);
    canvas.LineTo(l, t);
    // LineTo leaves out its end point, so the line aims one pixel past the corner to include it;
    // the t - 1 below does the same.
    canvas.LineTo(rr + 1, t);
    canvas.SetPenColor(bottomRight);
    // Drawn second, so the bottom-left and top-right corners end up in the bottom-right colour.
    canvas.MoveTo(l, b);
    canvas.LineTo(rr, b);
    canvas.LineTo(rr, t - 1);
  };
  ring(0, clBtnShadow, clBtnHighlight);
  ring(1, cl3DDkShadow, cl3DLight);
}

void DrawFocusRect(Canvas& canvas, const TRect& r) {
  if (r.IsEmpty()) return;
  auto invert = [&](int x, int y) {
    canvas.SetPixel(x, y, ColorToRGB(canvas.GetPixel(x, y)) ^ 0xFFFFFF);
  };
  // Pixels of even parity along the ring, as the system's pattern brush.
  for (int x = r.Left; x < r.Right; ++x) {
    if (((x - r.Left) & 1) == 0) invert(x, r.Top);
    // The parity counts on from the top-left corner, here by adding the height less one. The test
    // on Bottom keeps a one-pixel-high rectangle from inverting its only row twice, which would
    // erase the dots.
    if (r.Bottom - 1 > r.Top && ((x - r.Left + r.Bottom - 1 - r.Top) & 1) == 0)
      invert(x, r.Bottom - 1);
  }
  // Skips the first and last rows, whose corners the loop above has already handled; inverting
  // them again would restore them.
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    if (((y - r.Top) & 1) == 0) invert(r.Left, y);
    if (r.Right - 1 > r.Left && ((y - r.Top + r.Right - 1 - r.Left) & 1) == 0)
      invert(r.Right - 1, y);
  }
}

namespace {

// One row per pixel row of the 13 x 13 cell. Letters name colours:
// s shadow, h highlight, d dark shadow, l light, w the inside, k the mark.
constexpr const char* kRadioRows[kToggleGlyphSize] = {
    "....ssss.....",  //
    "..ssddddss...",  //
    ".sddwwwwddl..",  //
    ".sdwwwwwwwlh.",  //
    "sdwwwwwwwwwlh",  //
    "sdwwwkkkwwwlh",  //
    "sdwwkkkkkwwlh",  //
    "sdwwwkkkwwwlh",  //
    ".sdwwwwwwwlh.",  //
    ".sdwwwwwwwlh.",  //
    "..llwwwwwll..",  //
    "...hhllllhh..",  //
    ".....hhhh....",  //
};

// The tick of a checked box: 7 x 7, starting at (3, 3) inside the square.
constexpr const char* kTickRows[7] = {
    "......k",  //
    ".....kk",  //
    "k...kkk",  //
    "kk.kkk.",  //
    "kkkkk..",  //
    ".kkk...",  //
    "..k....",  //
};

}  // namespace

void DrawCheckBoxGlyph(Canvas& canvas, int x, int y, bool checked, bool pressed, bool enabled) {
  TRect box = TRect::FromSize(x, y, kToggleGlyphSize, kToggleGlyphSize);
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(pressed || !enabled ? clBtnFace : clWindow);
  canvas.FillRect(box);
  DrawSunkenEdge(canvas, box);
  if (!checked) return;
  TColor mark = enabled ? clWindowText : clGrayText;
  // The offset of 3 centres the 7 x 7 tick in the 13-pixel square (3 + 7 + 3). The first row's
  // only mark, in column 6, lands at (x + 9, y + 3).
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 7; ++col)
      if (kTickRows[row][col] == 'k') canvas.SetPixel(x + 3 + col, y + 3 + row, mark);
}

void DrawRadioGlyph(Canvas& canvas, int x, int y, bool checked, bool pressed, bool enabled) {
  TColor inside = pressed || !enabled ? clBtnFace : clWindow;
  TColor mark = enabled ? clWindowText : clGrayText;
  for (int row = 0; row < kToggleGlyphSize; ++row) {
    for (int col = 0; col < kToggleGlyphSize; ++col) {
      TColor c;
      switch (kRadioRows[row][col]) {
        case 's':
          c = clBtnShadow;
          break;
        case 'h':
          c = clBtnHighlight;
          break;
        case 'd':
          c = cl3DDkShadow;
          break;
        case 'l':
          c = cl3DLight;
          break;
        case 'w':
          c = inside;
          break;
        case 'k':
          c = checked ? mark : inside;
          break;
        default:
          // Moves on to the next column without drawing, so the surface shows through around the
          // circle.
          continue;
      }
      canvas.SetPixel(x + col, y + row, c);
    }
  }
}

void DrawDownTriangle(Canvas& canvas, int cx, int cy, TColor color) {
  // The rows are 7, 5, 3 and 1 pixels wide and run from cy - 2 to cy + 1.
  for (int i = 0; i < 4; ++i)
    for (int j = -(3 - i); j <= 3 - i; ++j) canvas.SetPixel(cx + j, cy - 2 + i, color);
}

}  // namespace plat
