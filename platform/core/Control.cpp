/*
 * Keeps controls in a tree and carries layout, repaint requests and events through it. A parent
 * holds plain pointers to its children twice: children_ gives the stacking order, the last on top,
 * and tabList_ the tab order. A new size runs from SetBounds through ApplyAnchors and Realign to
 * Resize, and each child whose size changes repeats this for its own children. Repaint requests
 * are turned into form coordinates and handed to the form, which is found by walking up the
 * parents. The event methods call the matching handler if one is set, and derived controls build
 * on them.
 */
#include "platform/core/Control.h"

#include <algorithm>

#include "platform/core/Form.h"

namespace plat {

TControl::TControl(TControl* parent) {
  if (parent) SetParent(parent);
}

// Children are not destroyed, only left without a parent. The form must be told before parent_ is
// cleared, because Form() finds it through the parents.
TControl::~TControl() {
  for (TControl* child : children_) child->parent_ = nullptr;
  children_.clear();
  tabList_.clear();
  if (TForm* form = Form(); form && form != this) form->ControlRemoved(this);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    auto& tabs = parent_->tabList_;
    tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
    parent_ = nullptr;
  }
}

// Leaving a parent has a fixed order: the form is told and the old area invalidated while parent_
// still leads to them, and ChildrenChanged runs only after the control is out of both lists.
// Joining appends to both lists, so the control becomes the topmost child and the last in tab
// order.
void TControl::SetParent(TControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    if (TForm* form = Form(); form && form != this) form->ControlRemoved(this);
    Invalidate();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    auto& tabs = parent_->tabList_;
    tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
    TControl* old = parent_;
    parent_ = nullptr;
    old->ChildrenChanged();
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    parent_->tabList_.push_back(this);
    parent_->ChildrenChanged();
    Invalidate();
  }
}

TForm* TControl::Form() { return parent_ ? parent_->Form() : nullptr; }

void TControl::SetBounds(int left, int top, int width, int height) {
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  TRect nb = TRect::FromSize(left, top, width, height);
  // Layout calls this again and again with unchanged bounds; returning here keeps those calls from
  // repainting or laying out afresh.
  if (nb == bounds_) return;
  int oldW = Width(), oldH = Height();
  // Invalidated once with the old bounds and once with the new, so the place the control leaves is
  // repainted as well.
  Invalidate();
  bounds_ = nb;
  Invalidate();
  // Anchored children move first, then aligned ones, so that OnResize finds the children already
  // laid out.
  if (oldW != width || oldH != height) {
    ApplyAnchors(oldW, oldH);
    Realign();
    Resize();
  }
  // An aligned control that changes its own bounds makes the parent lay out again. The aligning_
  // test leaves out changes that come from the parent's own Realign.
  if (parent_ && align_ != TAlign::alNone && !parent_->aligning_) parent_->Realign();
}

void TControl::SetAlign(TAlign align) {
  if (align_ == align) return;
  align_ = align;
  if (parent_) parent_->Realign();
}

void TControl::SetBorderWidth(int width) {
  if (borderWidth_ == width) return;
  borderWidth_ = width;
  Realign();
  Invalidate();
}

// The topmost control's own position is not added: a control at (5, 5) in a panel at (10, 20) on
// the form gives (15, 25).
TPoint TControl::FormOrigin() const {
  TPoint p;
  for (const TControl* c = this; c && c->parent_; c = c->parent_) {
    p.X += c->bounds_.Left;
    p.Y += c->bounds_.Top;
  }
  return p;
}

TRect TControl::AlignArea() const {
  TRect r = ClientRect();
  r.Left += borderWidth_;
  r.Top += borderWidth_;
  r.Right -= borderWidth_;
  r.Bottom -= borderWidth_;
  // A border too wide for the control gives an empty area instead of a negative one: width 10 with
  // border 6 has left 6 and right 4, so right becomes 6.
  if (r.Right < r.Left) r.Right = r.Left;
  if (r.Bottom < r.Top) r.Bottom = r.Top;
  return r;
}

