#pragma once
// The laid-out page as JSON text: the page's state (file, title, base,
// document size, background, where the paint panel sits in the window) and
// every block with its place, and for text blocks their lines, font runs and
// link rectangles; a table gives its grid, its column widths, its caption
// and every cell's box, colour and blocks (in the same form, recursively).
// Tests and tolvane-render read it to check layouts and to click links
// where a person would.
//
// Coordinates are whole pixels of the paint panel with the view scrolled to
// the top: Y is document Y (the top margin included), X is where the text is
// drawn with the current horizontal scroll (side margin included), so a
// point (x, y) of the dump lies at window-client point
// (panel.left + x, panel.top + y - scroll). Text is UTF-8, converted from
// the page's bytes through the code page of each run's character set.
//
// The document must have been laid out (as it is after any load); painting
// is not needed. The output holds no pointers and no timing, so two dumps of
// the same page at the same size are equal byte for byte.

#include <ostream>
#include <string>

#include "platform/core/Geometry.h"

class TPageView;

// panelOrigin: the top-left of the view's paint panel in the window's client
// area (TControl::FormOrigin of the panel when the view sits on a form).
std::string DumpLayoutJson(TPageView& view, plat::TPoint panelOrigin);
// The same text written to `out` piece by piece as it is made (a large
// page's dump runs to tens of megabytes).
void WriteLayoutJson(TPageView& view, plat::TPoint panelOrigin, std::ostream& out);
