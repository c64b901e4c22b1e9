#include "tests/support/RunProgram.h"

#include <cstdio>

namespace testing_support {

std::string RunCapturing(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

std::string RenderProgram() { return std::string(TOLVANE_BINARY_DIR) + "/apps/tolvane-render"; }

std::string RunRender(const std::string& arguments, int& status) {
  // Built by appends: GCC 12 at -O3 mistakes "literal" + string for an
  // overlapping copy.
  std::string command = "'";
  command.append(RenderProgram()).append("' ").append(arguments);
  return RunCapturing(command, status);
}

}  // namespace testing_support
