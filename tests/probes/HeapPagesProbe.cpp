// Started by HeapPagesTest with a number of MiB: puts that much of the heap
// on large pages, then says for three blocks whether they lie in memory
// marked for large pages ("large" or "small" each): the last of many small
// blocks, the middle of a 1 MiB block, and a block after 16 MiB more.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/HeapPages.h"

namespace {

// Whether the mapping holding `p` is marked for large pages ("hg" among its
// flags in /proc/self/smaps).
bool MarkedLarge(const void* p) {
  const auto at = reinterpret_cast<uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      inside = at >= from && at < to;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return (line + " ").find(" hg ") != std::string::npos;
    }
  }
  return false;
}

const char* Kind(const void* p) { return MarkedLarge(p) ? "large" : "small"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  plat::PutHeapOnLargePages(static_cast<size_t>(std::atoi(argv[1])) << 20);
  // Blocks freed before may be handed out again first: the last of many
  // small blocks is a new one.
  std::vector<void*> small(4096);
  for (void*& block : small) block = std::malloc(64);
  auto* picture = static_cast<char*>(std::malloc(size_t{1} << 20));
  std::vector<void*> more(256);
  for (void*& block : more) block = std::malloc(64 * 1024);
  void* later = std::malloc(64);
  std::printf("%s %s %s\n", Kind(small.back()), Kind(picture + (size_t{1} << 19)), Kind(later));
  std::free(later);
  for (void* block : more) std::free(block);
  std::free(picture);
  for (void* block : small) std::free(block);
  return 0;
}
