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

// Virtual key codes (the Windows numbers). Letters and digits are their
// upper-case ASCII codes ('A' = 65). Scoped so the names live beside the
// VK_ macros of <windows.h>.
struct Key {
  enum : int {
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,  // Alt
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33,  // Page Up
    Next = 34,   // Page Down
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Snapshot = 44,
    Insert = 45,
    Delete = 46,
    Apps = 93,
    Numpad0 = 96,
    Multiply = 106,
    Add = 107,
    Subtract = 109,
    Decimal = 110,
    Divide = 111,
    F1 = 112,
    NumLock = 144,
    Scroll = 145,
  };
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
  // The program's own, drawn by each backend.
  crLinkHand = 1,
  crTextBeam = 2,
  crUpDown = 3,  // middle-button scrolling, at rest
  crScrollUp = 4,
  crScrollDown = 5,
};

}  // namespace plat
