#pragma once
// T32ScrollBar: the viewer's vertical bar. Range, page and position are
// 32-bit and are given to the bar together; the bar only reports what the
// user did, and the viewer decides where the view goes.

#include <functional>

#include "platform/core/StdControls.h"

class T32ScrollBar : public plat::TScrollBar {
 public:
  using TScroll32Event = std::function<void(plat::TScrollCode code, int trackPosition)>;

  explicit T32ScrollBar(plat::TControl* parent)
      : plat::TScrollBar(parent, plat::TScrollBarKind::sbVertical) {}

  // All four at once; nothing happens when none changed.
  void SetBarParams(int position, int page, int minimum, int maximum);
  void SetBarPosition(int position) { SetBarParams(position, page_, min_, max_); }
  void SetBarMaximum(int maximum) { SetBarParams(position_, page_, min_, maximum); }
  int BarPosition() const { return position_; }

  // Instead of moving itself, the bar hands the user's action to the viewer.
  void Scroll(plat::TScrollCode code, int trackPosition) override;
  TScroll32Event OnScroll32;

 private:
  int position_ = 0, page_ = 0, min_ = 0, max_ = 0;
};
