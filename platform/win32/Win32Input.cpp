// Shift states and cursors: the system's values turned into ours.
#include <windows.h>

#include "platform/win32/Win32Internal.h"

namespace plat::win32 {

TShiftState KeyShiftState() {
  TShiftState shift = 0;
  // GetKeyState is negative while the key is down; its low bit holds the toggle state, so a test
  // for nonzero would be wrong.
  if (::GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

TShiftState MouseShiftState(WPARAM mouseFlags) {
  TShiftState shift = 0;
  if (mouseFlags & MK_SHIFT) shift |= ssShift;
  if (mouseFlags & MK_CONTROL) shift |= ssCtrl;
  // Mouse messages carry no flag for Alt, so it alone is read from the keyboard state.
  if (::GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  if (mouseFlags & MK_LBUTTON) shift |= ssLeft;
  if (mouseFlags & MK_RBUTTON) shift |= ssRight;
  if (mouseFlags & MK_MBUTTON) shift |= ssMiddle;
  return shift;
}

HCURSOR CursorOf(TCursor cursor) {
  // Values without a case below, unless equal to one listed, keep the arrow. These are shared
  // system cursors, so callers must not destroy them.
  LPCSTR id = IDC_ARROW;
  switch (cursor) {
    case crIBeam:
    case crTextBeam:
      id = IDC_IBEAM;
      break;
    case crHourGlass:
      id = IDC_WAIT;
      break;
    case crHandPoint:
    case crLinkHand:
      id = IDC_HAND;
      break;
    case crUpDown:
      id = IDC_SIZEALL;
      break;
    case crScrollUp:
    case crScrollDown:
      id = IDC_SIZENS;
      break;
    default:
      break;
  }
  return ::LoadCursorA(nullptr, id);
}

}  // namespace plat::win32
