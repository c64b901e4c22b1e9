/*
 * Turns window events into calls on the controls of one form. The Handle methods take form
 * coordinates or keys, choose a control by capture, mouse position or focus, and call its virtual
 * handlers in that control's own coordinates. Those calls run inside Guarded, so an exception from
 * a handler goes to the application instead of into the window system. Painting goes the other
 * way, from the form down through its children with one shared canvas. The form keeps plain
 * pointers to the focused, captured, pressed, hovered, popup and hint controls, and ControlRemoved
 * must clear them when a control goes.
 */
#include "platform/core/Form.h"

#include <algorithm>

#include "platform/core/Application.h"

namespace plat {
namespace {

// A control counts as within itself, and a null c is within nothing, so the tests in
// ControlRemoved also work on unset members.
bool IsWithin(const TControl* c, const TControl* ancestor) {
  for (; c; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}

// Outer size minus client size; none without a window system.
TSize WindowFrame() { return HasWindowSystem() ? Windows().FrameSize() : TSize{}; }

}  // namespace

// A form starts hidden until Show. Without a window system host_ stays null, which is why its uses
// are tested first.
TForm::TForm() {
  SetVisible(false);
  SetColor(clBtnFace);
  if (HasWindowSystem()) host_ = Windows().CreateFormHost(*this);
}

TForm::~TForm() {
  // The timer's callback holds this form's pointer, so it must not outlive the form.
  if (hintTimer_) Windows().StopTimer(hintTimer_);
  if (Application().MainForm() == this) Application().SetMainForm(nullptr);
  if (Application().hintForm == this) Application().hintForm = nullptr;
}

// An exception ends only f; the caller goes on. In FocusControl a failing DoExit therefore does
// not keep the new control from its DoEnter.
template <typename F>
void TForm::Guarded(F&& f) {
  try {
    f();
  } catch (...) {
    Application().HandleException();
  }
}

void TForm::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  if (host_) host_->SetCaption(caption);
}

int TForm::OuterWidth() const { return Width() + WindowFrame().Width; }
int TForm::OuterHeight() const { return Height() + WindowFrame().Height; }

// The form's own bounds are its client area, placed at 0, 0; the window's place is kept apart in
// outerLeft_ and outerTop_. The minimum applies to the outer size: with a minimum width of 300 and
// a frame 8 wide, asking for 200 gives a window of 300 and a client width of 292.
void TForm::SetOuterBounds(int left, int top, int width, int height) {
  width = std::max(width, minWidth_);
  height = std::max(height, minHeight_);
  TSize frame = WindowFrame();
  outerLeft_ = left;
  outerTop_ = top;
  SetBounds(0, 0, std::max(0, width - frame.Width), std::max(0, height - frame.Height));
  if (host_) host_->SetBounds(left, top, width, height);
}

void TForm::SetClientSize(int width, int height) {
  TSize frame = WindowFrame();
  SetOuterBounds(outerLeft_, outerTop_, width + frame.Width, height + frame.Height);
}

void TForm::SetMinOuterSize(int width, int height) {
  minWidth_ = width;
  minHeight_ = height;
  if (host_) host_->SetMinSize(width, height);
  // Passing the present size is enough, as SetOuterBounds raises it to the new minimum.
  if (OuterWidth() < width || OuterHeight() < height)
    SetOuterBounds(outerLeft_, outerTop_, OuterWidth(), OuterHeight());
}

void TForm::Show() {
  if (shown_) return;
  shown_ = true;
  closed_ = false;
  // Visible before OnShow, so its handler can give a control the focus.
  SetVisible(true);
  // Laid out before OnShow, so its handler finds the aligned children in their places.
  Realign();
  if (OnShow) Guarded([&] { OnShow(this); });
  if (host_) {
    host_->Show();
    host_->Invalidate(ClientRect());
  }
}

void TForm::Close() {
  if (closed_) return;
  if (OnClose) Guarded([&] { OnClose(this); });
  closed_ = true;
  shown_ = false;
  if (host_) {
    host_->HideTooltip();
    host_->Hide();
  }
  if (Application().MainForm() == this) Application().MainFormClosed();
}

// Null takes the focus away. active_ changes before DoExit runs, so a handler there may move the
// focus again; the inner call then does its own DoEnter and the one for this control is skipped.
void TForm::FocusControl(TControl* control) {
  if (control == active_) return;
  if (control && !control->CanFocus()) return;
  TControl* old = active_;
  active_ = control;
  if (old) Guarded([&] { old->DoExit(); });
  if (active_ == control && control) Guarded([&] { control->DoEnter(); });
}

namespace {

// Depth first, each parent's children in Tab order; a container's children
// follow the container itself.
void CollectTabStops(TControl* parent, std::vector<TControl*>& out) {
  for (TControl* c : parent->TabList()) {
    // A hidden control hides its whole subtree from Tab, while a visible one that is no stop
    // itself is still searched.
    if (!c->Visible()) continue;
    if (c->TabStop() && c->CanFocus()) out.push_back(c);
    CollectTabStops(c, out);
  }
}

}  // namespace

void TForm::SelectNext(TTabDirection direction) {
  std::vector<TControl*> stops;
  CollectTabStops(this, stops);
  if (stops.empty()) return;
  int n = static_cast<int>(stops.size());
  int step = direction == TTabDirection::Forward ? 1 : -1;
  auto it = std::find(stops.begin(), stops.end(), active_);
  // From no stop, Tab starts at the first and Shift+Tab at the last.
  int at = it == stops.end() ? (step > 0 ? -1 : n) : static_cast<int>(it - stops.begin());
  // Adding n before the second % keeps the result from being negative. With 3 stops, backward from
  // 0 gives (-1 + 3) % 3 = 2 and forward from 2 gives 0; from no stop, backward starts at 3 and
  // lands on 2.
  int next = ((at + step) % n + n) % n;
  FocusControl(stops[static_cast<size_t>(next)]);
}

// Another popup is closed first, with its callback. Showing the same popup again only replaces the
// callback, and the old one is not called.
void TForm::ShowPopup(TControl* popup, std::function<void()> onClose) {
  if (popup_ && popup_ != popup) ClosePopup();
  popup_ = popup;
  popupClosed_ = std::move(onClose);
}

void TForm::ClosePopup() {
  if (!popup_) return;
  popup_ = nullptr;
  // The members are emptied before the call, so the callback can open a new popup without having
  // it wiped afterwards.
  auto closed = std::move(popupClosed_);
  popupClosed_ = nullptr;
  if (closed) closed();
}

// True means the press was used up by closing the popup and must not reach a control.
bool TForm::PressClosesPopup(int x, int y) {
  if (!popup_ || IsWithin(Target(x, y), popup_)) return false;
  ClosePopup();
  return true;
}

void TForm::ShowCursor(TCursor cursor) {
  shownCursor_ = cursor;
  if (host_) host_->SetCursor(cursor == crDefault ? crArrow : cursor);
}

TControl* TForm::Target(int x, int y) const {
  // A captured control gets the mouse even when the pointer is outside it.
  if (capture_) return capture_;
  return const_cast<TForm*>(this)->ControlAtPoint(x, y);
}

TPoint TForm::ToControl(TControl* control, int x, int y) const {
  TPoint o = control->FormOrigin();
  return {x - o.X, y - o.Y};
}

void TForm::UpdateHover(TControl* now) {
  if (now == hover_) return;
  TControl* old = hover_;
  // Set before the handlers run, as in FocusControl: if MouseLeave leads to another hover, the
  // MouseEnter for this one is dropped.
  hover_ = now;
  if (old) Guarded([&] { old->MouseLeave(); });
  if (now && hover_ == now) Guarded([&] { now->MouseEnter(); });
}

// The application's screen cursor wins, then the first cursor set on the way up from the captured
// or hovered control, then the arrow.
void TForm::UpdateCursor() {
  TCursor cursor = Application().ScreenCursor();
  if (cursor == crDefault) {
    for (TControl* c = capture_ ? capture_ : hover_; c; c = c->Parent()) {
      if (c->Cursor() != crDefault) {
        cursor = c->Cursor();
        break;
      }
    }
  }
  if (cursor == crDefault) cursor = crArrow;
  if (cursor != shownCursor_) ShowCursor(cursor);
}

// The hint of the control under the mouse is the first non-empty one up its
// parent chain, shown when that control's ShowHint says so.
void TForm::UpdateHint() {
  TControl* owner = nullptr;
  std::string text;
  for (TControl* c = hover_; c; c = c->Parent()) {
    if (!c->Hint().empty()) {
      owner = c;
      break;
    }
  }
  if (owner && owner->ShowHint()) text = owner->Hint();
  // Runs on every mouse move, so without this test each move would start the pause anew. The owner
  // is compared too, as two controls may share a text.
  if (text == shownHint_ && owner == hintControl_) return;
  if (host_) host_->HideTooltip();
  if (hintTimer_) {
    Windows().StopTimer(hintTimer_);
    hintTimer_ = 0;
  }
  shownHint_ = text;
  hintControl_ = owner;
  if (text.empty() || !HasWindowSystem()) return;
  // Fires once: the callback stops its own timer. It reads mouse_ when it fires, so the tooltip
  // appears where the pointer is by then.
  hintTimer_ = Windows().StartTimer(Application().HintPause(), [this] {
    Windows().StopTimer(hintTimer_);
    hintTimer_ = 0;
    if (host_ && !shownHint_.empty())
      host_->ShowTooltip(shownHint_, {mouse_.X, mouse_.Y + 20});
  });
  Application().hintForm = this;
}

// The control a button press goes to; it holds the mouse until the release.
TControl* TForm::BeginPress(int x, int y) {
  mouse_ = {x, y};
  TControl* target = Target(x, y);
  // A disabled control swallows the press: nothing is captured and its parent is not tried.
  if (!target->Enabled()) return nullptr;
  capture_ = target;
  pressed_ = target;
  if (host_) host_->HideTooltip();
  return target;
}

void TForm::HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  Guarded([&] {
    if (PressClosesPopup(x, y)) return;
    TControl* target = BeginPress(x, y);
    if (!target) return;
    TPoint p = ToControl(target, x, y);
    target->MouseDown(button, shift, p.X, p.Y);
  });
}

