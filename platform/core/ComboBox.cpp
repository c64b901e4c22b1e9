/*
 * Pairs a framed field with a list control that is created on the first opening and afterwards
 * only linked to and unlinked from the form, so having a parent is what makes the list count as
 * open. Opening copies the items, font and index into the list, and until it closes, keys and
 * mouse move just the list's own index. CloseUp ends an opening and, when accepting, hands that
 * index to Choose, which fires OnChange if the item really changes. SetItemIndex sets the index
 * silently, for program code.
 */
#include "platform/core/ComboBox.h"

#include <algorithm>

#include "platform/core/ClassicLook.h"
#include "platform/core/Form.h"

namespace plat {

// --- TComboPopup ---

TComboPopup::TComboPopup(TComboBox& owner) : TListBox(nullptr, TEdge::Line), owner_(owner) {
  SetTabStop(false);
}

// Calls TControl's handler rather than TListBox's, so the list's own press handling does not run.
// A press off the rows leaves the highlight where it was.
void TComboPopup::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  int i = ItemAt(x, y);
  if (i >= 0) SetItemIndex(i);
}

void TComboPopup::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  int i = ItemAt(x, y);
  if (i >= 0) SetItemIndex(i);
}

// ItemAt only tests that the release is on a row; the item taken is the list's ItemIndex, which an
// earlier press or move has set. A release elsewhere leaves the list open.
void TComboPopup::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  if (button == TMouseButton::mbLeft && ItemAt(x, y) >= 0) owner_.CloseUp(true);
}

// --- TComboBox ---

TComboBox::TComboBox(TControl* parent) : TFramedBox(parent) {}

TComboBox::~TComboBox() {
  // Leaving the form forgets the pop-up there without calling back.
  if (popup_) popup_->SetParent(nullptr);
}

// The open list holds its own copy of the items, so it is closed before they are replaced. The
// current item becomes none, without OnChange.
void TComboBox::SetItems(std::vector<std::string> items) {
  if (DroppedDown()) CloseUp(false);
  items_ = std::move(items);
  index_ = -1;
  Invalidate();
}

void TComboBox::AddItem(const std::string& text) {
  if (DroppedDown()) CloseUp(false);
  items_.push_back(text);
  Invalidate();
}

void TComboBox::Clear() { SetItems({}); }

// An index out of range selects nothing: with 3 items, both 3 and -5 become -1.
void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == index_) return;
  index_ = index;
  Invalidate();
}

std::string TComboBox::Text() const {
  return index_ >= 0 ? items_[static_cast<size_t>(index_)] : std::string();
}

int TComboBox::DefaultHeight() {
  glyphs_.Use(Font());
  return glyphs_.Height() + 2 * kSunkenEdge + 4;
}

// A layout pass may repeat the same bounds, and that must not shut the list, so only a real change
// closes it.
void TComboBox::SetBounds(int left, int top, int width, int height) {
  if (DroppedDown() && !(TRect::FromSize(left, top, width, height) == BoundsRect())) CloseUp(false);
  TFramedBox::SetBounds(left, top, width, height);
}

void TComboBox::SetVisible(bool visible) {
  if (!visible) CloseUp(false);
  TFramedBox::SetVisible(visible);
}

void TComboBox::SetEnabled(bool enabled) {
  if (!enabled) CloseUp(false);
  TFramedBox::SetEnabled(enabled);
}

// Unlike SetItemIndex, an index out of range is ignored instead of clearing the item. The index is
// stored before OnChange runs, so the handler reads the new item.
void TComboBox::Choose(int index) {
  if (index < 0 || index >= Count() || index == index_) return;
  SetItemIndex(index);
  if (OnChange) OnChange(this);
}

