// The viewer's geometry: fitting the laid-out document into the control,
// the scroll bars, the view position, the frame, and painting the visible
// part through the paint panel.
#include <algorithm>

#include "document/SectionList.h"
#include "platform/core/Canvas.h"
#include "platform/core/ScopeGuard.h"
#include "viewer/PageView.h"

namespace {
constexpr int kMaxDocumentWidth = 6000;
}

// Lays the document out for the current control width, then sizes bars and panel to the result.
// PaintDocument draws nothing while LayoutInProgress is set, so a repaint arriving midway never
// meets half-placed blocks.
void TPageView::LayOutDocument() {
  DocumentWidth = 0;
  LayoutInProgress = true;
  // Clears the flag on every way out, including an exception from the layout; otherwise the
  // document would stay unpainted from then on.
  plat::TScopeExit done([this] { LayoutInProgress = false; });
  int allowance = borderStyle_ == THTMLBorderStyle::htNone ? 1 : 3;
  bool vertical = scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;
  // Room for the vertical bar is taken off whenever the style permits one, shown or not. The bar
  // can then appear or vanish without changing the line breaks.
  int width = Width() - allowance - 2 * SideMargin - (vertical ? BarThickness : 0);
  int position = 0;
  int widest = 0;
  document_->PercentHeightRoom = Height() - 2 * TopMargin;
  int height = document_->LayOut(plat::Graphics().ScreenCanvas(), TopMargin, width, widest,
                                 position);
  // Content wider than this is cut off when painted, so the view never
  // scrolls past it.
  DocumentWidth = std::min(std::max(DocumentWidth, widest), kMaxDocumentWidth);
  DocumentHeight = height + (vertical ? 2 * marginHeight_ : marginHeight_);
  ArrangeScrollBars();
  if (Cursor() == plat::crIBeam) SetCursor(plat::crTextBeam);
}

// Works out which bars are needed, sizes the paint panel to what is left and gives the bars their
// ranges. E means the height calls for a vertical bar, V that it is shown, Hz that the horizontal
// one is shown; f is the frame's thickness.
void TPageView::ArrangeScrollBars() {
  int W = Width(), H = Height(), T = BarThickness;
  int f = borderStyle_ != THTMLBorderStyle::htNone ? 1 : 0;
  int DW = std::min(DocumentWidth, kMaxDocumentWidth), DH = DocumentHeight;
  bool showV = (htOptions_ & htShowVScroll) != 0;
  bool verticalStyle =
      scrollBars_ == TScrollStyle::ssVertical || scrollBars_ == TScrollStyle::ssBoth;

  if (borderStyle_ == THTMLBorderStyle::htNone) {
    paintPanel_->SetBounds(0, 0, paintPanel_->Width(), paintPanel_->Height());
    borderPanel_->SetVisible(false);
  } else {
    paintPanel_->SetBounds(1, 1, paintPanel_->Width(), paintPanel_->Height());
    borderPanel_->SetVisible(false);
    borderPanel_->SetVisible(true);
  }

  bool V = false, E = false, Hz = false;
  if (scrollBars_ == TScrollStyle::ssNone || (!showV && H - 2 * f > DH && W - 2 * f >= DW)) {
  } else if (verticalStyle) {
    // A horizontal bar takes T from the height and may so force a vertical one. With H 400, W 600,
    // f 1, T 16, DH 390 and DW 700, 390 fits in 398 but not in the 382 left above the horizontal
    // bar, so both appear.
    E = DH >= H - 2 * f ||
        (scrollBars_ == TScrollStyle::ssBoth && DH >= H - 2 * f - T && DW > W - T - 2 * f);
    Hz = scrollBars_ == TScrollStyle::ssBoth &&
         (DW > W - 2 * f || ((E || showV) && DW > W - T - 2 * f));
    V = E || showV;
  } else {
    Hz = DW > W - 2 * f;
  }

  int w = (V || (showV && verticalStyle)) ? W - T : W;
  // The panel gets its final size before the vertical bar is set up, because the bar's length,
  // page step and range below are read from the panel's height.
  paintPanel_->SetBounds(paintPanel_->Left(), paintPanel_->Top(), w - 2 * f,
                         Hz ? H - 2 * f - T : H - 2 * f);

  hScrollBar_->SetVisible(Hz);
  hScrollBar_->SetLargeChange(std::max(1, w - 20));
  hScrollBar_->SetBounds(f, H - T - f, w - f, T);
  // The upper end is never less than the panel width, so HorizontalLimit comes to zero when the
  // document fits.
  hScrollBar_->SetParams(hScrollBar_->Position(), 0, std::max(0, std::max(DocumentWidth, w - 2 * f)));
  hScrollBar_->SetPageSize(w);

  vScrollBar_->SetBounds(W - T - f, f, T, paintPanel_->Height());
  vScrollBar_->SetLargeChange(paintPanel_->Height() - vScrollBar_->SmallChange());
  // With htShowVScroll the bar keeps its place in a vertical style and is merely disabled when the
  // content fits.
  if (showV) {
    vScrollBar_->SetVisible(verticalStyle);
    vScrollBar_->SetEnabled(E);
  } else {
    vScrollBar_->SetVisible(V);
  }
  vScrollBar_->SetBarParams(vScrollBar_->BarPosition(), paintPanel_->Height() + 1, 0,
                            DocumentHeight);
  if (OnScroll) OnScroll(this);
}

