#pragma once
// The screen's colour depth as pictures see it, conversion of loaded
// pictures to it, and drawing a picture through its mask.

#include "platform/core/Bitmap.h"
#include "platform/core/Canvas.h"

// 4, 8 or 24: the screen's bits per pixel (4 or less read as 4, 5 to 8 as
// 8, more as 24); 24 while no graphics system is installed.
int ScreenColorBits();

// Makes a loaded picture ready for the screen. Our bitmaps are always 32
// bits a pixel and every surface we draw on is deeper than 8 bits, so a
// picture is used as loaded; on a palette screen the surface maps colours.
void ToScreenFormat(plat::Bitmap& bitmap);

// The bitmap stretched to width x height at (x, y), transparent where the
// mask is white. Nothing is drawn on a monochrome surface.
void DrawMasked(plat::Canvas& canvas, const plat::Bitmap& bitmap, const plat::MaskBitmap& mask,
                int x, int y, int width, int height);
