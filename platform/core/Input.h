#pragma once
// Input vocabulary shared by the toolkit and its users: mouse buttons, shift
// states, virtual key codes and cursor numbers, with the values the Windows
// and component-library APIs give them, so handlers read the same on every
// backend.

#include <cstdint>

namespace plat {

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

using TShiftState = uint8_t;
enum : TShiftState {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};

// Virtual key codes.
enum : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_PRIOR = 33,  // Page Up
  VK_NEXT = 34,   // Page Down
  VK_END = 35,
  VK_HOME = 36,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_DELETE = 46,
  // Letters and digits are their upper-case ASCII codes ('A' = 65).
  VK_F1 = 112,
};

// Cursor numbers: the stock ones are negative as in the component library;
// positive numbers are the program's own, registered at start-up.
using TCursor = int;
enum : TCursor {
  crDefault = 0,
  crArrow = -2,
  crIBeam = -4,
  crHourGlass = -11,
  crHandPoint = -21,
};

}  // namespace plat
