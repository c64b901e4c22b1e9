#pragma once
// What the units of the Win32 backend share.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/BackendCalls.h"
#include "platform/core/Input.h"
#include "platform/core/WindowSystem.h"

namespace plat::win32 {

// A top-level window showing a form.
std::unique_ptr<FormHost> CreateWin32FormHost(TForm& form);
// The window style of a form's window, for its frame size.
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFormExStyle = WS_EX_APPWINDOW;

// A window calls this after each completed paint; the first one may end
// the process (see Win32Toolkit.h).
void WindowPainted();

// The form window that is active, or else any shown one: the owner of
// message boxes. Null when there is none.
HWND OwnerWindow();
void FormWindowShown(HWND window, bool shown);

// The shift state of the keys held now (and, with the mouse flags of a
// mouse message, its buttons).
TShiftState KeyShiftState();
TShiftState MouseShiftState(WPARAM mouseFlags);

// The system cursor for one of ours.
HCURSOR CursorOf(TCursor cursor);

// ShellExecute with the show command: the file as the file, a parameter as
// one quoted argument, no command line built from either.
void ShellOpen(const std::string& verb, const std::string& file, const std::string& params,
               const std::string& directory, int showCommand);

// The clipboard: text as CF_UNICODETEXT and, converted to the ANSI code
// page, CF_TEXT; line ends as Windows programs expect them (CR LF).
void SetClipboardText(const std::u16string& text);
std::u16string ClipboardText();

// The window that owns the clipboard and receives timers and posted calls.
HWND MessageWindow();

}  // namespace plat::win32
