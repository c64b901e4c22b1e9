#pragma once
// One argument as a Windows program's start-up code (and
// CommandLineToArgvW) splits its command line: the quoted text is read back
// as exactly the given string, whatever blanks, quotes and backslashes it
// holds. Used wherever the menu hands text to a program on Windows, so that
// text from a page can never become a second argument or an option.

#include <string>

namespace plat {

// The argument as it must stand in a command line. Text without blanks,
// tabs or quotes stays as it is; anything else is put in quotes with the
// backslashes before a quote (and before the closing quote) doubled.
std::string QuoteWindowsArgument(const std::string& argument);

}  // namespace plat
