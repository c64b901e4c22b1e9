#include "platform/core/HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/core/LargePages.h"

namespace plat {
#if defined(__linux__) && defined(__GLIBC__)
namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";

constexpr int kHeapBlockLimit = 4 << 20;
// What the C library's growth setting can hold, less room for the rest.
constexpr size_t kMostLargeHeap = size_t{1} << 30;
// Room left between the untouched block and the large page, and the size of
// the blocks that make the heap grow: below the library's own 128 KiB
// mapping threshold, so they come from the heap whatever it is set to.
constexpr uintptr_t kGrowthSlack = 4096;
constexpr size_t kGrowthBlock = 96 * 1024;
constexpr int kGrowthBlocks = 8;

}  // namespace

bool LargeHeapPagesAvailable() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return false;  // the sanitizer keeps the heap, not the C library
#else
  // The kernel hands out large pages to memory that asks for them
  // ("madvise") or to all of it ("always"); "never" makes asking
  // pointless.
  std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  if (!std::getline(setting, line)) return false;
  return line.find("[always]") != std::string::npos || line.find("[madvise]") != std::string::npos;
#endif
}

void PutHeapOnLargePages(size_t bytes) {
  // Whoever set the C library's heap settings in the environment chose for
  // themselves (valgrind users, for one, ask for no large pages).
  const char* tunables = std::getenv(kTunables);
  if (tunables && std::strstr(tunables, "glibc.malloc.")) return;
  if (bytes == 0 || bytes > kMostLargeHeap || !LargeHeapPagesAvailable()) return;
  const auto here = reinterpret_cast<uintptr_t>(::sbrk(0));
  const uintptr_t start = RoundUpToLargePages(here);
  const uintptr_t end = start + RoundUpToLargePages(bytes);
  // Blocks up to 4 MiB (a picture, its mask) come from the heap too, and
  // the heap keeps the stretch up to `end` when its top is freed.
  ::mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
  // The C library grows the heap by the pad less the free room its top
  // block already holds below `here`, so the pad counts that room too (at
  // most the heap so far); without it the heap could stop short of `end`
  // when `here` lies just below a large page's start.
  const size_t heapSoFar = ::mallinfo2().arena;
  ::mallopt(M_TOP_PAD, static_cast<int>(end - here + kGrowthSlack + heapSoFar));
  // The small pages up to the first large one are taken by one block that
  // is never written: the blocks that follow start near the large pages.
  static void* below = nullptr;
  if (!below && start - here > kGrowthSlack) below = std::malloc(start - here - kGrowthSlack);
  // The heap grows past the stretch now, so the request for it can be
  // made; the blocks go back at once.
  void* blocks[kGrowthBlocks] = {};
  for (void*& block : blocks)
    if (reinterpret_cast<uintptr_t>(::sbrk(0)) < end) block = std::malloc(kGrowthBlock);
  for (void* block : blocks) std::free(block);
  if (reinterpret_cast<uintptr_t>(::sbrk(0)) >= end)
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
#else
bool LargeHeapPagesAvailable() { return false; }
void PutHeapOnLargePages(size_t) {}
#endif

}  // namespace plat
