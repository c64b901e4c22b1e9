#pragma once
// Drawing pieces of the classic desktop look shared by the form controls:
// the sunken client edge of boxes, the dotted focus rectangle and the check
// box and radio button glyphs. All of them draw through the surface, so
// every backend shows the same pixels.

#include "platform/core/Canvas.h"
#include "platform/core/Geometry.h"

namespace plat {

// The two-pixel sunken edge along the inside of r: outer ring shadow
// top-left and highlight bottom-right, inner ring dark shadow top-left and
// light bottom-right.
void DrawSunkenEdge(Canvas& canvas, const TRect& r);
constexpr int kSunkenEdge = 2;

// A dotted rectangle along the inside of r, every other pixel inverted, so
// it shows on any background and drawing it twice removes it.
void DrawFocusRect(Canvas& canvas, const TRect& r);

// Size of the check box square and the radio circle.
constexpr int kToggleGlyphSize = 13;
// The 13 x 13 check box square with its top-left at (x, y): sunken, white
// inside (button face while pressed or disabled), the tick when checked.
void DrawCheckBoxGlyph(Canvas& canvas, int x, int y, bool checked, bool pressed, bool enabled);
// The round radio button in the same 13 x 13 cell: a sunken circle with a
// dot when checked.
void DrawRadioGlyph(Canvas& canvas, int x, int y, bool checked, bool pressed, bool enabled);

// The small solid triangle pointing down, centred on (cx, cy), of drop-down
// buttons.
void DrawDownTriangle(Canvas& canvas, int cx, int cy, TColor color);

}  // namespace plat
