#pragma once
// TCheckBox and TRadioButton: the classic 13-pixel square and circle with an
// optional caption to their right. A click, or Space while focused, toggles
// a check box and checks a radio button; a radio button unchecks the other
// members of its TRadioGroup. The box shows pressed while the mouse button
// or Space is held on it. OnClick fires for every toggle by the user,
// OnChange when the checked state changed (by the user or a group).

#include <string>
#include <vector>

#include "platform/core/PressableControl.h"

namespace plat {

class TRadioButton;

class TToggleButton : public TPressableControl {
 public:
  explicit TToggleButton(TControl* parent);

  bool Checked() const { return checked_; }
  virtual void SetChecked(bool checked);

  TNotifyEvent OnChange;

  void Paint(Canvas& canvas) override;
  // Toggles (a radio button checks), then fires OnClick.
  void Click() override;

 protected:
  virtual void DrawGlyph(Canvas& canvas, int x, int y, bool pressed) = 0;
  // What a click does to the state.
  virtual void Toggle() = 0;

 private:
  bool checked_ = false;
};

class TCheckBox : public TToggleButton {
 public:
  explicit TCheckBox(TControl* parent = nullptr) : TToggleButton(parent) {}

 protected:
  void DrawGlyph(Canvas& canvas, int x, int y, bool pressed) override;
  void Toggle() override { SetChecked(!Checked()); }
};

// The radio buttons that exclude one another. The group only refers to its
// members; a member leaves it when it dies, and a dying group lets its
// members go. At most one member is checked after any change.
class TRadioGroup {
 public:
  TRadioGroup() = default;
  TRadioGroup(const TRadioGroup&) = delete;
  TRadioGroup& operator=(const TRadioGroup&) = delete;
  ~TRadioGroup();
  const std::vector<TRadioButton*>& Members() const { return members_; }
  // The checked member, or null.
  TRadioButton* Checked() const;

 private:
  friend class TRadioButton;
  std::vector<TRadioButton*> members_;
};

class TRadioButton : public TToggleButton {
 public:
  explicit TRadioButton(TControl* parent = nullptr, TRadioGroup* group = nullptr);
  ~TRadioButton() override;

  TRadioGroup* Group() const { return group_; }
  void SetGroup(TRadioGroup* group);
  // Checking unchecks the other members of the group.
  void SetChecked(bool checked) override;

 protected:
  void DrawGlyph(Canvas& canvas, int x, int y, bool pressed) override;
  void Toggle() override { SetChecked(true); }

 private:
  friend class TRadioGroup;
  TRadioGroup* group_ = nullptr;
};

}  // namespace plat
