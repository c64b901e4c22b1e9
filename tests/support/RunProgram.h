#pragma once
// Running this build's command-line programs from tests and reading what
// they print. Commands go through the system's shell (sh, or cmd on
// Windows); ShellWord quotes for whichever it is.

#include <string>

namespace testing_support {

// Runs command through the shell and returns its standard output; status is
// what pclose reports (0 for success), or -1 when the command could not be
// started.
std::string RunCapturing(const std::string& command, int& status);

// One word of a command, quoted for the shell of this system.
std::string ShellWord(const std::string& word);
// What sends a command's error output nowhere (" 2>/dev/null", " 2>NUL").
std::string DiscardErrors();
// A file name that takes any output and keeps none.
std::string NullFile();

// tolvane-render of this build.
std::string RenderProgram();

// Runs tolvane-render; arguments are shell words, quoted by the caller.
std::string RunRender(const std::string& arguments, int& status);

}  // namespace testing_support
