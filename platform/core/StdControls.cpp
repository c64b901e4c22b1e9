/*
 * Paints the panel, label, button and scroll bar on a Canvas and turns input on the last two into
 * clicks and scroll steps. In the scroll bar, ComputeLayout is the one source of geometry:
 * painting, hit tests and dragging all start from it. A mouse press picks a part, which either
 * steps at once and repeats on a timer or starts a thumb drag. Both ways end in Scroll, which
 * limits the new position, lets the handler change it and then stores it.
 */
#include "platform/core/StdControls.h"

#include <algorithm>

#include "platform/core/Form.h"
#include "platform/core/WindowSystem.h"

namespace plat {

void DrawClassicBevel(Canvas& canvas, const TRect& r, bool pressed) {
  if (r.IsEmpty()) return;
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(clBtnFace);
  canvas.FillRect(r);
  // Pressed is flat: a single shadow frame in place of the two raised edges.
  if (pressed) {
    canvas.SetBrushColor(clBtnShadow);
    canvas.FrameRect(r);
    return;
  }
  // Outer edge: highlight top-left, dark shadow bottom-right; inner edge:
  // light top-left, shadow bottom-right.
  auto edge = [&](int inset, TColor light, TColor dark) {
    // Right and Bottom lie outside the rectangle, hence the extra 1. In a 2 by 2 box the inner
    // edge gets l = 1 and rr = 0 and is left out.
    int l = r.Left + inset, t = r.Top + inset, rr = r.Right - 1 - inset, b = r.Bottom - 1 - inset;
    if (rr < l || b < t) return;
    canvas.SetPenColor(light);
    // Starting one pixel above the corner, and drawing the dark line second, gives the bottom-left
    // and top-right corners to the dark side.
    canvas.MoveTo(l, b - 1);
    canvas.LineTo(l, t);
    canvas.LineTo(rr, t);
    canvas.SetPenColor(dark);
    canvas.MoveTo(l, b);
    canvas.LineTo(rr, b);
    canvas.LineTo(rr, t - 1);
  };
  edge(0, clBtnHighlight, cl3DDkShadow);
  edge(1, cl3DLight, clBtnShadow);
}

// --- TPanel ---

TPanel::TPanel(TControl* parent) : TControl(parent) { SetCaption(" "); }

void TPanel::SetFramed(bool framed) {
  if (framed_ == framed) return;
  framed_ = framed;
  Invalidate();
}

void TPanel::Paint(Canvas& canvas) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(Color());
  FillBehindChildren(canvas, ClientRect());
  if (framed_) {
    canvas.SetBrushColor(clWindowFrame);
    canvas.FrameRect(ClientRect());
  }
}

// --- TLabel ---

TLabel::TLabel(TControl* parent) : TControl(parent) { SetParentColor(true); }

void TLabel::Paint(Canvas& canvas) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(Color());
  canvas.FillRect(ClientRect());
  TFont f = Font();
  // The grey goes on a local copy, so the control's own font keeps its colour for when it is
  // enabled again.
  if (!Enabled()) f.SetColor(clGrayText);
  canvas.SetFont(f);
  canvas.SetTextAlign(TextAlign::taTop);
  canvas.SetBkMode(BkMode::Transparent);
  canvas.DrawTextClipped(0, 0, nullptr, Caption());
}

// --- TButton ---

TButton::TButton(TControl* parent) : TPressableControl(parent) { SetTabStop(true); }

