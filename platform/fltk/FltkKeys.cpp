// Key numbers, event states and cursors: FLTK's values to the Windows-style
// ones handlers are written against.

#include <FL/Enumerations.H>

#include "platform/fltk/FltkInternal.h"

namespace plat::fltk {
namespace {

enum : int {
  VK_INSERT = 45,
  VK_NUMPAD0 = 96,
  VK_MULTIPLY = 106,
  VK_ADD = 107,
  VK_SUBTRACT = 109,
  VK_DECIMAL = 110,
  VK_DIVIDE = 111,
  VK_APPS = 93,
  VK_PAUSE = 19,
  VK_CAPITAL = 20,
  VK_SNAPSHOT = 44,
  VK_NUMLOCK = 144,
  VK_SCROLL = 145,
};

// US layout punctuation, as Windows numbers the OEM keys.
int OemKeyOf(int ch) {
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

int KeypadKeyOf(int ch) {
  if (ch >= '0' && ch <= '9') return VK_NUMPAD0 + (ch - '0');
  switch (ch) {
    case '*':
      return VK_MULTIPLY;
    case '+':
      return VK_ADD;
    case '-':
      return VK_SUBTRACT;
    case '.':
    case ',':
      return VK_DECIMAL;
    case '/':
      return VK_DIVIDE;
    case '\r':
      return VK_RETURN;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyOf(int key) {
  if (key >= 'a' && key <= 'z') return key - 'a' + 'A';
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return key;
  if (key == ' ') return VK_SPACE;
  if (key > FL_F && key <= FL_F + 24) return VK_F1 + (key - FL_F - 1);
  if (key >= FL_KP && key <= FL_KP_Last) return KeypadKeyOf(key - FL_KP);
  if (key < 128) return OemKeyOf(key);
  switch (key) {
    case FL_BackSpace:
      return VK_BACK;
    case FL_Tab:
      return VK_TAB;
    case FL_Enter:
      return VK_RETURN;
    case FL_Escape:
      return VK_ESCAPE;
    case FL_Page_Up:
      return VK_PRIOR;
    case FL_Page_Down:
      return VK_NEXT;
    case FL_End:
      return VK_END;
    case FL_Home:
      return VK_HOME;
    case FL_Left:
      return VK_LEFT;
    case FL_Up:
      return VK_UP;
    case FL_Right:
      return VK_RIGHT;
    case FL_Down:
      return VK_DOWN;
    case FL_Insert:
      return VK_INSERT;
    case FL_Delete:
      return VK_DELETE;
    case FL_Shift_L:
    case FL_Shift_R:
      return VK_SHIFT;
    case FL_Control_L:
    case FL_Control_R:
      return VK_CONTROL;
    case FL_Alt_L:
    case FL_Alt_R:
      return VK_MENU;
    case FL_Menu:
      return VK_APPS;
    case FL_Pause:
      return VK_PAUSE;
    case FL_Caps_Lock:
      return VK_CAPITAL;
    case FL_Print:
      return VK_SNAPSHOT;
    case FL_Num_Lock:
      return VK_NUMLOCK;
    case FL_Scroll_Lock:
      return VK_SCROLL;
    default:
      return 0;
  }
}

TShiftState ShiftStateOf(int state) {
  TShiftState shift = 0;
  if (state & FL_SHIFT) shift |= ssShift;
  if (state & FL_CTRL) shift |= ssCtrl;
  if (state & FL_ALT) shift |= ssAlt;
  if (state & FL_BUTTON1) shift |= ssLeft;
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
    case 2:
      return FL_CURSOR_INSERT;
    case crHandPoint:
    case 1:
      return FL_CURSOR_HAND;
    case crHourGlass:
      return FL_CURSOR_WAIT;
    case 3:
      return FL_CURSOR_NS;
    case 4:
      return FL_CURSOR_N;
    case 5:
      return FL_CURSOR_S;
    default:
      return FL_CURSOR_DEFAULT;
  }
}

}  // namespace plat::fltk