void TForm::HandleDoubleClick(TMouseButton button, TShiftState shift, int x, int y) {
  Guarded([&] {
    if (PressClosesPopup(x, y)) return;
    TControl* target = BeginPress(x, y);
    if (!target) return;
    TPoint p = ToControl(target, x, y);
    // BeginPress captured the control as for a single press, so the release that follows goes to
    // it and can also make a Click.
    if (button == TMouseButton::mbLeft) target->DblClick(shift | ssDouble, p.X, p.Y);
    else target->MouseDown(button, shift | ssDouble, p.X, p.Y);
  });
}

void TForm::HandleMouseMove(TShiftState shift, int x, int y) {
  Guarded([&] {
    mouse_ = {x, y};
    // Hover follows the pointer even during a capture, while the MouseMove below still goes to the
    // captured control.
    UpdateHover(ControlAtPoint(x, y));
    TControl* target = Target(x, y);
    TPoint p = ToControl(target, x, y);
    target->MouseMove(shift, p.X, p.Y);
    UpdateCursor();
    UpdateHint();
  });
}

void TForm::HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  Guarded([&] {
    mouse_ = {x, y};
    TControl* target = Target(x, y);
    // Both members are taken and cleared before the handlers run, so these start with no press
    // pending.
    capture_ = nullptr;
    TControl* pressed = pressed_;
    pressed_ = nullptr;
    TPoint p = ToControl(target, x, y);
    target->MouseUp(button, shift, p.X, p.Y);
    // Click comes after MouseUp, and only if the control is still enabled and the release lies
    // inside it; dragging off before letting go cancels it.
    if (button == TMouseButton::mbLeft && pressed == target && target->Enabled() &&
        target->ClientRect().Contains(p.X, p.Y))
      target->Click();
    UpdateHover(ControlAtPoint(x, y));
    UpdateCursor();
  });
}

