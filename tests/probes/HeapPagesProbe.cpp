// Started by HeapPagesTest: says what GLIBC_TUNABLES holds at each start,
// asks for a heap on large pages, and says what it holds when it goes on.
#include <cstdio>
#include <cstdlib>

#include "platform/core/HeapPages.h"

namespace {

void Say(const char* when) {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  std::printf("%s %s\n", when, tunables ? tunables : "(unset)");
  std::fflush(stdout);
}

}  // namespace

int main(int, char** argv) {
  Say("start");
  plat::RestartWithLargeHeapPages(argv);
  Say("run");
  return 0;
}
