/*
 * Takes one picture of a page from its file name to the screen: fetching it, settling its size,
 * painting it and answering hit tests and hovering. SetSizeFor runs first, because Draw uses the
 * run, the sizes and the link frame it stores; HitTest in turn relies on the position Draw
 * records. The fetch happens in whichever of SetSizeFor and Draw first needs the picture. An
 * animated GIF takes precedence over a still picture, and shared pending and broken pictures fill
 * in when there is nothing else to show.
 */
#include "document/PageImage.h"

#include <algorithm>

#include "document/Fonts.h"
#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "gif/GifImage.h"
#include "images/ImageCache.h"
#include "images/ScreenFormat.h"
#include "images/SharedPictures.h"
#include "platform/core/Geometry.h"

namespace {

// The box of a picture that is off, pending or broken starts 24 pixels
// square and holds its ALT text in this font.
constexpr int kBoxSide = 24;

// SetSizeFor measures the ALT text in this font and Draw paints it in the same one, so a box grown
// to fit its text does fit it.
plat::TFont BoxFont() {
  plat::TFont font;
  font.SetName("Arial");
  font.SetSize(8);
  font.SetColor(plat::clBlack);
  return font;
}

}  // namespace

TPageImage::TPageImage(TSectionList* document) : Document(document) {}

// The GIF leaves the document's animation list before ownGif_ is destroyed, which would otherwise
// leave a dangling pointer there. The document has to outlive its images. useKey_ is empty unless
// Fetch got something, so there may be no use to release.
TPageImage::~TPageImage() {
  if (Gif) Document->Animations.Remove(Gif);
  if (!useKey_.empty()) ImageCache().ReleaseUse(useKey_);
}

int TPageImage::FrameCount() const { return Gif ? Gif->FrameTotal() : Picture ? 1 : 0; }

int TPageImage::CurrentFrame() const { return Gif ? Gif->FrameNumber() : 1; }

// Needs the alignment to be set already, since Floating() depends on it.
void TPageImage::FinishAttributes(bool sideGapGiven) {
  if (!sideGapGiven) SideGap = Floating() ? 5 : 0;
}

// Compares addresses: the broken picture is one shared object, recognised by identity.
bool TPageImage::PictureBroken() const { return Picture == &BrokenPicture(); }

void TPageImage::Fetch() {
  bool pending = false;
  if (!PictureName.empty()) {
    // The name is replaced before anything else uses it, so the pending check, the fetch, the
    // cache key and the pending list all work with the same one.
    PictureName = Document->PictureFileName(PictureName);
    if (Document->IsPendingImage(PictureName)) {
      pending = true;
    } else {
      bool fromCache = false;
      TGIFImage* gif = nullptr;
      Picture = Document->FetchImage(PictureName, TransparencyKind, pending, fromCache, PictureMask,
                                     &gif);
      if (Picture || gif) useKey_ = TSectionList::ImageCacheKey(PictureName);
      if (gif) {
        if (fromCache) {
          // A GIF from the cache is copied so that this image drives its own animation. ownGif_
          // owns the copy; any other GIF is held here only through the plain pointer.
          ownGif_ = std::make_unique<TGIFImage>(*gif);
          gif = ownGif_.get();
        }
        Gif = gif;
        // A hover-only GIF stays stopped and off the animation list until SetHovered adds it.
        if (HoverOnly) Gif->SetRunning(false, Document->AnimationClock());
        else Document->Animations.Add(Gif);
        return;
      }
    }
  }
  if (Picture) return;
  if (pending) {
    // A non-null Picture also keeps SetSizeFor and Draw from calling Fetch again while the image
    // is pending.
    Picture = &PendingPicture();
    Document->AddPendingImage(PictureName, this);
    return;
  }
  // Reached when the fetch failed and also when the image has no name.
  Picture = &BrokenPicture();
  PictureMask = &BrokenMask();
  TransparencyKind = trLowerLeft;
}

// With both sizes given in pixels, layout does not need the picture, so the fetch can wait for the
// first Draw.
bool TPageImage::WaitsForPaint() const {
  return AskedWidth > 0 && AskedHeight > 0 && !AskedWidthPercent && !Document->AsksHostForImages();
}

