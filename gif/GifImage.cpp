/*
 * Turns a decoded GIF into a strip of frames and plays it by moving a frame number over that
 * strip. AdvanceFrame and ShowFrame change the number; DrawFrame maps it to strip columns and
 * records the rectangle that AdvanceFrame later hands out for repainting. Copies share the
 * read-only strip but keep their own playing state. TakeStillFrame gives the strip up, so nothing
 * that needs pixels or the screen size may be called after it.
 */
#include "gif/GifImage.h"

#include <algorithm>
#include <exception>

#include "platform/core/Files.h"

TGIFImage::TGIFImage(TGif& gif) {
  // BuildStrip must run before ImageCount is read, because it drops images with corrupt data; the
  // other order could count frames the strip lacks.
  strip_ = std::make_shared<TGifStrip>(gif.BuildStrip());
  frameTotal_ = gif.ImageCount();
  // No loop count gives 1 pass, 0 gives endless play, and 3 gives a limit of 4 passes.
  const int loops = gif.LoopSetting();
  // The file's count is of repeats after the first pass.
  playLimit_ = loops < 0 ? 1 : loops == 0 ? 0 : loops + 1;
  frames_.reserve(frameTotal_);
  for (int i = 0; i < frameTotal_; ++i) {
    const TGifImageRecord& image = gif.Image(i);
    TgfFrame frame;
    frame.RectLeft = image.Left;
    frame.RectTop = image.Top;
    frame.RectWidth = image.Width;
    frame.RectHeight = image.Height;
    // DelayOf counts hundredths, so 10 becomes 100 ms; a missing delay, read as 1, becomes 10 and
    // is raised to 30.
    frame.DelayMs = std::max(MinDelayMs, gif.DelayOf(i) * 10);
    frame.Disposal = static_cast<uint8_t>(gif.DisposalOf(i));
    frames_.push_back(frame);
  }
}

TGIFImage::TGIFImage(const TGIFImage& source)
    : Shown(source.Shown),
      strip_(source.strip_),
      frames_(source.frames_),
      frameTotal_(source.frameTotal_),
      playLimit_(source.playLimit_),
      sharesStrip_(true) {}

int TGIFImage::DelayOf(int n) const { return frames_[n - 1].DelayMs; }

void TGIFImage::DrawFrame(plat::Canvas& canvas, int x, int y, int width, int height) {
  lastDrawRect_ = plat::TRect::FromSize(x, y, width, height);
  DrawnSinceTick = true;
  if (!Shown || frameTotal_ <= 0) return;
  // Frame 3 of a GIF 100 pixels wide starts at strip column 200.
  const plat::TRect source = plat::TRect::FromSize((frameNumber_ - 1) * ScreenWidth(), 0,
                                                   ScreenWidth(), ScreenHeight());
  if (strip_->Mask)
    canvas.DrawMasked(lastDrawRect_, strip_->Image, *strip_->Mask, source);
  else
    canvas.StretchBlt(lastDrawRect_, strip_->Image, source, plat::RasterOp::SrcCopy);
}

bool TGIFImage::AdvanceFrame(uint32_t now, const TInvalidateRect& invalidate) {
  if (!running_ || frameTotal_ < 2) return false;
  // Unsigned subtraction survives a wrapped count: start 0xFFFFFFF0 and now 0x10 give 32 ms.
  if (now - frameStartTime_ < static_cast<uint32_t>(frameTime_)) return false;
  frameStartTime_ = now;
  // With a limit of 2, the first wrap raises playCount_ from 1 to 2, and the next time the last
  // frame expires the play stops.
  if (frameNumber_ == frameTotal_ && playLimit_ > 0) {
    if (playCount_ >= playLimit_) {
      // The last pass is over; its last frame stays.
      SetRunning(false, now);
      return false;
    }
    ++playCount_;
  }
  frameNumber_ = frameNumber_ % frameTotal_ + 1;
  if (invalidate) invalidate(lastDrawRect_);
  frameTime_ = std::max(DelayOf(frameNumber_), 1);
  return true;
}

