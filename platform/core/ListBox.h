#pragma once
// TListBox: a list of text items, one per row, with a vertical scroll bar
// when they do not all fit.
//
// Single selection: the current item (ItemIndex) is the selected one; a
// click or an arrow key makes another current. Multiple selection works as
// the system's extended selection: a click or arrow selects only that item,
// Ctrl+click toggles one, Shift+click or Shift+arrow selects the range from
// the anchor, Ctrl+arrow moves the current item without selecting and
// Ctrl+Space toggles it; a typed letter selects the next item starting
// with it. Dragging with the button held extends as Shift
// does. OnChange fires when the user changes the selection; OnClick fires
// for a click, as for every control.

#include <string>
#include <vector>

#include "platform/core/FramedBox.h"
#include "platform/core/TextEditing.h"

namespace plat {

// The first item after from (going round the end) whose text starts with
// the letter, compared without regard to ASCII case; -1 when none does.
// Typing a letter in a list or a drop-down list jumps there.
int NextItemStartingWith(const std::vector<std::string>& items, int from, char letter);

class TListBox : public TFramedBox {
 public:
  explicit TListBox(TControl* parent = nullptr, TEdge edge = TEdge::Sunken);

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(const std::string& text);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }

  bool MultiSelect() const { return multi_; }
  void SetMultiSelect(bool multi);

  // The current item, -1 for none. Setting it in single selection selects
  // it; in multiple selection it only moves the focus.
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  bool Selected(int index) const;
  // Ignored in single selection unless it selects (which makes it current).
  void SetSelected(int index, bool selected);
  std::vector<int> SelectedIndices() const;

  int TopIndex() const { return top_; }
  void SetTopIndex(int index);
  int ItemHeight();
  // Whole rows that fit the box.
  int VisibleRows();
  // The item at a point of the control, -1 when none.
  int ItemAt(int x, int y);

  TNotifyEvent OnChange;

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(int& key, TShiftState shift) override;
  void KeyPressed(char& key) override;
  bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void DoEnter() override;
  void DoExit() override;
  void Resize() override;

 protected:
  void PaintInside(Canvas& canvas) override;
  void Scrolled(TScrollBarKind kind, int position) override;
  // The user picked an item with the mouse or the keys, with these shift
  // keys; applies the selection rules and fires OnChange when it changed.
  void Pick(int index, TShiftState shift, bool toggle);
  void ShowItem(int index);
  void UpdateBar();
  // Rows of the list as a pop-up shows them draw the current item
  // highlighted even in multiple selection; none needs more.
  virtual bool FocusRectShown() { return Focused(); }

  TGlyphWidths glyphs_;

 private:
  std::vector<std::string> items_;
  std::vector<char> selected_;
  bool multi_ = false;
  int index_ = -1;
  int anchor_ = -1;
  int top_ = 0;
  bool dragging_ = false;
};

}  // namespace plat
