// Composing the frames: each image is decompressed a row at a time straight
// into its frame of the strip, over a copy of the frame before it.
#include <algorithm>
#include <cstring>
#include <memory>

#include "gif/Gif.h"
#include "gif/GifLzw.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The part of an image's rectangle that lies on the screen.
struct TClip {
  int Left, Top, Width, Height;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

TClip VisiblePart(const TGifImageRecord& image, int screenWidth, int screenHeight) {
  return {image.Left, image.Top, std::min(image.Width, screenWidth - image.Left),
          std::min(image.FullHeight, screenHeight - image.Top)};
}

// The rows of an image in the order the data holds them.
class TRowOrder {
 public:
  TRowOrder(int height, bool interlaced) : height_(height), interlaced_(interlaced) {}
  // False after the last row.
  bool Next(int& row) {
    if (!interlaced_) {
      if (next_ >= height_) return false;
      row = next_++;
      return true;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    while (pass_ < 4) {
      if (row_ < 0) row_ = kStart[pass_];
      if (row_ < height_) {
        row = row_;
        row_ += kStep[pass_];
        return true;
      }
      ++pass_;
      row_ = -1;
    }
    return false;
  }

 private:
  int height_;
  bool interlaced_;
  int next_ = 0;  // without interlace
  int pass_ = 0;
  int row_ = -1;  // -1: the pass has not started
};

// Copies columns [x, x + w) of every row from one frame slot to another.
void CopyArea(TGifStrip& strip, int fromX, int toX, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    uint32_t* row = strip.Image.Row(y);
    std::memcpy(row + toX, row + fromX, sizeof(uint32_t) * width);
    if (strip.Mask) {
      uint8_t* mask = strip.Mask->Row(y);
      std::memcpy(mask + toX, mask + fromX, width);
    }
  }
}

// A rectangle of one frame slot (x0 = the slot's first column), pixels and
// mask, kept aside and put back.
struct TSavedArea {
  std::vector<uint32_t> Pixels;
  std::vector<uint8_t> Mask;

  void Save(const TGifStrip& strip, int x0, const TClip& area) {
    Pixels.resize(static_cast<size_t>(area.Width) * area.Height);
    Mask.resize(strip.Mask ? Pixels.size() : 0);
    for (int y = 0; y < area.Height; ++y) {
      const size_t at = static_cast<size_t>(y) * area.Width;
      const int x = x0 + area.Left;
      std::copy_n(strip.Image.Row(area.Top + y) + x, area.Width, Pixels.data() + at);
      if (strip.Mask) std::copy_n(strip.Mask->Row(area.Top + y) + x, area.Width, Mask.data() + at);
    }
  }
  void Restore(TGifStrip& strip, int x0, const TClip& area) const {
    for (int y = 0; y < area.Height; ++y) {
      const size_t at = static_cast<size_t>(y) * area.Width;
      const int x = x0 + area.Left;
      std::copy_n(Pixels.data() + at, area.Width, strip.Image.Row(area.Top + y) + x);
      if (strip.Mask) std::copy_n(Mask.data() + at, area.Width, strip.Mask->Row(area.Top + y) + x);
    }
  }
};

// The area made transparent (black under the mask).
void ClearArea(TGifStrip& strip, int x0, const TClip& area) {
  for (int y = area.Top; y < area.Top + area.Height; ++y) {
    std::fill_n(strip.Image.Row(y) + x0 + area.Left, area.Width, kBlack);
    std::memset(strip.Mask->Row(y) + x0 + area.Left, 1, area.Width);
  }
}

// A strip of the first frames only.
TGifStrip Narrowed(TGifStrip& strip, int frames) {
  TGifStrip out;
  out.FrameWidth = strip.FrameWidth;
  out.FrameHeight = strip.FrameHeight;
  out.FrameCount = frames;
  const int width = strip.FrameWidth * frames;
  out.Image.SetSize(width, strip.FrameHeight);
  if (strip.Mask) out.Mask = std::make_unique<plat::MaskBitmap>(width, strip.FrameHeight);
  for (int y = 0; y < strip.FrameHeight; ++y) {
    std::memcpy(out.Image.Row(y), strip.Image.Row(y), sizeof(uint32_t) * width);
    if (strip.Mask) std::memcpy(out.Mask->Row(y), strip.Mask->Row(y), width);
  }
  return out;
}

}  // namespace

