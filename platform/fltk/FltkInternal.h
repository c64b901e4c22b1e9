#pragma once
// What the units of the FLTK backend share. Deliberately free of FLTK and
// Xlib types: FLTK pulls in Xlib, whose Font, Window, Cursor, None and Bool
// would collide with ordinary names wherever this header is seen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/BackendCalls.h"
#include "platform/core/Input.h"
#include "platform/core/WindowSystem.h"

namespace plat::fltk {

// The virtual key code (Input.h) of an FLTK key number, 0 when the program
// has none for it.
int VirtualKeyOf(int fltkKey);
// The shift state of FLTK's event state bits (modifiers and held buttons).
TShiftState ShiftStateOf(int fltkState);
// The modifier a modifier key itself stands for (ssShift for Shift_L ...),
// 0 for every other key. X reports the state from before the event, so a
// key's own modifier is added on press and dropped on release by hand.
TShiftState ModifierOfKey(int fltkKey);
// The FLTK cursor number for one of ours.
int FltkCursorOf(TCursor cursor);

// A top-level window showing a form.
std::unique_ptr<FormHost> CreateFltkFormHost(TForm& form);

// A modal message box (UTF-8 texts), centred on the menu's window and kept
// on its screen, its text wrapped and shown literally; Yes is the default
// button of a question, and Escape or closing the box answers No.
MsgResult RunMessageBox(const std::string& text, const std::string& caption, TMsgBoxKind kind);

// A window calls this after each completed paint; the first one may end
// the process (see FltkToolkit.h).
void WindowPainted();

// Unicode forms. Ill-formed input (a stray byte, half a surrogate pair)
// becomes U+FFFD, never an error.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// The CLIPBOARD selection of this process (FltkClipboard.cpp); the display
// must be open. Line ends go out as X programs expect them, one line feed
// each.
void SetClipboardText(const std::u16string& text);
// The text as it was set, while this process still owns the clipboard.
std::optional<std::u16string> OwnClipboardText();

}  // namespace plat::fltk
