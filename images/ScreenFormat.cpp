/*
 * Reports the screen depth in three steps and draws masked pictures through the platform layer,
 * keeping no state; the source rectangle spans the whole bitmap, so a picture is scaled, not
 * cropped.
 */
#include "images/ScreenFormat.h"

int ScreenColorBits() {
  int bits = plat::HasGraphics() ? plat::Graphics().ScreenColorDepth() : 24;
  return bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
}

void ToScreenFormat(plat::Bitmap&) {}

void DrawMasked(plat::Canvas& canvas, const plat::Bitmap& bitmap, const plat::MaskBitmap& mask,
                int x, int y, int width, int height) {
  if (canvas.ColorDepth() == 1 || bitmap.Empty() || width <= 0 || height <= 0) return;
  canvas.DrawMasked(plat::TRect::FromSize(x, y, width, height), bitmap, mask,
                    plat::TRect::FromSize(0, 0, bitmap.Width(), bitmap.Height()));
}