void TButton::Paint(Canvas& canvas) {
  TRect r = ClientRect();
  bool focused = Focused();
  if (focused) {
    canvas.SetBrushStyle(BrushStyle::bsSolid);
    canvas.SetBrushColor(clWindowFrame);
    canvas.FrameRect(r);
    // The focus frame takes the outermost pixel, so the bevel and all that is measured from r move
    // in by one.
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  DrawClassicBevel(canvas, r, Down());
  TFont f = Font();
  f.SetColor(Enabled() ? clBtnText : clGrayText);
  canvas.SetFont(f);
  canvas.SetTextAlign(TextAlign::taTop);
  canvas.SetBkMode(BkMode::Transparent);
  TSize ext = canvas.TextExtent(Caption());
  int shift = Down() ? 1 : 0;
  // Centred on the whole control, not on r, so the caption stays put when the focus comes or goes.
  // A 40 by 13 text on a 75 by 25 button starts at (17, 6), or (18, 7) while pressed.
  int x = (Width() - ext.Width) / 2 + shift, y = (Height() - ext.Height) / 2 + shift;
  TRect inner{r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
  canvas.DrawTextClipped(x, y, &inner, Caption());
  if (focused) {
    // Dotted focus rectangle inside the bevel.
    TRect fr{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3};
    for (int px = fr.Left; px < fr.Right; px += 2) {
      canvas.SetPixel(px, fr.Top, clBlack);
      canvas.SetPixel(px, fr.Bottom - 1, clBlack);
    }
    for (int py = fr.Top; py < fr.Bottom; py += 2) {
      canvas.SetPixel(fr.Left, py, clBlack);
      canvas.SetPixel(fr.Right - 1, py, clBlack);
    }
  }
}

void TButton::KeyDown(int& key, TShiftState shift) {
  TPressableControl::KeyDown(key, shift);
  if (key == Key::Return) Click();
}

// --- TScrollBar ---

TScrollBar::TScrollBar(TControl* parent, TScrollBarKind kind) : TControl(parent), kind_(kind) {}

// The timer callbacks hold this pointer, so none may outlive the bar.
TScrollBar::~TScrollBar() { StopRepeat(); }

int TScrollBar::MaxPosition() const {
  // The position is the first unit shown, so the last page starts early: with 0 to 99 and a page
  // of 10 the highest is 90. A page longer than the range leaves only min_.
  return page_ > 0 ? std::max(min_, max_ - page_ + 1) : max_;
}

// Stores the value without limiting it and without firing OnScroll; only Scroll does those.
void TScrollBar::SetPosition(int position) {
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void TScrollBar::SetParams(int position, int min, int max) {
  if (position == position_ && min == min_ && max == max_) return;
  position_ = position;
  min_ = min;
  max_ = max;
  Invalidate();
}

void TScrollBar::SetPageSize(int page) {
  if (page == page_) return;
  page_ = page;
  Invalidate();
}

void TScrollBar::Scroll(TScrollCode code, int trackPosition) {
  int pos = position_;
  switch (code) {
    case TScrollCode::scLineUp: pos -= smallChange_; break;
    case TScrollCode::scLineDown: pos += smallChange_; break;
    case TScrollCode::scPageUp: pos -= largeChange_; break;
    case TScrollCode::scPageDown: pos += largeChange_; break;
    case TScrollCode::scTrack:
    case TScrollCode::scPosition: pos = trackPosition; break;
    case TScrollCode::scTop: pos = min_; break;
    case TScrollCode::scBottom: pos = MaxPosition(); break;
    case TScrollCode::scEndScroll: break;
  }
  // The inner max keeps the bounds in order when max_ is below min_, which std::clamp requires.
  pos = std::clamp(pos, min_, std::max(min_, MaxPosition()));
  // The handler gets pos by reference after the limits were applied; what it leaves there is
  // stored as it is.
  if (OnScroll) OnScroll(this, code, pos);
  SetPosition(pos);
}

// A 16 by 200 vertical bar with range 0 to 99 and page 10 has 16-pixel arrows, a track of 168 and
// a thumb of 168 * 10 / 100 = 16. Position 45 of a span of 90 puts the thumb 45 * 152 / 90 = 76
// pixels into the track, at 92.
TScrollBar::Layout TScrollBar::ComputeLayout(int forPosition) const {
  Layout l;
  bool vertical = kind_ == TScrollBarKind::sbVertical;
  l.length = vertical ? Height() : Width();
  int thickness = vertical ? Width() : Height();
  // On a very short bar the arrows share the length, so the track never becomes negative.
  l.button = std::min(thickness, l.length / 2);
  int track = l.length - 2 * l.button;
  long long range = static_cast<long long>(max_) - min_ + 1;
  // These cases leave thumbLength at 0, which callers read as no thumb: disabled, too little
  // track, an empty range, or a page that covers everything.
  if (!Enabled() || track < 8 || range <= 0 || (page_ > 0 && page_ >= range)) return l;
  long long thumb = page_ > 0 ? track * static_cast<long long>(page_) / range : thickness;
  l.thumbLength = static_cast<int>(std::clamp<long long>(thumb, 8, track));
  // The number of steps between the first and last position; without a page, max_ itself can be
  // reached.
  long long span = range - (page_ > 0 ? page_ : 1);
  long long offset = span > 0 ? (static_cast<long long>(std::clamp(forPosition, min_, max_)) - min_) *
                                    (track - l.thumbLength) / span
                              : 0;
  // A position set between MaxPosition() and max_ would otherwise push the thumb over the arrow.
  l.thumbStart = l.button + static_cast<int>(std::clamp<long long>(offset, 0, track - l.thumbLength));
  return l;
}

TScrollBar::Part TScrollBar::PartAt(int x, int y) const {
  Layout l = ComputeLayout(TrackPosition());
  int a = Along(x, y);
  if (a < l.button) return Part::LineUp;
  if (a >= l.length - l.button) return Part::LineDown;
  // The arrows are tested first, so they still answer on a bar without a thumb.
  if (l.thumbLength == 0) return Part::None;
  if (a < l.thumbStart) return Part::PageUp;
  if (a >= l.thumbStart + l.thumbLength) return Part::PageDown;
  return Part::Thumb;
}

void TScrollBar::StepPressedPart() {
  switch (pressed_) {
    case Part::LineUp: Scroll(TScrollCode::scLineUp, 0); break;
    case Part::LineDown: Scroll(TScrollCode::scLineDown, 0); break;
    case Part::PageUp: Scroll(TScrollCode::scPageUp, 0); break;
    case Part::PageDown: Scroll(TScrollCode::scPageDown, 0); break;
    case Part::Thumb:
    case Part::None: break;
  }
}

// A held arrow or track part steps again after a pause, then quickly. The
// first timer stops itself, so it fires once.
void TScrollBar::StartRepeat() {
  StopRepeat();
  if (!HasWindowSystem()) return;
  // repeatTimer_ holds first the pause timer and then the fast one, so StopRepeat ends whichever
  // is running.
  repeatTimer_ = Windows().StartTimer(400, [this] {
    Windows().StopTimer(repeatTimer_);
    repeatTimer_ = Windows().StartTimer(50, [this] { StepPressedPart(); });
  });
}

void TScrollBar::StopRepeat() {
  if (repeatTimer_ && HasWindowSystem()) Windows().StopTimer(repeatTimer_);
  // Zero means no timer, which makes a second call harmless.
  repeatTimer_ = 0;
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft || !Enabled()) return;
  pressed_ = PartAt(x, y);
  if (pressed_ == Part::Thumb) {
    tracking_ = true;
    trackPos_ = position_;
    // Remembers where on the thumb it was grabbed, so it does not jump to the pointer: a press at
    // 97 on a thumb starting at 92 gives 5.
    grabOffset_ = Along(x, y) - ComputeLayout(position_).thumbStart;
  } else if (pressed_ != Part::None) {
    StepPressedPart();
    StartRepeat();
  }
  Invalidate();
}

void TScrollBar::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  if (!tracking_) return;
  Layout l = ComputeLayout(trackPos_);
  int track = l.length - 2 * l.button - l.thumbLength;
  // The thumb fills its track; going on would divide by zero.
  if (track <= 0) return;
  long long span = static_cast<long long>(max_) - min_ + 1 - (page_ > 0 ? page_ : 1);
  long long start = std::clamp(Along(x, y) - grabOffset_ - l.button, 0, track);
  // The reverse of ComputeLayout, rounded to the nearest position by the added track / 2. In the
  // example there, a pointer at 112 grabbed at 5 gives start 91 and (91 * 90 + 76) / 152 = 54.
  int pos = min_ + static_cast<int>((start * span + track / 2) / track);
  // Moves too small to change the position do not reach the handler.
  if (pos != trackPos_) {
    trackPos_ = pos;
    Scroll(TScrollCode::scTrack, pos);
    Invalidate();
  }
}

void TScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  StopRepeat();
  if (tracking_) {
    // Cleared first, so TrackPosition() returns the stored position again while the final Scroll
    // runs.
    tracking_ = false;
    Scroll(TScrollCode::scPosition, trackPos_);
  }
  // Sent after any press on a part, arrows and track included, and after scPosition when a drag
  // ends.
  if (pressed_ != Part::None) Scroll(TScrollCode::scEndScroll, position_);
  pressed_ = Part::None;
  Invalidate();
}

