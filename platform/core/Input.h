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
  Key::Back = 8,
  Key::Tab = 9,
  Key::Return = 13,
  Key::Shift = 16,
  Key::Control = 17,
  Key::Menu = 18,  // Alt
  Key::Escape = 27,
  Key::Space = 32,
  Key::Prior = 33,  // Page Up
  Key::Next = 34,   // Page Down
  Key::End = 35,
  Key::Home = 36,
  Key::Left = 37,
  Key::Up = 38,
  Key::Right = 39,
  Key::Down = 40,
  Key::Delete = 46,
  // Letters and digits are their upper-case ASCII codes ('A' = 65).
  Key::F1 = 112,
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
