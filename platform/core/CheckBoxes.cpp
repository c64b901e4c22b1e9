/*
 * Implements buttons with a checked state, and the groups that keep radio buttons exclusive. A
 * click goes through Toggle to SetChecked, which stores the state, repaints and fires OnChange.
 * Group and button point at each other, so joining, leaving and both destructors must keep the two
 * sides in step.
 */
#include "platform/core/CheckBoxes.h"

#include <algorithm>

#include "platform/core/ClassicLook.h"

namespace plat {
namespace {

// Caption starts this far right of the glyph.
constexpr int kCaptionGap = 4;

}  // namespace

TToggleButton::TToggleButton(TControl* parent) : TPressableControl(parent) {
  SetTabStop(true);
  SetParentColor(true);
}

// Setting the same state again neither repaints nor fires OnChange. The new state is stored first,
// so a handler that reads Checked() sees it.
void TToggleButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Invalidate();
  if (OnChange) OnChange(this);
}

void TToggleButton::Click() {
  Toggle();
  TControl::Click();
}

void TToggleButton::Paint(Canvas& canvas) {
  canvas.SetBrushStyle(BrushStyle::bsSolid);
  canvas.SetBrushColor(Color());
  canvas.FillRect(ClientRect());
  // Centres the glyph vertically: a height of 17 gives (17 - 13) / 2 = 2. A control lower than the
  // glyph starts it at 0, so the bottom is cut off, not the top.
  int gy = std::max(0, (Height() - kToggleGlyphSize) / 2);
  DrawGlyph(canvas, 0, gy, Down());
  TRect focusRect = ClientRect();
  if (!Caption().empty()) {
    TFont f = Font();
    f.SetColor(Enabled() ? clBtnText : clGrayText);
    canvas.SetFont(f);
    canvas.SetTextAlign(TextAlign::taTop);
    canvas.SetBkMode(BkMode::Transparent);
    TSize ext = canvas.TextExtent(Caption());
    int x = kToggleGlyphSize + kCaptionGap, y = std::max(0, (Height() - ext.Height) / 2);
    canvas.DrawTextAt(x, y, Caption());
    focusRect =
        TRect{x - 1, y, std::min(Width(), x + ext.Width + 1), std::min(Height(), y + ext.Height)};
  }
  // Without a caption the dotted ring goes round the whole control.
  if (Focused()) DrawFocusRect(canvas, focusRect);
}

void TCheckBox::DrawGlyph(Canvas& canvas, int x, int y, bool pressed) {
  DrawCheckBoxGlyph(canvas, x, y, Checked(), pressed, Enabled());
}

// --- radio buttons and groups ---

TRadioGroup::~TRadioGroup() {
  // Clears the pointers directly, because SetGroup would erase from members_ during this loop.
  // Without this, a button that outlives the group would later reach into a dead one.
  for (TRadioButton* r : members_) r->group_ = nullptr;
}

TRadioButton* TRadioGroup::Checked() const {
  for (TRadioButton* r : members_)
    if (r->Checked()) return r;
  return nullptr;
}

TRadioButton::TRadioButton(TControl* parent, TRadioGroup* group) : TToggleButton(parent) {
  SetGroup(group);
}

TRadioButton::~TRadioButton() { SetGroup(nullptr); }

void TRadioButton::SetGroup(TRadioGroup* group) {
  if (group == group_) return;
  if (group_) {
    auto& m = group_->members_;
    m.erase(std::remove(m.begin(), m.end(), this), m.end());
  }
  group_ = group;
  if (!group_) return;
  group_->members_.push_back(this);
  // Joining checked takes the check from the others.
  if (Checked()) SetChecked(true);
}

void TRadioButton::SetChecked(bool checked) {
  if (checked && group_) {
    // Walks a copy, since an OnChange handler may move buttons between groups and so change
    // members_. The others are unchecked before this button is checked.
    for (TRadioButton* other : std::vector<TRadioButton*>(group_->members_))
      if (other != this) other->TToggleButton::SetChecked(false);
  }
  TToggleButton::SetChecked(checked);
}

void TRadioButton::DrawGlyph(Canvas& canvas, int x, int y, bool pressed) {
  DrawRadioGlyph(canvas, x, y, Checked(), pressed, Enabled());
}

}  // namespace plat
