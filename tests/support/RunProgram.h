#pragma once
// Running this build's command-line programs from tests and reading what
// they print.

#include <string>

namespace testing_support {

// Runs command through the shell and returns its standard output; status is
// what pclose reports, or -1 when the command could not be started.
std::string RunCapturing(const std::string& command, int& status);

// tolvane-render of this build.
std::string RenderProgram();

// Runs tolvane-render; arguments are shell words, quoted by the caller.
std::string RunRender(const std::string& arguments, int& status);

}  // namespace testing_support