void TForm::HandleMouseWheel(TShiftState shift, int delta, int x, int y) {
  Guarded([&] {
    mouse_ = {x, y};
    // The focused control comes first, wherever the mouse is. Unhandled turns climb the parents,
    // skipping disabled ones, and the position stays in form coordinates at each step.
    TControl* start = active_ ? active_ : ControlAtPoint(x, y);
    for (TControl* c = start; c; c = c->Parent())
      if (c->Enabled() && c->MouseWheel(shift, delta, {x, y})) break;
  });
}

void TForm::HandleMouseLeaveWindow() {
  Guarded([&] {
    UpdateHover(nullptr);
    UpdateHint();
  });
}

void TForm::HandleKeyDown(int key, TShiftState shift) {
  Guarded([&] {
    // The key goes by reference, so the form can set it to 0 and stop it here.
    if (keyPreview_) KeyDown(key, shift);
    if (key == 0) return;
    if (key == Key::Tab && !(shift & (ssCtrl | ssAlt))) {
      SelectNext((shift & ssShift) ? TTabDirection::Backward : TTabDirection::Forward);
      return;
    }
    // With the focus on the form itself nothing is sent, or a previewed key would reach it twice.
    if (active_ && active_ != this) active_->KeyDown(key, shift);
  });
}

