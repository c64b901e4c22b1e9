#pragma once
// The press that push buttons, check boxes and radio buttons share: the
// control shows pressed while the left mouse button is held on it (and
// follows the mouse in and out while tracking), or while Space is held when
// it has the focus. Releasing Space clicks; a mouse click comes from
// TControl's own mouse-up.

#include "platform/core/Control.h"

namespace plat {

class TPressableControl : public TControl {
 public:
  explicit TPressableControl(TControl* parent) : TControl(parent) {}

  bool Down() const { return down_; }

  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(int& key, TShiftState shift) override;
  void KeyUp(int& key, TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  void SetDown(bool down);

  bool down_ = false;
  bool tracking_ = false;
};

}  // namespace plat
