#pragma once
// Running this build's command-line programs from tests and reading what
// they print.

#include <string>

namespace testing_support {

// Runs command through the shell and returns its standard output; status is
// what pclose reports, or -1 when the command could not be started.
std::string RunCapturing(const std::string& command, int& status);

// tolvane-render of the build the test belongs to (TOLVANE_BINARY_DIR is
// defined for each test program).
inline std::string RenderProgram() {
  return std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render";
}

// Runs tolvane-render; arguments are shell words, quoted by the caller.
inline std::string RunRender(const std::string& arguments, int& status) {
  return RunCapturing("'" + RenderProgram() + "' " + arguments, status);
}

}  // namespace testing_support