void TComboBox::SetDroppedDown(bool open) {
  if (open == DroppedDown()) return;
  if (!open) {
    CloseUp(false);
    return;
  }
  TForm* form = Form();
  if (!form || !Showing()) return;
  // Fires before the items are copied below, so a handler can still fill the box for this opening.
  if (OnDropDown) OnDropDown(this);
  if (!popup_) popup_ = std::make_unique<TComboPopup>(*this);
  popup_->Font().Assign(Font());
  popup_->SetItems(items_);
  // An empty list still gets one row, and 20 items with a limit of 8 give 8 rows and a scroll bar.
  // The clamp needs a limit of at least 1, which SetDropDownCount keeps.
  int rows = std::clamp(Count(), 1, dropDownCount_);
  int h = rows * popup_->ItemHeight() + 2 * popup_->EdgeWidth();
  popup_->SetScrollBars(Count() > dropDownCount_ ? TScrollStyle::ssVertical : TScrollStyle::ssNone);
  // Below the box, or above it when the form has no room below.
  TPoint o = FormOrigin();
  int top = o.Y + Height();
  // With the box at 300, 20 high, a list of 100 and a form of 400, 420 does not fit, so the list
  // goes to 200. If there is no room above either, it stays below.
  if (top + h > form->ClientHeight() && o.Y - h >= 0) top = o.Y - h;
  popup_->SetParent(form);
  popup_->SetBounds(o.X, top, Width(), h);
  popup_->SetItemIndex(index_);
  // Asks for the current item about half-way down: item 10 in 8 rows requests row 6 at the top.
  popup_->SetTopIndex(index_ - rows / 2);
  form->ShowPopup(popup_.get(), [this] { CloseUp(false); });
  Invalidate();
}

// The highlighted row is read first, then the list is unlinked, and the handlers run last. They
// therefore find DroppedDown() false, and OnChange comes before OnCloseUp. A call while closed
// does nothing.
void TComboBox::CloseUp(bool accept) {
  if (!DroppedDown()) return;
  int chosen = popup_->ItemIndex();
  // Unlinked (the form forgets it as its pop-up), not destroyed: this may
  // run inside the list's own handler.
  popup_->SetParent(nullptr);
  openingPress_ = false;
  Invalidate();
  if (accept) Choose(chosen);
  if (OnCloseUp) OnCloseUp(this);
}

bool TComboBox::InPopup(int x, int y, TPoint& popupPoint) const {
  if (!DroppedDown()) return false;
  TPoint me = FormOrigin(), it = popup_->FormOrigin();
  // Goes through form coordinates: with the box at (10, 20) and the list at (10, 40), point (5,
  // 25) of the box is (5, 5) of the list.
  popupPoint = {x + me.X - it.X, y + me.Y - it.Y};
  return popup_->ClientRect().Contains(popupPoint.X, popupPoint.Y);
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  SetFocus();
  if (DroppedDown()) {
    CloseUp(false);
    return;
  }
  pressedButton_ = true;
  SetDroppedDown(true);
  // Read back rather than set to true, since SetDroppedDown declines when the box is hidden or has
  // no form.
  openingPress_ = DroppedDown();
}

void TComboBox::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  TPoint p;
  if (openingPress_ && InPopup(x, y, p)) popup_->MouseMove(shift, p.X, p.Y);
}

void TComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  pressedButton_ = false;
  Invalidate();
  TPoint p;
  // After a plain click the release is still over the box, not on a row, so the list stays open
  // for a separate choice.
  bool dragged = openingPress_ && InPopup(x, y, p) && popup_->ItemAt(p.X, p.Y) >= 0;
  openingPress_ = false;
  if (dragged) CloseUp(true);
}

