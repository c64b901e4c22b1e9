#pragma once
// TGifAnimations: the animated GIFs of one page, and the timer step that
// moves them on.
//
// The page owns one and a repeating timer of TickMs. Painting starts with
// BeginPaint, which clears every image's DrawnSinceTick; drawing an image
// sets it again. Each timer step (Tick) advances only the images drawn in
// the last paint, so an animation scrolled out of view pauses and costs
// nothing until it is drawn again. The list refers to images; it owns none.

#include <cstdint>
#include <vector>

#include "gif/GifImage.h"

class TGifAnimations {
 public:
  static constexpr int TickMs = 50;

  // Adding an image twice keeps one entry.
  void Add(TGIFImage* image);
  void Remove(TGIFImage* image);
  void Clear() { images_.clear(); }
  bool Empty() const { return images_.empty(); }
  const std::vector<TGIFImage*>& Images() const { return images_; }

  void BeginPaint();
  // One timer step at time now; rectangles to repaint go to invalidate.
  // Returns how many images changed frame.
  int Tick(uint32_t now, const TInvalidateRect& invalidate);
  // After a new layout: every image back to its first frame, restarted.
  void RestartAll(uint32_t now);

 private:
  std::vector<TGIFImage*> images_;
};