void TPageImage::SetSizeFor(int availWidth, TFontObj* run) {
  // Kept for Draw, which takes the text metrics and link colour from it, so the run has to live
  // until then.
  run_ = run;
  bool on = Document->ImagesOn;
  if (on && !Picture && !Gif && !WaitsForPaint()) Fetch();
  bool animated = on && Gif;
  const plat::Bitmap& measured = on && Picture ? *Picture : PendingPicture();
  int w = animated ? Gif->ScreenWidth() : measured.Width();
  int h = animated ? Gif->ScreenHeight() : measured.Height();
  bool placeholder = !on || Picture == &BrokenPicture() || Picture == &PendingPicture();
  if (!SizeSettled) {
    // Nothing real to measure yet. Unless both sizes were asked for, SizeSettled stays false, so a
    // later call measures whatever picture is there by then.
    if (PictureBroken() || (!animated && &measured == &PendingPicture())) {
      if (AskedHeight && AskedWidth) {
        ShownWidth = AskedWidth, ShownHeight = AskedHeight;
        SizeSettled = true;
      } else {
        ShownWidth = w, ShownHeight = h;
      }
    } else if (AskedWidthPercent) {
      // Left unsettled, because the width follows the column: 50 percent of 600 is 300, and of 400
      // is 200. The height is not scaled along.
      ShownWidth = plat::MulDiv(availWidth, AskedWidth, 100);
      ShownHeight = AskedHeight ? AskedHeight : h;
    } else if (AskedHeight && AskedWidth) {
      ShownWidth = AskedWidth, ShownHeight = AskedHeight;
      SizeSettled = true;
    } else if (AskedHeight) {
      ShownHeight = AskedHeight;
      // Keeps the proportions: a 200 by 100 picture with an asked height of 50 becomes 100 wide.
      ShownWidth = plat::MulDiv(AskedHeight, w, h);
      SizeSettled = true;
    } else if (AskedWidth) {
      ShownWidth = AskedWidth;
      ShownHeight = plat::MulDiv(AskedWidth, h, w);
      SizeSettled = true;
    } else {
      ShownWidth = w, ShownHeight = h;
      SizeSettled = true;
    }
  }
  if (placeholder && !SizeSettled) {
    int tw = 0, th = 0;
    if (!AltText.empty() && plat::HasGraphics()) {
      plat::Canvas& canvas = plat::Graphics().ScreenCanvas();
      canvas.SetFont(BoxFont());
      plat::TSize size = canvas.TextExtent(AltText);
      // Draw starts the text kBoxSide from the left and stops 2 pixels short of the right. Text 60
      // wide thus needs 60 + 2 + 24 = 86.
      tw = size.Width + 2;
      th = size.Height;
    }
    ShownWidth = std::max(ShownWidth, tw + kBoxSide);
    ShownHeight = std::max(ShownHeight, std::max(kBoxSide, th));
  }
  // Shown sizes are the picture itself, Flow sizes the room it takes in the line. A link frame
  // adds a pixel on each side, which Draw and HitTest both allow for.
  FlowWidth = ShownWidth;
  FlowHeight = ShownHeight;
  LinkFrame = run && run->HasLink() && !BorderOff;
  if (LinkFrame) FlowWidth += 2, FlowHeight += 2;
}

// The broken picture always keeps its natural size and uses its mask whatever TransparencyKind
// says. The pending picture without a mask is copied unscaled too, while page pictures are
// stretched to the shown size.
void TPageImage::DrawPicture(plat::Canvas& canvas, int x, int y, const plat::Bitmap& picture,
                             const plat::MaskBitmap* mask) {
  bool shared = &picture == &BrokenPicture() || &picture == &PendingPicture();
  if (mask && (TransparencyKind != trOpaque || &picture == &BrokenPicture())) {
    bool natural = &picture == &BrokenPicture();
    DrawMasked(canvas, picture, *mask, x, y, natural ? picture.Width() : ShownWidth,
               natural ? picture.Height() : ShownHeight);
  } else if (shared) {
    canvas.BitBlt(x, y, picture.Width(), picture.Height(), picture, 0, 0, plat::RasterOp::SrcCopy);
  } else {
    canvas.StretchBlt(plat::TRect::FromSize(x, y, ShownWidth, ShownHeight), picture,
                      plat::TRect::FromSize(0, 0, picture.Width(), picture.Height()),
                      plat::RasterOp::SrcCopy);
  }
}

