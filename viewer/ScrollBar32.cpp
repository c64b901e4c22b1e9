/*
 * Sends changed bar values to the base control and user scrolling to a callback.
 */
#include "viewer/ScrollBar32.h"

void T32ScrollBar::SetBarParams(int position, int page, int minimum, int maximum) {
  if (position == position_ && page == page_ && minimum == min_ && maximum == max_) return;
  SetParams(position, minimum, maximum);
  SetPageSize(page);
  position_ = position;
  page_ = page;
  min_ = minimum;
  max_ = maximum;
}

void T32ScrollBar::Scroll(plat::TScrollCode code, int trackPosition) {
  // position_ stays unchanged here; with no handler set, the user's action is dropped.
  if (OnScroll32) OnScroll32(code, trackPosition);
}