bool TGif::NeedsMask() const {
  if (AnyTransparent()) return true;
  // Clearing or restoring a frame's area can uncover the transparent
  // starting picture, so those need a mask too (not on the last frame,
  // whose disposal never happens).
  for (int i = 0; i + 1 < ImageCount(); ++i) {
    const TGifDisposal d = DisposalOf(i);
    if (d == TGifDisposal::gdBackground || d == TGifDisposal::gdPrevious) return true;
  }
  return false;
}

TGifStrip TGif::BuildStrip() {
  const int w = screen_.Width;
  const int h = screen_.Height;
  int n = ImageCount();
  if (n == 0) throw EGifError(geNoImage, GifErrorText(geNoImage));
  if (w <= 0 || h <= 0) throw EGifError(geZeroSize, GifErrorText(geZeroSize));
  CheckSize(n);

  TGifStrip strip;
  strip.FrameWidth = w;
  strip.FrameHeight = h;
  strip.FrameCount = n;
  // Frame 0 starts black and, with a mask, wholly transparent.
  strip.Image.SetSize(w * n, h, kBlack);
  if (NeedsMask()) strip.Mask = std::make_unique<plat::MaskBitmap>(w * n, h, true);

  auto lzw = std::make_unique<TGifLzw>();
  int64_t budget = MaxDecodedIndices;
  // What a "restore previous" image covered before it was drawn.
  TSavedArea saved;

  for (int i = 0; i < n; ++i) {
    const int x0 = i * w;
    if (i > 0) {
      // The frame starts as the one before it, less what that one's image
      // disposes of.
      CopyArea(strip, x0 - w, x0, 0, w, h);
      const TClip before = VisiblePart(images_[i - 1], w, h);
      const TGifDisposal disposal = DisposalOf(i - 1);
      if (!before.Empty() && disposal == TGifDisposal::gdBackground && strip.Mask)
        ClearArea(strip, x0, before);
      else if (!before.Empty() && disposal == TGifDisposal::gdPrevious)
        saved.Restore(strip, x0, before);
    }

    const TClip area = VisiblePart(images_[i], w, h);
    if (i + 1 < n && DisposalOf(i) == TGifDisposal::gdPrevious && !area.Empty())
      saved.Save(strip, x0, area);

    if (!DecodeFrame(i, strip, *lzw, budget)) {
      if (i == 0) throw EGifError(geLzwData, GifErrorText(geLzwData));
      // The frames before the damaged image stay.
      images_.resize(i);
      n = i;
      strip = Narrowed(strip, n);
      break;
    }
  }
  return strip;
}

bool TGif::DecodeFrame(int i, TGifStrip& strip, TGifLzw& lzw, int64_t& budget) {
  const TGifImageRecord& image = images_[i];
  const TClip area = VisiblePart(image, screen_.Width, screen_.Height);
  // Nothing of it shows: its data need not be looked at.
  if (area.Empty()) return true;

  const uint32_t* colors = tables_[image.TableIndex].Pixels;
  const int transparent = strip.Mask ? TransparentIndexOf(i) : -1;
  const int x0 = i * screen_.Width + area.Left;

  lzw.Begin(image.MinCodeSize, codeStore_.data() + image.CodeOffset, image.CodeSize);
  std::vector<uint8_t> indices(image.Width);
  bool running = true;
  bool zeroed = false;
  int remaining = area.Height;  // visible rows still to place
  TRowOrder order(image.FullHeight, image.Interlaced);
  for (int row; remaining > 0 && order.Next(row);) {
    if (running) {
      const size_t want = static_cast<size_t>(std::min<int64_t>(image.Width, budget));
      const size_t got = lzw.Read(indices.data(), want);
      budget -= static_cast<int64_t>(got);
      if (got < indices.size()) {
        // The data (or the budget) ran out: the rest of the image reads as
        // colour index 0.
        if (lzw.Status() == TGifLzw::TStatus::BadCode) return false;
        std::fill(indices.begin() + got, indices.end(), 0);
        running = false;
      }
    } else if (!zeroed) {
      std::fill(indices.begin(), indices.end(), 0);
      zeroed = true;
    }
    if (row >= area.Height) continue;
    --remaining;

    const int y = area.Top + row;
    uint32_t* pixels = strip.Image.Row(y) + x0;
    const uint8_t* from = indices.data();
    if (transparent < 0) {
      for (int x = 0; x < area.Width; ++x) pixels[x] = colors[from[x]];
      if (strip.Mask) std::memset(strip.Mask->Row(y) + x0, 0, area.Width);
    } else {
      uint8_t* mask = strip.Mask->Row(y) + x0;
      for (int x = 0; x < area.Width; ++x) {
        if (from[x] != transparent) {
          pixels[x] = colors[from[x]];
          mask[x] = 0;
        }
      }
    }
  }
  return true;
}
