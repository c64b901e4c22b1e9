// A one-shot program asks for its heap on large pages (growing in large
// steps) by starting itself once more with the C library's settings added
// to GLIBC_TUNABLES: once only, keeping whatever the caller had set there,
// and not at all when the caller already chose whether the heap is on
// large pages or the system offers none.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/HeapPages.h"
#include "tests/support/RunProgram.h"

using testing_support::RunCapturing;
using testing_support::ShellWord;

namespace {

TEST(HeapPagesTest, TheProgramStartsOnceMoreWithTheHeapSettingAdded) {
  if (!plat::LargeHeapPagesAvailable())
    GTEST_SKIP() << "no large pages for the C library's heap here (system, sanitizer or kernel)";
  const std::string probe = std::string(TOLVANE_BINARY_DIR) + "/tests/heap_pages_probe";
  const struct {
    const char* what;
    const char* given;  // GLIBC_TUNABLES set by the caller, or none
    const char* printed;
  } cases[] = {
      {"nothing set: added",
       nullptr,
       "start (unset)\n"
       "start glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432\n"
       "run glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432\n"},
      {"the caller's settings stay, ours after them",
       "glibc.malloc.check=0",
       "start glibc.malloc.check=0\n"
       "start glibc.malloc.check=0:glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432\n"
       "run glibc.malloc.check=0:glibc.malloc.hugetlb=1:glibc.malloc.top_pad=33554432\n"},
      {"the caller's growth step stays",
       "glibc.malloc.top_pad=0",
       "start glibc.malloc.top_pad=0\n"
       "start glibc.malloc.top_pad=0:glibc.malloc.hugetlb=1\n"
       "run glibc.malloc.top_pad=0:glibc.malloc.hugetlb=1\n"},
      {"the caller chose: no new start",
       "glibc.malloc.hugetlb=0",
       "start glibc.malloc.hugetlb=0\n"
       "run glibc.malloc.hugetlb=0\n"},
  };
  for (const auto& c : cases) {
    std::string command = c.given ? "env GLIBC_TUNABLES=" + ShellWord(c.given) + " "
                                  : std::string("env -u GLIBC_TUNABLES ");
    command += ShellWord(probe);
    int status = -1;
    EXPECT_EQ(RunCapturing(command, status), c.printed) << c.what;
    EXPECT_EQ(status, 0) << c.what;
  }
}

}  // namespace
