/*
 * Lays out and paints a bordered box whose scroll bars exist as objects only while the style asks
 * for them. The layout code tests those two pointers and the edge width, so the inner area and the
 * bar positions follow from the same state. A style change or a resize places the bars again, a
 * bar movement reaches the derived class through Scrolled, and painting ends in its PaintInside.
 */
#include "platform/core/FramedBox.h"

#include <algorithm>

#include "platform/core/ClassicLook.h"
#include "platform/core/CodePage.h"
#include "platform/core/WindowSystem.h"

namespace plat {

TFramedBox::TFramedBox(TControl* parent, TEdge edge) : TControl(parent), edge_(edge) {
  SetTabStop(true);
  SetColor(clWindow);
}

void TFramedBox::SetScrollBars(TScrollStyle style) {
  if (style == scrollStyle_) return;
  scrollStyle_ = style;
  bool wantV = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
  bool wantH = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
  auto make = [&](std::unique_ptr<TScrollBar>& bar, bool want, TScrollBarKind kind) {
    if (!want) {
      bar.reset();
      return;
    }
    // A bar that stays is kept as it is, so going from ssVertical to ssBoth does not reset the
    // vertical one.
    if (bar) return;
    bar = std::make_unique<TScrollBar>(this, kind);
    bar->SetParams(0, 0, 0);
    bar->OnScroll = [this, kind](TScrollBar*, TScrollCode, int& pos) { Scrolled(kind, pos); };
  };
  make(vbar_, wantV, TScrollBarKind::sbVertical);
  make(hbar_, wantH, TScrollBarKind::sbHorizontal);
  PlaceBars();
  Invalidate();
}

TRect TFramedBox::InnerRect() const {
  int e = EdgeWidth();
  TRect r{e, e, Width() - e, Height() - e};
  if (vbar_) r.Right -= TScrollBar::kThickness;
  if (hbar_) r.Bottom -= TScrollBar::kThickness;
  // A box too small for its edge and bars yields an empty rectangle, never an inverted one.
  r.Right = std::max(r.Left, r.Right);
  r.Bottom = std::max(r.Top, r.Bottom);
  return r;
}

void TFramedBox::SetClientSize(int width, int height) {
  // The reverse of InnerRect: with the sunken edge and no bars, a width of 100 makes the control
  // 104 wide. Bars added later take their room from the inner area.
  int e = 2 * EdgeWidth();
  SetBounds(Left(), Top(), std::max(0, width) + e + (vbar_ ? TScrollBar::kThickness : 0),
            std::max(0, height) + e + (hbar_ ? TScrollBar::kThickness : 0));
}

void TFramedBox::PlaceBars() {
  int e = EdgeWidth(), t = TScrollBar::kThickness;
  int right = std::max(e, Width() - e), bottom = std::max(e, Height() - e);
  // Each bar stops short of the other, leaving the corner square that Paint fills. In a tiny box
  // the bars shrink rather than cross the edge.
  if (vbar_)
    vbar_->SetBounds(std::max(e, right - t), e, std::min(t, right - e),
                     std::max(0, bottom - e - (hbar_ ? t : 0)));
  if (hbar_)
    hbar_->SetBounds(e, std::max(e, bottom - t), std::max(0, right - e - (vbar_ ? t : 0)),
                     std::min(t, bottom - e));
}

void TFramedBox::Resize() {
  PlaceBars();
  TControl::Resize();
}

void TFramedBox::Paint(Canvas& canvas) {
  TRect all = ClientRect();
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(InsideColor());
  canvas.FillRect({EdgeWidth(), EdgeWidth(), Width() - EdgeWidth(), Height() - EdgeWidth()});
  if (edge_ == TEdge::Sunken) {
    DrawSunkenEdge(canvas, all);
  } else {
    canvas.SetBrushColor(clWindowFrame);
    canvas.FrameRect(all);
  }
  if (vbar_ && hbar_) {
    // The square where the bars meet.
    canvas.SetBrushColor(clBtnFace);
    TRect in = InnerRect();
    canvas.FillRect({in.Right, in.Bottom, Width() - EdgeWidth(), Height() - EdgeWidth()});
  }
  TRect inner = InnerRect();
  // Intersecting with the current clip keeps PaintInside within the part being repainted.
  TRect clip = canvas.ClipRect().Intersect(inner);
  if (clip.IsEmpty()) return;
  TRect saved = canvas.ClipRect();
  canvas.SetClipRect(clip);
  PaintInside(canvas);
  // Later painting on this canvas needs the caller's clip back.
  canvas.SetClipRect(saved);
}

void SetClipboardBytes(const std::string& text, int codePage) {
  // Without a window system a copy does nothing, and reading gives an empty string.
  if (HasWindowSystem()) Windows().SetClipboardText(ToUtf16(text, codePage));
}

std::string ClipboardBytes(int codePage) {
  return HasWindowSystem() ? FromUtf16(Windows().ClipboardText(), codePage) : std::string();
}

}  // namespace plat
