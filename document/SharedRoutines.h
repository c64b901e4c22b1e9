#pragma once
// Small text and drawing helpers shared by the viewer, the builder, text
// blocks, tables and images, so that all of them trim, measure and frame
// the same way.

#include <string>
#include <string_view>

#include "platform/core/Canvas.h"
#include "platform/core/Color.h"

// The text without characters of code 32 or below at either end.
std::string TrimControlChars(std::string_view s);

// Width in pixels of the first count characters in the canvas's font; 0 for
// no characters.
int TextRunWidth(plat::Canvas& canvas, const char* chars, int count);

// Writes text word-wrapped into the rectangle (x1, y1)-(x2, y2), left
// aligned from its top, without a background. Lines are as tall as the
// letter "A"; a word wider than the rectangle stands alone on its line and
// is clipped at x2; a line whose bottom would pass y2 is not drawn, nor
// anything after it. The canvas's brush style, background mode and text
// alignment are as before afterwards.
void DrawWrappedText(plat::Canvas& canvas, int x1, int y1, int x2, int y2, std::string_view text);

// The page background counts as white: white itself (with or without the
// palette-relative flag), or the window colour while windows are white.
// Bevels, rules and list bullets take other colours on white.
bool IsWhitePage(plat::TColor color);

// A one-pixel 3-D frame on the corner points (x1, y1) and (x2, y2), both
// drawn: light at the top and left and dark at the bottom and right when
// raised, the other way round when sunken. The light colour is silver on a
// white page, the button highlight otherwise; the dark one the button
// shadow. Vertical extent is limited to -200 .. 3000 so frames of very tall
// objects stay short. The pen colour is kept.
void DrawBevelFrame(plat::TColor pageBackColor, plat::Canvas& canvas, int x1, int y1, int x2,
                    int y2, bool raised);