// Edges first in the order top, bottom, left, right, then the client-aligned
// control takes what is left, as the component library lays out.
void TControl::Realign() {
  // Placing children can lead back here through their SetBounds or resize handlers; such nested
  // calls are ignored.
  if (aligning_) return;
  aligning_ = true;
  TRect area = AlignArea();
  // Each placed control takes its strip off the area: in 100 by 80, a top control 20 high leaves
  // rows 20 to 80 for a left one. The size is read again after SetBounds, so a control that
  // settles on another size is deducted as it is. Client-aligned controls take nothing off, so
  // several of them share one rectangle.
  auto place = [&](TAlign which) {
    for (TControl* c : children_) {
      if (c->align_ != which || !c->visible_) continue;
      switch (which) {
        case TAlign::alTop:
          c->SetBounds(area.Left, area.Top, area.Width(), c->Height());
          area.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->SetBounds(area.Left, area.Bottom - c->Height(), area.Width(), c->Height());
          area.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->SetBounds(area.Left, area.Top, c->Width(), area.Height());
          area.Left += c->Width();
          break;
        case TAlign::alRight:
          c->SetBounds(area.Right - c->Width(), area.Top, c->Width(), area.Height());
          area.Right -= c->Width();
          break;
        case TAlign::alClient:
          c->SetBounds(area.Left, area.Top, std::max(0, area.Width()), std::max(0, area.Height()));
          break;
        case TAlign::alNone: break;
      }
      if (area.Right < area.Left) area.Right = area.Left;
      if (area.Bottom < area.Top) area.Bottom = area.Top;
    }
  };
  place(TAlign::alTop);
  place(TAlign::alBottom);
  place(TAlign::alLeft);
  place(TAlign::alRight);
  place(TAlign::alClient);
  aligning_ = false;
}

// Runs after bounds_ has changed, and skips aligned children, which Realign places. When the
// parent grows from 200 to 250, a child at 10 to 60 moves to 60 to 110 with akRight alone,
// stretches to 10 to 110 with akLeft as well, and stays put without akRight.
void TControl::ApplyAnchors(int oldWidth, int oldHeight) {
  int dw = Width() - oldWidth, dh = Height() - oldHeight;
  if (oldWidth == 0 && oldHeight == 0) return;  // first sizing: nothing to keep
  for (TControl* c : children_) {
    if (c->align_ != TAlign::alNone) continue;
    TRect b = c->bounds_;
    if (c->anchors_ & akRight) {
      if (c->anchors_ & akLeft) b.Right += dw;
      else b = b.Offset(dw, 0);
    }
    if (c->anchors_ & akBottom) {
      if (c->anchors_ & akTop) b.Bottom += dh;
      else b = b.Offset(0, dh);
    }
    if (!(b == c->bounds_)) c->SetBounds(b.Left, b.Top, b.Width(), b.Height());
  }
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  // Invalidate ignores a control that is not showing, so hiding must invalidate before the flag
  // changes and showing after it.
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  if (!visible) {
    if (TForm* form = Form(); form && form != this) form->ControlRemoved(this);
  }
  // Realign leaves out hidden controls, so the siblings take up the freed space or give it back.
  if (parent_) parent_->Realign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

// An inherited colour is looked up on each call, so a change in the parent needs no copying down.
TColor TControl::Color() const {
  if (parentColor_ && parent_) return parent_->Color();
  return color_;
}

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  if (color_ == color) return;
  color_ = color;
  Invalidate();
  for (TControl* c : children_)
    if (c->parentColor_) c->Invalidate();
}

void TControl::SetParentColor(bool v) {
  parentColor_ = v;
  Invalidate();
}

void TControl::SetCursor(TCursor cursor) { cursor_ = cursor; }

void TControl::SetCaption(const std::string& caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Invalidate();
}

bool TControl::ShowHint() const {
  if (parentShowHint_ && parent_) return parent_->ShowHint();
  return showHint_;
}

void TControl::Paint(Canvas&) {}

// The base control paints nothing itself, so it is opaque only when one visible, opaque child
// covers its whole client area. Several children that cover it together do not count.
bool TControl::Opaque() const {
  const TRect all = ClientRect();
  for (const TControl* child : children_)
    if (child->Visible() && child->BoundsRect().Intersect(all) == all && child->Opaque()) return true;
  return false;
}

