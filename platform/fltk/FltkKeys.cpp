// Key numbers, event states and cursors: FLTK's values to the Windows-style
// ones handlers are written against.

#include <FL/Enumerations.H>

#include "platform/fltk/FltkInternal.h"

namespace plat::fltk {
namespace {

// US layout punctuation, as Windows numbers the OEM keys.
int OemKeyOf(int ch) {
  // Only the unshifted characters are listed, since an FLTK key number names the key and not the
  // typed character. A result of 0 makes FormWindow skip the key call, though the typed character
  // still reaches HandleKeyPress.
  switch (ch) {
    case ';':
      return 186;
    case '=':
      return 187;
    case ',':
      return 188;
    case '-':
      return 189;
    case '.':
      return 190;
    case '/':
      return 191;
    case '`':
      return 192;
    case '[':
      return 219;
    case '\\':
      return 220;
    case ']':
      return 221;
    case '\'':
      return 222;
    default:
      return 0;
  }
}

// Takes the offset from FL_KP, which FLTK lays out as the ASCII character of the key: FL_KP + '7'
// arrives as '7' and gives Numpad0 + 7.
int KeypadKeyOf(int ch) {
  if (ch >= '0' && ch <= '9') return Key::Numpad0 + (ch - '0');
  switch (ch) {
    case '*':
      return Key::Multiply;
    case '+':
      return Key::Add;
    case '-':
      return Key::Subtract;
    case '.':
    case ',':
      return Key::Decimal;
    case '/':
      return Key::Divide;
    // FL_KP_Enter is FL_KP plus 13, so keypad Enter shares its code with the main Return key.
    case '\r':
      return Key::Return;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyOf(int key) {
  // Letter codes are the capitals whatever the Shift state: 'a' (97) becomes 65.
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
  if (key == ' ') return Key::Space;
  // FL_F itself is excluded because F1 is FL_F + 1, which maps to Key::F1 + 0; F24 maps to Key::F1
  // + 23. The sum needs the Key::F codes to be consecutive.
  if (key > FL_F && key <= FL_F + 24) return Key::F1 + (key - FL_F - 1);
  if (key >= FL_KP && key <= FL_KP_Last) return KeypadKeyOf(key - FL_KP);
  // Letters, digits and space have returned by now, so what is left below 128 is punctuation or
  // unknown. FLTK's named keys are numbered far above 128 and go on to the switch.
  if (key < 128) return OemKeyOf(key);
  switch (key) {
    case FL_BackSpace:
      return Key::Back;
    case FL_Tab:
      return Key::Tab;
    case FL_Enter:
      return Key::Return;
    case FL_Escape:
      return Key::Escape;
    case FL_Page_Up:
      return Key::Prior;
    case FL_Page_Down:
      return Key::Next;
    case FL_End:
      return Key::End;
    case FL_Home:
      return Key::Home;
    case FL_Left:
      return Key::Left;
    case FL_Up:
      return Key::Up;
    case FL_Right:
      return Key::Right;
    case FL_Down:
      return Key::Down;
    case FL_Insert:
      return Key::Insert;
    case FL_Delete:
      return Key::Delete;
    // Left and right keys share one code, so handlers cannot tell them apart.
    case FL_Shift_L:
    case FL_Shift_R:
      return Key::Shift;
    case FL_Control_L:
    case FL_Control_R:
      return Key::Control;
    case FL_Alt_L:
    case FL_Alt_R:
      return Key::Menu;
    case FL_Menu:
      return Key::Apps;
    case FL_Pause:
      return Key::Pause;
    case FL_Caps_Lock:
      return Key::Capital;
    case FL_Print:
      return Key::Snapshot;
    case FL_Num_Lock:
      return Key::NumLock;
    case FL_Scroll_Lock:
      return Key::Scroll;
    default:
      return 0;
  }
}

// Bits without a counterpart, such as Caps Lock and Num Lock, are dropped.
TShiftState ShiftStateOf(int state) {
  TShiftState shift = 0;
  if (state & FL_SHIFT) shift |= ssShift;
  if (state & FL_CTRL) shift |= ssCtrl;
  if (state & FL_ALT) shift |= ssAlt;
  if (state & FL_BUTTON1) shift |= ssLeft;
  // FLTK numbers the middle button 2 and the right one 3.
  if (state & FL_BUTTON2) shift |= ssMiddle;
  if (state & FL_BUTTON3) shift |= ssRight;
  return shift;
}

TShiftState ModifierOfKey(int key) {
  switch (key) {
    case FL_Shift_L:
    case FL_Shift_R:
      return ssShift;
    case FL_Control_L:
    case FL_Control_R:
      return ssCtrl;
    case FL_Alt_L:
    case FL_Alt_R:
      return ssAlt;
    default:
      // With 0, both the OR in KeyDown and the AND-NOT on key release leave the shift state as it
      // was.
      return 0;
  }
}

// The program's own cursors (numbered 1 to 5 when it registers them) have
// stock counterparts close enough on X: hand, I-beam, and the vertical
// resize arrows for its up-down, up and down scroll cursors.
int FltkCursorOf(TCursor cursor) {
  switch (cursor) {
    case crArrow:
      return FL_CURSOR_ARROW;
    case crIBeam:
    case crTextBeam:
      return FL_CURSOR_INSERT;
    case crHandPoint:
    case crLinkHand:
      return FL_CURSOR_HAND;
    case crHourGlass:
      return FL_CURSOR_WAIT;
    case crUpDown:
      return FL_CURSOR_NS;
    case crScrollUp:
      return FL_CURSOR_N;
    case crScrollDown:
      return FL_CURSOR_S;
    // Also taken by crDefault, the cursor a FormWindow starts with.
    default:
      return FL_CURSOR_DEFAULT;
  }
}

}  // namespace plat::fltk