void TComboBox::KeyDown(int& key, TShiftState shift) {
  TControl::KeyDown(key, shift);
  bool alt = (shift & ssAlt) != 0;
  bool toggle = key == Key::F1 + 3 || (alt && (key == Key::Down || key == Key::Up));
  if (DroppedDown()) {
    if (toggle || key == Key::Return) {
      CloseUp(true);
      key = 0;
    } else if (key == Key::Escape) {
      CloseUp(false);
      key = 0;
    } else if (key == Key::Up || key == Key::Down || key == Key::Prior || key == Key::Next ||
               key == Key::Home || key == Key::End) {
      int index = popup_->ItemIndex();
      // Paging keeps one row of overlap, so 8 visible rows move by 7, and a list one row high
      // still moves by 1.
      int page = std::max(1, popup_->VisibleRows() - 1);
      int to = key == Key::Up      ? index - 1
               : key == Key::Down  ? index + 1
               : key == Key::Prior ? index - page
               : key == Key::Next  ? index + page
               : key == Key::Home  ? 0
                                 : Count() - 1;
      // The count is tested first because std::clamp must not get an upper bound of -1 below its
      // lower bound of 0.
      if (Count() > 0) popup_->SetItemIndex(std::clamp(to, 0, Count() - 1));
    }
    return;
  }
  if (toggle) {
    SetDroppedDown(true);
    return;
  }
  if (Count() == 0) return;
  // May be -1 for no current item; Up and Down then both give 0. At either end the target equals
  // the current item, so Choose fires nothing.
  int from = index_;
  switch (key) {
    case Key::Up:
    case Key::Left:
      Choose(std::max(0, from - 1));
      break;
    case Key::Down:
    case Key::Right:
      Choose(std::min(Count() - 1, from + 1));
      break;
    case Key::Prior:
      Choose(std::max(0, from - (dropDownCount_ - 1)));
      break;
    case Key::Next:
      // No current item counts as row 0 here: with 20 items and a limit of 8, Next goes from -1 to
      // 7.
      Choose(std::min(Count() - 1, std::max(0, from) + dropDownCount_ - 1));
      break;
    case Key::Home:
      Choose(0);
      break;
    case Key::End:
      Choose(Count() - 1);
      break;
    default:
      break;
  }
}

void TComboBox::KeyPressed(char& key) {
  TControl::KeyPressed(key);
  // Skips control characters and the space. Without the cast, bytes above 127 would be negative
  // where char is signed and be skipped too.
  if (static_cast<unsigned char>(key) <= 32) return;
  if (DroppedDown()) {
    int i = NextItemStartingWith(items_, popup_->ItemIndex(), key);
    if (i >= 0) popup_->SetItemIndex(i);
    return;
  }
  int i = NextItemStartingWith(items_, index_, key);
  if (i >= 0) Choose(i);
}

// OnMouseWheel gets the first say. A closed box then reports the wheel as handled even when it is
// empty or already at the end.
bool TComboBox::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
  if (DroppedDown()) return popup_->MouseWheel(shift, wheelDelta, mousePos);
  if (Count() == 0) return true;
  int step = wheelDelta > 0 ? -1 : 1;
  Choose(std::clamp(index_ + step, 0, Count() - 1));
  return true;
}

void TComboBox::DoEnter() {
  Invalidate();
  TControl::DoEnter();
}

// The list closes before OnExit runs. Both press flags are dropped too, so the button is not left
// drawn as pushed if the release goes elsewhere.
void TComboBox::DoExit() {
  CloseUp(false);
  pressedButton_ = false;
  openingPress_ = false;
  Invalidate();
  TControl::DoExit();
}

void TComboBox::Paint(Canvas& canvas) {
  TFramedBox::Paint(canvas);
  glyphs_.Use(Font());
  TRect in = InnerRect();
  TRect button{std::max(in.Left, in.Right - kButtonWidth), in.Top, in.Right, in.Bottom};
  DrawClassicBevel(canvas, button, pressedButton_ || DroppedDown());
  int shift = pressedButton_ || DroppedDown() ? 1 : 0;
  DrawDownTriangle(canvas, (button.Left + button.Right) / 2 + shift,
                   (button.Top + button.Bottom) / 2 + shift, Enabled() ? clBtnText : clGrayText);
  // The field: the current item, highlighted while the box has the focus.
  TRect field{in.Left + 1, in.Top + 1, button.Left - 1, in.Bottom - 1};
  if (field.IsEmpty()) return;
  // While the list is open the highlight belongs to its row, so the field is drawn plain.
  bool focused = Focused() && !DroppedDown();
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(focused ? clHighlight : InsideColor());
  canvas.FillRect(field);
  TFont f = Font();
  f.SetColor(!Enabled() ? clGrayText : focused ? clHighlightText : clWindowText);
  canvas.SetFont(f);
  canvas.SetTextAlign(TextAlign::taTop);
  canvas.SetBkMode(BkMode::Transparent);
  // Centres the text: a field of 17 and glyphs of 13 leave 2 above. Glyphs taller than the field
  // start at its top and are clipped below.
  int y = field.Top + std::max(0, (field.Height() - glyphs_.Height()) / 2);
  canvas.DrawTextClipped(field.Left + 2, y, &field, Text());
  if (focused) DrawFocusRect(canvas, field);
}

}  // namespace plat
