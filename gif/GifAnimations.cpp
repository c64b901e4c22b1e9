/*
 * Works on borrowed pointers: BeginPaint and Tick use every stored image, so an image must be
 * removed before it is destroyed.
 */
#include "gif/GifAnimations.h"

#include <algorithm>

void TGifAnimations::Add(TGIFImage* image) {
  if (image && std::find(images_.begin(), images_.end(), image) == images_.end())
    images_.push_back(image);
}

void TGifAnimations::Remove(TGIFImage* image) {
  images_.erase(std::remove(images_.begin(), images_.end(), image), images_.end());
}

void TGifAnimations::BeginPaint() {
  for (TGIFImage* image : images_) image->DrawnSinceTick = false;
}

// The callback must not add or remove images, because it runs while this loop walks the list.
int TGifAnimations::Tick(uint32_t now, const TInvalidateRect& invalidate) {
  int changed = 0;
  for (TGIFImage* image : images_)
    if (image->DrawnSinceTick && image->AdvanceFrame(now, invalidate)) ++changed;
  return changed;
}

void TGifAnimations::RestartAll(uint32_t now) {
  for (TGIFImage* image : images_) image->Restart(now);
}
