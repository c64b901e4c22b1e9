#pragma once
// TComboBox: the drop-down list (the system's drop-down list style: a field
// showing the current item and a button; no typing). TComboPopup: the list
// it drops, a pop-up of the form painted above everything else.
//
// Opening: a press on the box, Alt+Down, Alt+Up or F4. In the open list the
// mouse highlights the row under it and a click chooses it; a press and a
// drag from the box onto a row chooses it on release; Up/Down/Page/Home/End
// move the highlight, Enter, F4 or Alt+arrow choose it, Escape and losing
// the focus close without a change. A press outside closes the list (and
// does nothing else). While closed, the arrow and page keys change the
// current item directly. OnChange fires when the user changes the current
// item; OnDropDown and OnCloseUp around the list's life.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ListBox.h"

namespace plat {

class TComboBox;

class TComboPopup : public TListBox {
 public:
  explicit TComboPopup(TComboBox& owner);

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  bool CanFocus() const override { return false; }

 protected:
  bool FocusRectShown() override { return false; }

 private:
  TComboBox& owner_;
};

class TComboBox : public TFramedBox {
 public:
  explicit TComboBox(TControl* parent = nullptr);
  ~TComboBox() override;

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(const std::string& text);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  // The current item, -1 for none.
  int ItemIndex() const { return index_; }
  void SetItemIndex(int index);
  // The current item's text, empty for none.
  std::string Text() const;

  // Rows the open list shows at most before it scrolls.
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n) { dropDownCount_ = n < 1 ? 1 : n; }
  bool DroppedDown() const { return popup_ && popup_->Parent(); }
  void SetDroppedDown(bool open);
  // The open list, or null.
  TComboPopup* PopupList() const { return DroppedDown() ? popup_.get() : nullptr; }
  // Height the box takes for its font (the field's text plus the edge).
  int DefaultHeight();
  // Width of the drop button at the right inside the edge.
  static constexpr int kButtonWidth = 16;

  TNotifyEvent OnChange, OnDropDown, OnCloseUp;

  void Paint(Canvas& canvas) override;
  // Moving, hiding or disabling the box closes its list, which would be
  // left hanging elsewhere.
  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(int& key, TShiftState shift) override;
  // A letter jumps to the next item starting with it (in the open list,
  // the highlight moves there).
  void KeyPressed(char& key) override;
  bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  friend class TComboPopup;
  // Closes the list; with accept the highlighted row becomes current.
  void CloseUp(bool accept);
  void Choose(int index);
  // The open list's point under a point of this control, or none.
  bool InPopup(int x, int y, TPoint& popupPoint) const;

  std::vector<std::string> items_;
  int index_ = -1;
  int dropDownCount_ = 8;
  std::unique_ptr<TComboPopup> popup_;
  TGlyphWidths glyphs_;
  // The press that opened the list is still held; it may end on a row.
  bool openingPress_ = false;
  bool pressedButton_ = false;
};

}  // namespace plat