void TPageImage::Draw(plat::Canvas& canvas, int x, int topReference, int baseline, int scrollY) {
  bool on = Document->ImagesOn;
  if (on && !Picture && !Gif) {
    Fetch();
    // Layout starts every animation it finds; this one is found now.
    if (Gif && !HoverOnly) Gif->Restart(Document->AnimationClock());
  }
  bool animated = on && Gif;
  const plat::Bitmap& picture = on && Picture ? *Picture : PendingPicture();
  const plat::MaskBitmap* mask = on ? PictureMask : nullptr;
  bool boxMode = !animated && (!on || &picture == &BrokenPicture() || &picture == &PendingPicture());
  int inset = boxMode ? 4 : 0;
  int top = topReference - scrollY;
  baseline -= scrollY;
  // With baseline 100, descent 4, text height 20 and FlowHeight 40, middleY is 100 + 4 - 10 - 20 =
  // 74, and both centres lie at 94.
  int descent = run_ ? run_->DescentPx() : 0;
  int textHeight = run_ ? run_->TextHeight() : 0;
  // The picture's centre on the centre of the text.
  int middleY = baseline + descent - textHeight / 2 - FlowHeight / 2;
  // The gap matters only for floating pictures; the other placements ignore withGap.
  auto placedTop = [&](int height, bool withGap) {
    switch (Placement) {
      case TImageAlign::Top: return top;
      case TImageAlign::Middle: return middleY;
      case TImageAlign::Bottom: return baseline - height;
      default: return top + (withGap ? TopGap : 0);
    }
  };
  ShownX = x;
  ShownY = placedTop(FlowHeight, true);
  if (LinkFrame) ++ShownX, ++ShownY;
  if (animated) {
    Gif->Shown = true;
    Gif->DrawFrame(canvas, ShownX, ShownY, ShownWidth, ShownHeight);
  } else if (!(boxMode && (ShownHeight < kBoxSide || ShownWidth < kBoxSide))) {
    // A box under kBoxSide in either direction skips this, as the shared pictures are not scaled
    // down to fit.
    DrawPicture(canvas, ShownX + inset, ShownY + inset, picture, mask);
  }
  // Back to a document Y, which HitTest expects; ShownX stays a surface X.
  ShownY += scrollY;

  // The block paints its text around the picture: its font, brush and text
  // alignment are as before afterwards.
  plat::TFont oldFont = canvas.Font();
  plat::BrushStyle oldBrush = canvas.GetBrushStyle();
  plat::TextAlign oldAlign = canvas.GetTextAlign();
  // A clear brush lets the link frame's Rectangle draw only its outline and leave the picture
  // visible.
  canvas.SetBrushStyle(plat::BrushStyle::bsClear);
  canvas.SetTextAlign(plat::TextAlign::taTop);
  plat::TFont font = BoxFont();
  if (boxMode && !LinkFrame) {
    int boxTop = placedTop(ShownHeight, true);
    canvas.SetFont(font);
    if (!AltText.empty())
      DrawWrappedText(canvas, x + kBoxSide, boxTop + inset, x + ShownWidth - 2,
                      boxTop + ShownHeight - 1, AltText);
    DrawBevelFrame(Document->BackColor, canvas, x, boxTop, x + ShownWidth - 1,
                   boxTop + ShownHeight - 1, false);
  }
  if (LinkFrame) {
    plat::TColor linkColor = run_ ? run_->Font().Color() : Document->LinkColor;
    font.SetColor(linkColor);
    canvas.SetFont(font);
    canvas.SetPenColor(linkColor);
    if (boxMode && !AltText.empty()) {
      int boxTop = placedTop(ShownHeight, false);
      DrawWrappedText(canvas, x + kBoxSide, boxTop + inset, x + ShownWidth - 2,
                      boxTop + ShownHeight - 1, AltText);
    }
    int t = placedTop(FlowHeight, true);
    canvas.Rectangle(plat::TRect{x, t, x + FlowWidth, t + FlowHeight});
  }
  canvas.SetBrushStyle(oldBrush);
  canvas.SetFont(oldFont);
  canvas.SetTextAlign(oldAlign);
}

// The link frame does not count as a hit, and imageX and imageY are written only on one. With
// ShownX 11 and FlowWidth 102 including the frame, x 110 gives 99 and x 111 misses.
bool TPageImage::HitTest(int x, int documentY, int& imageX, int& imageY) const {
  int ix = x - ShownX, iy = documentY - ShownY;
  int w = FlowWidth - (LinkFrame ? 2 : 0), h = FlowHeight - (LinkFrame ? 2 : 0);
  if (ix < 0 || ix >= w || iy < 0 || iy >= h) return false;
  imageX = ix;
  imageY = iy;
  return true;
}

void TPageImage::SetHovered(bool on) {
  // Returning before Hovered changes means that a hover seen before the GIF was fetched is not
  // recorded, so a later call can still start it.
  if (Hovered == on || !HoverOnly || !Gif) return;
  if (Gif->SetHovered(on, Document->AnimationClock())) Document->Animations.Add(Gif);
  else Document->Animations.Remove(Gif);
  Hovered = on;
}
