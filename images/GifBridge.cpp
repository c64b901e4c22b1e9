#include "images/GifBridge.h"

#include "gif/GifImage.h"

bool LoadGifStill(const uint8_t* data, size_t size, TGifStill& out) {
  bool still = true;
  std::unique_ptr<TGIFImage> gif = LoadGifStream(data, size, still);
  if (!gif) return false;
  out.Frame = gif->StillFrameBitmap();
  if (const plat::MaskBitmap* mask = gif->StillFrameMask())
    out.Mask = std::make_unique<plat::MaskBitmap>(*mask);
  out.Still = still;
  return true;
}
