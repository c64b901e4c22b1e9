#pragma once
// TGIFImage: a GIF ready to show and animate.
//
// Every frame is composed once, at load, into a strip (TGif::BuildStrip);
// playing only chooses which slot of the strip to draw. The object keeps the
// playing state: the current frame, how many passes were played, and when
// the current frame began.
//
// Time. Nothing here reads a clock: calls that depend on time take the
// caller's millisecond count (the toolkit's TickCount, which the headless
// toolkit lets tests move on by hand). Counts may wrap; only differences
// are used.
//
// How a page drives it (the document does the wiring):
//   - load with LoadGifStream / LoadGifFile; one frame (still == true) is
//     shown as a plain picture through StillFrameBitmap / StillFrameMask;
//   - a second user of the same cached GIF takes a copy (copy constructor):
//     it shares the strip but plays on its own;
//   - the painter sets Shown and calls DrawFrame, which marks the image
//     DrawnSinceTick;
//   - an animation timer (TGifAnimations::TickMs) calls AdvanceFrame for
//     the images drawn since the last paint began, and repaints the
//     rectangle it is handed;
//   - an image that only animates under the mouse (ACTIVE) calls SetHovered.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gif/Gif.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Canvas.h"
#include "platform/core/Geometry.h"

// One frame as the file describes it. Only DelayMs matters for playing.
struct TgfFrame {
  int RectLeft = 0;
  int RectTop = 0;
  int RectWidth = 0;
  int RectHeight = 0;
  int DelayMs = 30;
  uint8_t Disposal = 0;  // the disposal method's low two bits
};

// Asks the surface to repaint a rectangle (surface coordinates).
using TInvalidateRect = std::function<void(const plat::TRect&)>;

class TGIFImage {
 public:
  // A frame lasts at least this long, whatever the file says.
  static constexpr int MinDelayMs = 30;

  // Takes over a decoder that has read a file; composes the strip.
  // Throws EGifError as TGif::BuildStrip does.
  explicit TGIFImage(TGif& gif);
  // A private copy for another user of the same GIF: it shares the strip
  // (which lives as long as any copy does) and starts stopped on frame 1.
  TGIFImage(const TGIFImage& source);
  TGIFImage& operator=(const TGIFImage&) = delete;

  bool MultiFrame() const { return frameTotal_ > 1; }
  int FrameNumber() const { return frameNumber_; }  // from 1
  int FrameTotal() const { return frameTotal_; }
  int ScreenWidth() const { return strip_->FrameWidth; }
  int ScreenHeight() const { return strip_->FrameHeight; }
  // 0 plays for ever; otherwise the number of passes through all frames.
  int PlayLimit() const { return playLimit_; }
  // Passes started, from 1 (counted only when the play is limited).
  int PlayCount() const { return playCount_; }
  bool HasTransparency() const { return strip_->Mask != nullptr; }
  bool Running() const { return running_; }
  bool SharesStrip() const { return sharesStrip_; }
  // Frame n, from 1 to FrameTotal.
  const TgfFrame& FrameAt(int n) const { return frames_.at(n - 1); }
  // Where the last DrawFrame drew (surface coordinates).
  const plat::TRect& LastDrawRect() const { return lastDrawRect_; }
  const plat::Bitmap& Strip() const { return strip_->Image; }
  const plat::MaskBitmap* StripMask() const { return strip_->Mask.get(); }

  // Drawing allowed; the painter sets it before each draw.
  bool Shown = true;
  // Drawn since the animation list last cleared the flags (at paint start).
  bool DrawnSinceTick = false;

  // Draws the current frame scaled into (x, y, width, height), through the
  // mask when there is one, so the surface shows where the GIF is
  // transparent. Remembers the rectangle for the repaint of the next frame
  // and sets DrawnSinceTick. Draws nothing while Shown is false.
  void DrawFrame(plat::Canvas& canvas, int x, int y, int width, int height);

  // One timer step at time now: when the current frame's delay has passed,
  // moves to the next frame (or, after the last pass, stops on the last
  // frame) and hands LastDrawRect to invalidate. True when the frame
  // changed.
  bool AdvanceFrame(uint32_t now, const TInvalidateRect& invalidate);
  // Starts or stops the animation; starting times the current frame from now.
  void SetRunning(bool on, uint32_t now);
  // Shows frame n without touching the running state: above FrameTotal
  // shows frame 1, below 1 the last frame. True when the frame changed.
  bool ShowFrame(int n);
  // Back to frame 1 and the first pass, then stopped and started again:
  // what every new layout of the page does to its animations.
  void Restart(uint32_t now);
  // The mouse enters (on) or leaves an image that animates only under the
  // mouse. Entering: a GIF of two frames shows frame 2 (a rollover
  // picture), any other starts running. Leaving: stops and shows frame 1.
  // True when the image should now be in the page's animations (it
  // animates), false when it should leave them.
  bool SetHovered(bool on, uint32_t now);

  // The first frame alone, made once. Same size as a frame.
  const plat::Bitmap& StillFrameBitmap();
  // Its mask (white = transparent), or nullptr when the GIF is opaque.
  const plat::MaskBitmap* StillFrameMask();
  // The same two handed over for a caller that keeps them and drops the
  // GIF: a still picture's pixels are moved, not copied, when this image
  // is the only one that shows them. Leaves the image empty.
  void TakeStillFrame(plat::Bitmap& frame, std::unique_ptr<plat::MaskBitmap>& mask) &&;

 private:
  int DelayOf(int n) const;

  std::shared_ptr<const TGifStrip> strip_;
  std::vector<TgfFrame> frames_;
  int frameNumber_ = 1;
  int frameTotal_ = 0;
  int playLimit_ = 1;
  int playCount_ = 1;
  bool running_ = false;
  bool sharesStrip_ = false;
  plat::TRect lastDrawRect_{};
  uint32_t frameStartTime_ = 0;
  int frameTime_ = 0;
  std::unique_ptr<plat::Bitmap> stillBitmap_;
  std::unique_ptr<plat::MaskBitmap> stillMask_;
};

// A GIF from memory or from a file (the name as a page writes it: '\' or
// '/', any letter case). nullptr when the file cannot be read, is no GIF, is
// damaged beyond use or is too large (see TGif). still is true when the GIF
// has fewer than two frames (and also when loading fails).
std::unique_ptr<TGIFImage> LoadGifStream(const uint8_t* data, size_t size, bool& still);
std::unique_ptr<TGIFImage> LoadGifFile(const std::string& name, bool& still);