void TGIFImage::SetRunning(bool on, uint32_t now) {
  // Starting an image that already runs must not restart its current delay.
  if (on == running_) return;
  running_ = on;
  if (on && frameTotal_ > 1) {
    frameTime_ = std::max(DelayOf(frameNumber_), 1);
    frameStartTime_ = now;
  }
}

bool TGIFImage::ShowFrame(int n) {
  if (n == frameNumber_) return false;
  if (n > frameTotal_) n = 1;
  else if (n < 1) n = frameTotal_;
  if (n == frameNumber_ || n < 1) return false;
  frameNumber_ = n;
  return true;
}

void TGIFImage::Restart(uint32_t now) {
  frameNumber_ = 1;
  playCount_ = 1;
  // Cleared first, or SetRunning would return early and keep the old frame timing.
  running_ = false;
  SetRunning(true, now);
}

bool TGIFImage::SetHovered(bool on, uint32_t now) {
  if (!on) {
    SetRunning(false, now);
    ShowFrame(1);
    return false;
  }
  if (frameTotal_ == 2) {
    ShowFrame(2);
    return false;
  }
  SetRunning(true, now);
  return true;
}

const plat::Bitmap& TGIFImage::StillFrameBitmap() {
  // A single frame is the strip itself.
  if (frameTotal_ <= 1) return strip_->Image;
  if (!stillBitmap_) {
    const int w = ScreenWidth();
    const int h = ScreenHeight();
    // Frame 1 fills the strip's first columns, so the first w pixels of each row are the whole
    // frame.
    stillBitmap_ = std::make_unique<plat::Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
      std::copy_n(strip_->Image.Row(y), w, stillBitmap_->Row(y));
    if (strip_->Mask) {
      stillMask_ = std::make_unique<plat::MaskBitmap>(w, h);
      for (int y = 0; y < h; ++y) std::copy_n(strip_->Mask->Row(y), w, stillMask_->Row(y));
    }
  }
  return *stillBitmap_;
}

void TGIFImage::TakeStillFrame(plat::Bitmap& frame, std::unique_ptr<plat::MaskBitmap>& mask) && {
  if (frameTotal_ <= 1 && strip_.use_count() == 1) {
    // A strip no other image shares is this image's to give away; it was
    // made writable and is only read through const while shared.
    auto& own = const_cast<TGifStrip&>(*strip_);
    frame = std::move(own.Image);
    mask = std::move(own.Mask);
  } else if (frameTotal_ <= 1) {
    frame = strip_->Image;
    mask = strip_->Mask ? std::make_unique<plat::MaskBitmap>(*strip_->Mask) : nullptr;
  } else {
    // Fills stillBitmap_ and, when the strip has a mask, stillMask_, so both can be moved out.
    StillFrameBitmap();
    frame = std::move(*stillBitmap_);
    mask = std::move(stillMask_);
  }
  strip_.reset();
  stillBitmap_.reset();
  stillMask_.reset();
}

const plat::MaskBitmap* TGIFImage::StillFrameMask() {
  if (!strip_->Mask) return nullptr;
  if (frameTotal_ <= 1) return strip_->Mask.get();
  StillFrameBitmap();
  return stillMask_.get();
}

std::unique_ptr<TGIFImage> LoadGifStream(const uint8_t* data, size_t size, bool& still) {
  still = true;
  try {
    TGif gif;
    gif.ReadGif(data, size);
    auto image = std::make_unique<TGIFImage>(gif);
    still = image->FrameTotal() < 2;
    return image;
  } catch (const std::exception&) {
    // Damaged, refused or out of memory: the page shows its broken picture.
    return nullptr;
  }
}

std::unique_ptr<TGIFImage> LoadGifFile(const std::string& name, bool& still) {
  still = true;
  std::string bytes;
  try {
    bytes = plat::ReadFileBytes(name);
  } catch (const std::exception&) {
    return nullptr;
  }
  return LoadGifStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), still);
}
