/*
 * Keeps a list of texts with its current item, selection and scroll position, and changes them on
 * mouse and key input. Clicks, drags and selecting keys end in Pick, which applies the selection
 * rules, scrolls the item into view and fires OnChange; the setters change the same state without
 * firing it. items_ and selected_ run in parallel, one flag per item, and the flags count only in
 * multiple selection. Wheel, bar and ShowItem scroll through SetTopIndex, which clamps the first
 * row and updates the bar.
 */
#include "platform/core/ListBox.h"

#include <algorithm>

#include "platform/core/ClassicLook.h"

namespace plat {
namespace {

constexpr int kTextMargin = 2;

char FoldCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

int NextItemStartingWith(const std::vector<std::string>& items, int from, char letter) {
  int n = static_cast<int>(items.size());
  for (int step = 1; step <= n; ++step) {
    // A from of -1 begins at item 0. With 5 items and from 4, step 1 gives 5 % 5 = 0 and step 5
    // comes back to 4 itself, so a lone match is found again.
    int i = ((from + step) % n + n) % n;
    const std::string& text = items[static_cast<size_t>(i)];
    if (!text.empty() && FoldCase(text[0]) == FoldCase(letter)) return i;
  }
  return -1;
}

TListBox::TListBox(TControl* parent, TEdge edge) : TFramedBox(parent, edge) {
  SetScrollBars(TScrollStyle::ssVertical);
  UpdateBar();
}

void TListBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  selected_.assign(items_.size(), 0);
  index_ = anchor_ = -1;
  top_ = 0;
  UpdateBar();
  Invalidate();
}

void TListBox::AddItem(const std::string& text) {
  items_.push_back(text);
  selected_.push_back(0);
  UpdateBar();
  Invalidate();
}

void TListBox::Clear() { SetItems({}); }

void TListBox::SetMultiSelect(bool multi) {
  if (multi == multi_) return;
  multi_ = multi;
  // index_ survives the switch: going to single selection leaves the current item selected, going
  // to multiple leaves none selected.
  std::fill(selected_.begin(), selected_.end(), 0);
  Invalidate();
}

void TListBox::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) index = -1;
  if (index == index_) return;
  index_ = index;
  // In multiple selection the anchor stays where the last pick put it, so a later Shift range
  // still starts there.
  if (!multi_) anchor_ = index;
  ShowItem(index);
  Invalidate();
}

bool TListBox::Selected(int index) const {
  if (index < 0 || index >= Count()) return false;
  return multi_ ? selected_[static_cast<size_t>(index)] != 0 : index == index_;
}

void TListBox::SetSelected(int index, bool selected) {
  if (index < 0 || index >= Count()) return;
  if (!multi_) {
    if (selected)
      SetItemIndex(index);
    else if (index == index_)
      SetItemIndex(-1);
    return;
  }
  selected_[static_cast<size_t>(index)] = selected ? 1 : 0;
  Invalidate();
}

std::vector<int> TListBox::SelectedIndices() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); ++i)
    if (Selected(i)) out.push_back(i);
  return out;
}

int TListBox::ItemHeight() {
  glyphs_.Use(Font());
  return std::max(1, glyphs_.Height());
}

int TListBox::VisibleRows() { return std::max(1, InnerRect().Height() / ItemHeight()); }

void TListBox::SetTopIndex(int index) {
  int old = top_;
  // The last page stays full: 10 items with 4 visible rows stop at 6, and fewer items than rows
  // give 0.
  top_ = std::clamp(index, 0, std::max(0, Count() - VisibleRows()));
  UpdateBar();
  if (top_ != old) Invalidate();
}

void TListBox::UpdateBar() {
  int visible = VisibleRows();
  // Clamped again because the item count or the box height may have changed since top_ was set.
  top_ = std::clamp(top_, 0, std::max(0, Count() - visible));
  if (TScrollBar* v = VerticalBar()) {
    v->SetParams(top_, 0, std::max(0, Count() - 1));
    v->SetPageSize(visible);
    v->SetLargeChange(std::max(1, visible - 1));
    v->SetEnabled(Count() > visible);
  }
}

void TListBox::Resize() {
  TFramedBox::Resize();
  UpdateBar();
}

void TListBox::ShowItem(int index) {
  if (index < 0) return;
  // Scrolls no further than needed: with 4 rows and top_ at 2, item 7 gives 7 - 4 + 1 = 4 and
  // becomes the last row.
  int visible = VisibleRows();
  if (index < top_)
    SetTopIndex(index);
  else if (index >= top_ + visible)
    SetTopIndex(index - visible + 1);
}

void TListBox::Scrolled(TScrollBarKind, int position) { SetTopIndex(position); }

int TListBox::ItemAt(int x, int y) {
  TRect in = InnerRect();
  if (!in.Contains(x, y)) return -1;
  int i = top_ + (y - in.Top) / ItemHeight();
  return i < Count() ? i : -1;
}

