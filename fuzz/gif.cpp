// Feeds arbitrary bytes to the GIF decoder as a file, composes the strip and
// plays the result the way a page does. Besides the sanitizers it checks
// that what loads is consistent: the strip holds every frame, the mask
// matches it, and playing stays within the frames.

#include <cstdint>
#include <cstdlib>

#include "gif/Gif.h"
#include "gif/GifImage.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGif gif;
  try {
    gif.ReadGif(data, size);
    for (int i = 0; i < gif.ImageCount(); ++i) {
      Check(gif.DelayOf(i) >= 1);
      gif.TransparentIndexOf(i);
    }
    const TGifStrip strip = gif.BuildStrip();
    Check(strip.FrameCount == gif.ImageCount() && strip.FrameCount >= 1);
    Check(strip.Image.Width() == strip.FrameWidth * strip.FrameCount);
    Check(strip.Image.Height() == strip.FrameHeight);
    if (strip.Mask)
      Check(strip.Mask->Width() == strip.Image.Width() &&
            strip.Mask->Height() == strip.Image.Height());
  } catch (const EGifError&) {
  }

  bool still = false;
  std::unique_ptr<TGIFImage> image = LoadGifStream(data, size, still);
  if (!image) return 0;
  Check(still == (image->FrameTotal() < 2));
  TGIFImage copy(*image);
  copy.SetRunning(true, 0);
  for (uint32_t now = 0; now < 20 * 50; now += 50) {
    copy.AdvanceFrame(now, nullptr);
    Check(copy.FrameNumber() >= 1 && copy.FrameNumber() <= copy.FrameTotal());
  }
  copy.ShowFrame(0);
  Check(copy.FrameNumber() == copy.FrameTotal());
  const plat::Bitmap& first = image->StillFrameBitmap();
  Check(first.Width() == image->ScreenWidth() && first.Height() == image->ScreenHeight());
  if (const plat::MaskBitmap* mask = image->StillFrameMask())
    Check(mask->Width() == first.Width());
  return 0;
}