void TPageView::RelayoutKeepingPosition() {
  if (Busy) return;
  WithBusy([this] {
    LayOutKeepingPlace();
    if (OnScroll) OnScroll(this);
  });
}

void TPageView::LayOutKeepingPlace() {
  // Taken before the layout, since it names a block and an offset into it, which still mean
  // something once the heights above have changed. A plain pixel position would land on other
  // text.
  int code = PositionCode();
  LayOutDocument();
  RestorePosition(code);
}

// Moves bar and document together and returns the position really taken. It neither repaints nor
// fires OnScroll; callers do that. With a document of 1000 and a panel of 400, a request for 700
// gives 600; a document shorter than the panel gives 0, because the bound at zero is applied last.
int TPageView::MoveViewTo(int y) {
  y = std::max(0, std::min(y, DocumentHeight - paintPanel_->Height()));
  vScrollBar_->SetBarPosition(y);
  document_->SetScrollY(y);
  return y;
}

int TPageView::HorizontalLimit() const {
  return std::max(0, hScrollBar_->Max() - paintPanel_->Width());
}

void TPageView::ScrollToY(int y) {
  MoveViewTo(y);
  if (OnScroll) OnScroll(this);
  Invalidate();
}

void TPageView::SetVerticalPosition(int y) {
  y = std::clamp(y, 0, std::max(0, DocumentHeight));
  if (y != VerticalPosition()) ScrollToY(y);
}

int TPageView::VerticalPosition() const { return vScrollBar_->BarPosition(); }

// Packs the block index into the upper 16 bits and the offset within the block into the lower 16:
// 40 pixels into block 3 gives 3 * 65536 + 40 = 196648. RestorePosition takes it apart again.
int TPageView::PositionCode() const {
  int top = 0, index = 0;
  int y = VerticalPosition();
  if (!document_->BlockAtY(y, top, index)) return 0;
  return (index << 16) | ((y - top) & 0xFFFF);
}

// A negative code, or a block index the document no longer has, leaves the view where it is.
void TPageView::RestorePosition(int code) {
  if (code < 0) return;
  int index = code >> 16;
  if (index < document_->Count()) ScrollToY(document_->HeightAbove(index) + (code & 0xFFFF));
}

void TPageView::UpdateBorder() {
  bool framed = borderStyle_ == THTMLBorderStyle::htSingle ||
                (borderStyle_ == THTMLBorderStyle::htFocused && Focused());
  borderPanel_->SetFramed(framed);
}

void TPageView::PaintDocument(plat::Canvas& canvas) {
  if (LayoutInProgress) return;
  plat::TRect area{SideMargin, 1, paintPanel_->Width(), paintPanel_->Height()};
  plat::TRect dirty = canvas.ClipRect();
  // The dirty area narrows the clip in height alone; the full panel width is handed on.
  plat::TRect clip{area.Left, std::max(area.Top, dirty.Top), area.Right,
                   std::min(area.Bottom, dirty.Bottom)};
  // Horizontal scrolling is done here by shifting the left origin; the vertical offset already
  // reached the document in MoveViewTo.
  document_->Paint(canvas, clip, kMaxDocumentWidth, SideMargin - hScrollBar_->Position(),
                   TopMargin);
}