void TListBox::Pick(int index, TShiftState shift, bool toggle) {
  if (index < 0 || index >= Count()) return;
  int oldIndex = index_;
  // In multiple selection OnChange depends on a flag having changed, not on the current item
  // moving, so the flags are copied before the rules run.
  std::vector<char> old = selected_;
  index_ = index;
  if (!multi_) {
    anchor_ = index;
  } else if (toggle) {
    selected_[static_cast<size_t>(index)] ^= 1;
    anchor_ = index;
  } else if (shift & ssShift) {
    if (anchor_ < 0) anchor_ = index;
    int a = std::min(anchor_, index), b = std::max(anchor_, index);
    // The range replaces the old selection and leaves the anchor alone: with anchor 3, picking 6
    // selects 3 to 6, and then picking 1 selects 1 to 3.
    for (int i = 0; i < Count(); ++i) selected_[static_cast<size_t>(i)] = i >= a && i <= b;
  } else if (!(shift & ssCtrl)) {
    std::fill(selected_.begin(), selected_.end(), 0);
    selected_[static_cast<size_t>(index)] = 1;
    anchor_ = index;
  }
  ShowItem(index);
  Invalidate();
  bool changed = multi_ ? old != selected_ : oldIndex != index_;
  if (changed && OnChange) OnChange(this);
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  SetFocus();
  int i = ItemAt(x, y);
  if (i < 0) return;
  dragging_ = true;
  Pick(i, shift, multi_ && (shift & ssCtrl));
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  if (!dragging_ || Count() == 0) return;
  TRect in = InnerRect();
  // Above or below the list, the drag scrolls by one row per move.
  int i = y < in.Top       ? top_ - 1
          : y >= in.Bottom ? top_ + VisibleRows()
                           : top_ + (y - in.Top) / ItemHeight();
  i = std::clamp(i, 0, Count() - 1);
  // Moves within one row do nothing. In multiple selection the drag passes ssShift, so it extends
  // from the anchor.
  if (i != index_) Pick(i, multi_ ? TShiftState(ssShift) : TShiftState(0), false);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  if (button == TMouseButton::mbLeft) dragging_ = false;
}

void TListBox::KeyDown(int& key, TShiftState shift) {
  TControl::KeyDown(key, shift);
  if (Count() == 0) return;
  int page = std::max(1, VisibleRows() - 1);
  int from = index_ < 0 ? 0 : index_;
  int to;
  switch (key) {
    case Key::Up:
      // With no current item, Up and Down both land on the first item.
      to = index_ < 0 ? 0 : from - 1;
      break;
    case Key::Down:
      to = index_ < 0 ? 0 : from + 1;
      break;
    case Key::Prior:
      to = from - page;
      break;
    case Key::Next:
      to = from + page;
      break;
    case Key::Home:
      to = 0;
      break;
    case Key::End:
      to = Count() - 1;
      break;
    case Key::Space:
      if (multi_) Pick(from, shift, (shift & ssCtrl) != 0);
      return;
    default:
      return;
  }
  Pick(std::clamp(to, 0, Count() - 1), shift, false);
}

void TListBox::KeyPressed(char& key) {
  TControl::KeyPressed(key);
  // Space belongs to KeyDown. The cast keeps bytes above 127, negative where char is signed, from
  // being dropped as control characters.
  if (static_cast<unsigned char>(key) <= 32) return;
  int i = NextItemStartingWith(items_, index_, key);
  if (i >= 0) Pick(i, 0, false);
}

bool TListBox::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  if (TControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
  SetTopIndex(top_ - wheelDelta / 120 * 3);
  return true;
}

void TListBox::DoEnter() {
  Invalidate();
  TControl::DoEnter();
}

void TListBox::DoExit() {
  // A drag must not go on selecting after the focus has left, even if no MouseUp arrives.
  dragging_ = false;
  Invalidate();
  TControl::DoExit();
}

void TListBox::PaintInside(Canvas& canvas) {
  TRect in = InnerRect();
  TRect clip = canvas.ClipRect();
  int h = ItemHeight();
  TFont f = Font();
  f.SetColor(Enabled() ? clWindowText : clGrayText);
  TFont hf = f;
  hf.SetColor(clHighlightText);
  canvas.SetTextAlign(TextAlign::taTop);
  canvas.SetBkMode(BkMode::Transparent);
  for (int i = top_; i < Count(); ++i) {
    int y = in.Top + (i - top_) * h;
    // Rows run downwards, so the first one below the clip ends the loop, while those wholly above
    // it are skipped.
    if (y >= clip.Bottom) break;
    if (y + h <= clip.Top) continue;
    TRect row{in.Left, y, in.Right, y + h};
    bool sel = Selected(i);
    if (sel) {
      canvas.SetBrushStyle(BrushStyle::bsSolid);
      canvas.SetBrushColor(clHighlight);
      canvas.FillRect(row);
    }
    canvas.SetFont(sel ? hf : f);
    canvas.DrawTextAt(row.Left + kTextMargin, y, items_[static_cast<size_t>(i)]);
    if (i == index_ && FocusRectShown()) DrawFocusRect(canvas, row);
  }
}

}  // namespace plat
