// A one-shot program puts the start of its heap on large pages as it runs:
// as much as it asks for, and nothing when the caller set the C library's
// heap settings in the environment.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/HeapPages.h"
#include "tests/support/RunProgram.h"

using testing_support::RunCapturing;
using testing_support::ShellWord;

namespace {

// Each case: the environment, the MiB asked for, and for the probe's three
// blocks (a small one, the middle of 1 MiB, one after 16 MiB more) whether
// they lie on memory marked for large pages.
TEST(HeapPagesTest, TheHeapStartsOnAsManyLargePagesAsAskedFor) {
  if (!plat::LargeHeapPagesAvailable())
    GTEST_SKIP() << "no large pages for the C library's heap here (system, sanitizer or kernel)";
  const std::string probe = ShellWord(std::string(TOLVANE_BINARY_DIR) + "/tests/heap_pages_probe");
  const struct {
    const char* environment;
    int mebibytes;
    const char* printed;
  } cases[] = {
      {"env -u GLIBC_TUNABLES", 2, "large large small\n"},
      {"env -u GLIBC_TUNABLES", 32, "large large large\n"},
      {"env -u GLIBC_TUNABLES", 0, "small small small\n"},
      {"env GLIBC_TUNABLES=glibc.malloc.hugetlb=0", 32, "small small small\n"},
      {"env GLIBC_TUNABLES=glibc.malloc.top_pad=0", 32, "small small small\n"},
  };
  for (const auto& c : cases) {
    const std::string command =
        std::string(c.environment) + " " + probe + " " + std::to_string(c.mebibytes);
    int status = -1;
    EXPECT_EQ(RunCapturing(command, status), c.printed) << command;
    EXPECT_EQ(status, 0) << command;
  }
}

// Where the heap starts moves from run to run (address randomisation); a
// start just below a large page's boundary once left the heap short of the
// stretch asked for, and nothing was marked. Many runs meet such starts.
TEST(HeapPagesTest, EveryHeapStartGetsItsLargePages) {
  if (!plat::LargeHeapPagesAvailable())
    GTEST_SKIP() << "no large pages for the C library's heap here (system, sanitizer or kernel)";
  const std::string command = "env -u GLIBC_TUNABLES " +
                              ShellWord(std::string(TOLVANE_BINARY_DIR) + "/tests/heap_pages_probe") +
                              " 2";
  int marked = 0;
  constexpr int kRuns = 150;
  for (int run = 0; run < kRuns; ++run) {
    int status = -1;
    marked += RunCapturing(command, status) == "large large small\n" ? 1 : 0;
  }
  EXPECT_EQ(marked, kRuns);
}

}  // namespace
