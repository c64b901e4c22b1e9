#pragma once
// The system's "open" action: what ShellRun does for a desktop backend.
//
// On Windows it is ShellExecute: the file goes over as the file, a
// parameter as one quoted argument (WindowsArgument.h), and a program starts
// in the given working folder, or the menu's own when none is given.
//
// On POSIX a program on the disc is started directly; anything else (a
// document, a folder, a web or mail address) is handed to xdg-open, which
// picks the program the desktop has for it. A program is an executable ELF
// file or an executable script starting with "#!"; the execute bit alone
// is not enough, as many disc and stick file systems set it on every file,
// and a Windows ".exe" goes to xdg-open like a document. No shell ever sees
// the names: programs are started with an argument vector, so a file name
// or parameter holding ';', '$' or quotes is passed as it is. The caller
// never waits: the started program is detached (double fork), so it
// outlives the menu and leaves no zombie behind.
//
// Failures are the system's business, as with ShellRun: a file that does
// not exist, a program that will not start or a missing xdg-open end
// silently.

#include <string>

namespace plat {

// verb: "" or "open" (in any letter case); other verbs do nothing, as this
// system knows no "print" or "edit" actions.
// file: a path (with '/' or '\', in any letter case: the file on disc is
// found as FileExists finds it) or an address with a scheme ("http:",
// "mailto:", "file:" ...).
// params: for a program, one further argument when not empty; ignored for
// anything xdg-open opens.
// directory: the working directory of a started program ('\' or '/'); when
// empty or not there, the program's own folder on POSIX and the menu's
// current folder on Windows.
void SystemOpen(const std::string& verb, const std::string& file, const std::string& params,
                const std::string& directory);

// True when the text starts with a URL scheme ("http:", "mailto:"): at
// least two characters, a letter first, then letters, digits, '+', '-' or
// '.', then a colon. One letter and a colon is a drive letter.
bool HasUrlScheme(const std::string& text);

}  // namespace plat