void TForm::HandleKeyUp(int key, TShiftState shift) {
  Guarded([&] {
    if (keyPreview_) KeyUp(key, shift);
    if (key == 0) return;
    if (active_ && active_ != this) active_->KeyUp(key, shift);
  });
}

void TForm::HandleKeyPress(char key) {
  Guarded([&] {
    if (keyPreview_) KeyPressed(key);
    if (key == 0) return;
    if (active_ && active_ != this) active_->KeyPressed(key);
  });
}

void TForm::HandleResize(int clientWidth, int clientHeight) {
  // Sets only the client bounds; SetOuterBounds would send the size back to the window that has
  // just reported it.
  Guarded([&] { SetBounds(0, 0, clientWidth, clientHeight); });
}

void TForm::HandleMoved(int outerLeft, int outerTop) {
  outerLeft_ = outerLeft;
  outerTop_ = outerTop;
}

void TForm::HandleCloseRequest() { Close(); }

void TForm::Paint(Canvas& canvas) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(Color());
  FillBehindChildren(canvas, ClientRect());
}

void TForm::PaintTo(Canvas& canvas, const TRect& rect, TPoint at) {
  Guarded([&] { PaintControl(this, canvas, rect.Intersect(ClientRect()), at); });
  // Outside Guarded, so the canvas is reset even when a Paint threw.
  canvas.SetWindowOrg(0, 0);
  canvas.ClearClip();
}

// rect: the part still to paint, in form coordinates; each control paints
// its share in its own coordinates through the window origin.
void TForm::PaintControl(TControl* control, Canvas& canvas, const TRect& rect, TPoint at) {
  if (rect.IsEmpty()) return;
  TPoint o = control->FormOrigin();
  // For a control at form x 30 and at.X 10 the origin is -20. It is set anew for each control, so
  // nothing is restored after a child.
  canvas.SetWindowOrg(at.X - o.X, at.Y - o.Y);
  canvas.SetClipRect(rect.Offset(-o.X, -o.Y));
  control->Paint(canvas);
  for (TControl* child : control->Children()) {
    if (!child->Visible()) continue;
    // rect is already cut to the parent, so a child cannot paint outside it. Later siblings paint
    // over earlier ones.
    TRect childRect = child->BoundsRect().Offset(o.X, o.Y).Intersect(rect);
    PaintControl(child, canvas, childRect, at);
  }
}

void TForm::InvalidateArea(const TRect& formRect) {
  // Requests before Show are dropped, as Show invalidates the whole client area.
  if (host_ && shown_ && !formRect.IsEmpty()) host_->Invalidate(formRect);
}

void TForm::UpdateNow() {
  if (host_ && shown_) host_->UpdateNow();
}

// Also covers controls inside the removed one, so their parent links must still be in place. No
// DoExit, MouseLeave or popup callback is called.
void TForm::ControlRemoved(TControl* control) {
  if (IsWithin(active_, control)) active_ = nullptr;
  if (IsWithin(capture_, control)) capture_ = nullptr;
  if (IsWithin(pressed_, control)) pressed_ = nullptr;
  if (IsWithin(hover_, control)) hover_ = nullptr;
  if (IsWithin(popup_, control)) {
    popup_ = nullptr;
    popupClosed_ = nullptr;
  }
  if (IsWithin(hintControl_, control)) {
    hintControl_ = nullptr;
    // A hint timer still running then finds an empty text and shows nothing.
    shownHint_.clear();
    if (host_) host_->HideTooltip();
  }
}

}  // namespace plat
