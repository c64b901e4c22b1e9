#include "platform/core/HeapPages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace plat {
#if defined(__linux__) && defined(__GLIBC__)
namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugeHeap = "glibc.malloc.hugetlb";
// The heap then grows 32 MiB at a time. That is address space only (pages
// come as they are touched), but it lets the new stretch start on whole
// large pages instead of growing in steps of 128 KiB whose first touches
// land on small ones.
constexpr const char* kTopPad = "glibc.malloc.top_pad";
constexpr const char* kTopPadBytes = "33554432";

}  // namespace

bool LargeHeapPagesAvailable() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;  // the sanitizer keeps the heap, not the C library
#else
  // The kernel hands out large pages to memory that asks for them
  // ("madvise") or to all of it ("always"); "never" makes a new start
  // pointless.
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  if (!std::getline(setting, line)) return false;
  return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
#endif
}

void RestartWithLargeHeapPages(char** argv) {
  if (!argv || !argv[0]) return;
  const char* found = std::getenv(kTunables);
  // Set already, by the first start or by whoever ran the program.
  if (found && std::strstr(found, kHugeHeap)) return;
  if (!LargeHeapPagesAvailable()) return;
  const bool wasSet = found != nullptr;
  const std::string given = wasSet ? found : "";
  std::string tunables = given.empty() ? std::string() : given + ":";
  tunables.append(kHugeHeap).append("=1");
  // A growth step the caller chose stays theirs.
  if (given.find(kTopPad) == std::string::npos)
    tunables.append(":").append(kTopPad).append("=").append(kTopPadBytes);
  if (::setenv(kTunables, tunables.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // Not started again: go on as this start, with the environment as it was.
  if (wasSet) ::setenv(kTunables, given.c_str(), 1);
  else ::unsetenv(kTunables);
}
#else
bool LargeHeapPagesAvailable() { return false; }
void RestartWithLargeHeapPages(char**) {}
#endif

}  // namespace plat
