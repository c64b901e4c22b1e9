#include "tests/support/RunProgram.h"

#include <cstdio>

#include "platform/core/WindowsArgument.h"

namespace testing_support {

std::string RunCapturing(const std::string& command, int& status) {
#ifdef _WIN32
  // cmd /c drops the first and the last quote of a line that holds more
  // than two: one more pair around the whole keeps the command's own.
  std::string line = "\"";
  line.append(command).append("\"");
  FILE* pipe = _popen(line.c_str(), "rb");
#else
  FILE* pipe = popen(command.c_str(), "r");
#endif
  std::string out;
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
#ifdef _WIN32
  status = _pclose(pipe);
#else
  status = pclose(pipe);
#endif
  return out;
}

#ifdef _WIN32
std::string ShellWord(const std::string& word) {
  // Always quoted, so that cmd's own characters (& | < > ^) stay text.
  std::string quoted = plat::QuoteWindowsArgument(word);
  return quoted.front() == '"' ? quoted : "\"" + quoted + "\"";
}

std::string DiscardErrors() { return " 2>NUL"; }
std::string NullFile() { return "NUL"; }
std::string RenderProgram() { return std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render.exe"; }
#else
std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) {
    if (c == '\'')
      quoted.append("'\\''");
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string DiscardErrors() { return " 2>/dev/null"; }
std::string NullFile() { return "/dev/null"; }
std::string RenderProgram() { return std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render"; }
#endif

std::string RunRender(const std::string& arguments, int& status) {
  // Built by appends: GCC 12 at -O3 mistakes "literal" + string for an
  // overlapping copy.
  std::string command = ShellWord(RenderProgram());
  command.append(" ").append(arguments);
  return RunCapturing(command, status);
}

}  // namespace testing_support