void TControl::FillBehindChildren(Canvas& canvas, const TRect& area) const {
  // What is painted later and covers its whole box: a child, or a sibling
  // after this control (a page view's border panel lies under its paint
  // panel). The one that covers most of the area is left out of the fill.
  TRect covered;
  int64_t most = 0;
  auto consider = [&](const TControl* over, TRect box) {
    if (!over->Visible() || !over->Opaque()) return;
    const TRect part = box.Intersect(area);
    if (part.IsEmpty()) return;
    const int64_t size = int64_t{part.Right - part.Left} * (part.Bottom - part.Top);
    if (size > most) {
      most = size;
      // Keeping the part clipped to the area means the four strips below never reach outside it.
      // An area of 100 by 100 covered from (20, 30) to (80, 90) leaves strips 30 high above, 10
      // below and 20 wide on each side.
      covered = part;
    }
  };
  for (const TControl* child : children_) consider(child, child->BoundsRect());
  if (parent_) {
    const auto& siblings = parent_->children_;
    auto self = std::find(siblings.begin(), siblings.end(), this);
    // Later siblings lie above this control. Their boxes are in the parent's coordinates, so they
    // are shifted by this control's position first.
    if (self != siblings.end())
      for (auto later = self + 1; later != siblings.end(); ++later)
        consider(*later, (*later)->BoundsRect().Offset(-bounds_.Left, -bounds_.Top));
  }
  if (most == 0) {
    canvas.FillRect(area);
    return;
  }
  // The strips above and below the cover, then those beside it.
  canvas.FillRect({area.Left, area.Top, area.Right, covered.Top});
  canvas.FillRect({area.Left, covered.Bottom, area.Right, area.Bottom});
  canvas.FillRect({area.Left, covered.Top, covered.Left, covered.Bottom});
  canvas.FillRect({covered.Right, covered.Top, area.Right, covered.Bottom});
}

void TControl::Invalidate() { Invalidate(ClientRect()); }

// Does nothing while the control or a parent is hidden, or before it belongs to a form, so
// properties can be set before it is placed.
void TControl::Invalidate(const TRect& rect) {
  if (!Showing()) return;
  TForm* form = Form();
  if (!form) return;
  TPoint o = FormOrigin();
  form->InvalidateArea(rect.Intersect(ClientRect()).Offset(o.X, o.Y));
}

void TControl::Update() {
  if (TForm* form = Form()) form->UpdateNow();
}

bool TControl::CanFocus() const { return Showing() && enabled_; }

bool TControl::Focused() const {
  TForm* form = const_cast<TControl*>(this)->Form();
  return form && form->ActiveControl() == this;
}

int TControl::TabOrder() const {
  if (!parent_) return -1;
  const auto& tabs = parent_->tabList_;
  return static_cast<int>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

// The control is taken out before the clamp, so the limit counts only the others: among 4
// siblings, order 9 becomes 3.
void TControl::SetTabOrder(int order) {
  if (!parent_) return;
  auto& tabs = parent_->tabList_;
  tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
  order = std::clamp(order, 0, static_cast<int>(tabs.size()));
  tabs.insert(tabs.begin() + order, this);
}

void TControl::SetFocus() {
  if (TForm* form = Form()) form->FocusControl(this);
}

// Takes a point in this control's own coordinates and searches from the topmost child down,
// shifting the point at each level. Disabled controls are found too. Where no child is hit the
// answer is this control, so the result is never null.
TControl* TControl::ControlAtPoint(int x, int y) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TControl* c = *it;
    if (c->visible_ && c->bounds_.Contains(x, y))
      return c->ControlAtPoint(x - c->bounds_.Left, y - c->bounds_.Top);
  }
  return this;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}
void TControl::Click() {
  if (OnClick) OnClick(this);
}
// The handler runs before the press. MouseDown is virtual, so the derived control's own press code
// runs, such as the open or close of a combo box.
void TControl::DblClick(TShiftState shift, int x, int y) {
  if (OnDblClick) OnDblClick(this, TMouseButton::mbLeft, shift, x, y);
  // The second press of a double click is a press like any other, unless a
  // control takes double clicks as a whole.
  MouseDown(TMouseButton::mbLeft, shift, x, y);
}
// Without a handler the result is false, which lets a derived control go on to its own scrolling.
bool TControl::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  return handled;
}
void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
// Derived controls such as TComboBox call this before acting on the key, so OnKeyDown runs ahead
// of their own handling.
void TControl::KeyDown(int& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TControl::KeyUp(int& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}
void TControl::KeyPressed(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
void TControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TControl::DoExit() {
  if (OnExit) OnExit(this);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

}  // namespace plat