void TScrollBar::PaintArrowButton(Canvas& canvas, const TRect& r, bool upOrLeft,
                                  bool pressed) const {
  DrawClassicBevel(canvas, r, pressed);
  bool vertical = kind_ == TScrollBarKind::sbVertical;
  int cx = (r.Left + r.Right) / 2 + (pressed ? 1 : 0), cy = (r.Top + r.Bottom) / 2 + (pressed ? 1 : 0);
  TColor color = Enabled() ? clBtnText : clGrayText;
  // A small solid triangle, four rows deep.
  for (int i = 0; i < 4; ++i) {
    // Rows are 1, 3, 5 and 7 pixels wide for up or left, and the reverse for down or right.
    int half = upOrLeft ? i : 3 - i;
    for (int j = -half; j <= half; ++j) {
      if (vertical) canvas.SetPixel(cx + j, cy - 2 + i, color);
      else canvas.SetPixel(cx - 2 + i, cy + j, color);
    }
  }
}

void TScrollBar::Paint(Canvas& canvas) {
  Layout l = ComputeLayout(TrackPosition());
  bool vertical = kind_ == TScrollBarKind::sbVertical;
  auto span = [&](int from, int to) {
    return vertical ? TRect{0, from, Width(), to} : TRect{from, 0, to, Height()};
  };
  // Track: the classic half-tone of button highlight and face.
  TRect track = span(l.button, l.length - l.button);
  // Set pixel by pixel, so rows outside the clip are skipped. The pattern depends on the control's
  // own coordinates and therefore joins up between partial repaints.
  for (int y = std::max(track.Top, canvas.ClipRect().Top);
       y < std::min(track.Bottom, canvas.ClipRect().Bottom); ++y)
    for (int x = track.Left; x < track.Right; ++x)
      canvas.SetPixel(x, y, ((x + y) & 1) ? clBtnHighlight : clBtnFace);
  if (pressed_ == Part::PageUp && l.thumbLength) {
    canvas.SetBrushColor(cl3DDkShadow);
    canvas.FillRect(span(l.button, l.thumbStart));
  } else if (pressed_ == Part::PageDown && l.thumbLength) {
    canvas.SetBrushColor(cl3DDkShadow);
    canvas.FillRect(span(l.thumbStart + l.thumbLength, l.length - l.button));
  }
  PaintArrowButton(canvas, span(0, l.button), true, pressed_ == Part::LineUp);
  PaintArrowButton(canvas, span(l.length - l.button, l.length), false, pressed_ == Part::LineDown);
  if (l.thumbLength) DrawClassicBevel(canvas, span(l.thumbStart, l.thumbStart + l.thumbLength), false);
}

}  // namespace plat
