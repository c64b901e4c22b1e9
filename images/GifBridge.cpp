/*
 * Loads a GIF and takes its still frame and mask; failed loads leave out untouched.
 */
#include "images/GifBridge.h"

#include "gif/GifImage.h"

bool LoadGifStill(const uint8_t* data, size_t size, TGifStill& out) {
  bool still = true;
  std::unique_ptr<TGIFImage> gif = LoadGifStream(data, size, still);
  if (!gif) return false;
  std::move(*gif).TakeStillFrame(out.Frame, out.Mask);
  out.Still = still;
  return true;
}