void TPageView::PaintBackground(plat::Canvas& canvas) {
  plat::TRect clip = canvas.ClipRect();
  canvas.SetBrushStyle(plat::BrushStyle::bsSolid);
  canvas.SetBrushColor(paintPanel_->Color() | plat::PaletteRelative);
  const plat::Bitmap* image = document_->ImagesOn ? document_->BackImage : nullptr;
  if (!image || image->Empty()) {
    canvas.FillRect(clip);
    return;
  }
  // Tiles lie on a grid anchored at the panel's (0, 0), so the picture stays
  // still while the text scrolls over it. With a mask the colour shows
  // through its transparent pixels.
  const plat::MaskBitmap* mask = document_->BackImageMask;
  if (mask) canvas.FillRect(clip);
  int w = image->Width(), h = image->Height();
  // Rounds down to a multiple of step, also below zero: with step 50, 120 gives 100 and -10 gives
  // -50. Plain division would turn -10 into 0 and leave a strip without a tile.
  auto gridStart = [](int edge, int step) {
    return edge >= 0 ? edge / step * step : -((-edge + step - 1) / step) * step;
  };
  plat::TRect source = plat::TRect::FromSize(0, 0, w, h);
  for (int y = gridStart(clip.Top, h); y < clip.Bottom; y += h)
    for (int x = gridStart(clip.Left, w); x < clip.Right; x += w) {
      if (mask) canvas.DrawMasked(plat::TRect::FromSize(x, y, w, h), *image, *mask, source);
      else canvas.BitBlt(x, y, w, h, *image, 0, 0, plat::RasterOp::SrcCopy);
    }
}

void TPageView::BackgroundChanged(TSectionList* document) {
  paintPanel_->SetColor(document->BackColor | plat::PaletteRelative);
}

void TPageView::Resize() {
  plat::TControl::Resize();
  if (Constructing) return;
  // RelayoutKeepingPosition returns at once when Busy, so the bars are fitted to the new size
  // directly.
  if (Busy) ArrangeScrollBars();
  else RelayoutKeepingPosition();
  // A larger panel may leave the old position past the end. Going through ScrollToY pulls it back
  // into range, and a document shorter than the panel returns to its start.
  if (paintPanel_->Height() > DocumentHeight) RestorePosition(0);
  else ScrollToY(VerticalPosition());
  int maxH = HorizontalLimit();
  if (hScrollBar_->Position() > maxH) hScrollBar_->SetPosition(maxH);
  if (OnScroll) OnScroll(this);
}

void TPageView::VerticalScroll(plat::TScrollCode code, int trackPosition) {
  SetFocus();
  int pos = VerticalPosition();
  int page = paintPanel_->Height();
  switch (code) {
    case plat::TScrollCode::scTrack: pos = trackPosition; break;
    case plat::TScrollCode::scLineUp: pos -= vScrollBar_->SmallChange(); break;
    case plat::TScrollCode::scLineDown: pos += vScrollBar_->SmallChange(); break;
    case plat::TScrollCode::scPageUp: pos -= vScrollBar_->LargeChange(); break;
    case plat::TScrollCode::scPageDown: pos += vScrollBar_->LargeChange(); break;
    case plat::TScrollCode::scTop: pos = 0; break;
    case plat::TScrollCode::scBottom: pos = DocumentHeight - page; break;
    default: break;
  }
  // The cases above may overshoot either end; MoveViewTo brings the position into range.
  MoveViewTo(pos);
  if (OnScroll) OnScroll(this);
  paintPanel_->Invalidate();
  paintPanel_->Update();
}

void TPageView::HorizontalScroll(plat::TScrollCode, int& position) {
  SetFocus();
  // position is a reference, so the bar that raised the event receives the limited value back.
  position = std::clamp(position, 0, HorizontalLimit());
  paintPanel_->Invalidate();
}
