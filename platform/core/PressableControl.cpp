/*
 * Keeps one pressed flag for mouse and Space and repaints when it changes. A left press takes the
 * focus and starts tracking; moves then set the flag by whether the pointer is inside, and release
 * clears both. Losing the focus cancels either kind of press.
 */
#include "platform/core/PressableControl.h"

namespace plat {

void TPressableControl::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  Invalidate();
}

void TPressableControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    SetFocus();
    tracking_ = true;
    SetDown(true);
  }
  TControl::MouseDown(button, shift, x, y);
}

void TPressableControl::MouseMove(TShiftState shift, int x, int y) {
  if (tracking_) SetDown(ClientRect().Contains(x, y));
  TControl::MouseMove(shift, x, y);
}

void TPressableControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && tracking_) {
    // Cleared before the base call, so a click raised from there finds the control already
    // released.
    tracking_ = false;
    SetDown(false);
  }
  TControl::MouseUp(button, shift, x, y);
}

void TPressableControl::KeyDown(int& key, TShiftState shift) {
  TControl::KeyDown(key, shift);
  if (key == Key::Space) SetDown(true);
}

void TPressableControl::KeyUp(int& key, TShiftState shift) {
  TControl::KeyUp(key, shift);
  // While the mouse holds the control, its release decides; Space does not
  // click a second time.
  if (key == Key::Space && down_ && !tracking_) {
    SetDown(false);
    Click();
  }
}

void TPressableControl::DoEnter() {
  Invalidate();  // the focus ring
  TControl::DoEnter();
}

void TPressableControl::DoExit() {
  // With the flag gone, a Space release that arrives after the focus has left does not click.
  down_ = false;
  tracking_ = false;
  Invalidate();
  TControl::DoExit();
}

}  // namespace plat
