#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include "platform/core/LargePages.h"
#include "platform/core/PixelAllocator.h"

namespace plat {
namespace {

constexpr size_t kPage = 4096;

}  // namespace

void* AllocateLargePixels(size_t bytes) {
  // aligned_alloc wants a size that is a multiple of the alignment.
  const size_t rounded = RoundUpToLargePages(bytes);
  if (rounded < bytes) throw std::bad_alloc();
  // It starts on a large page so the first of its whole large pages can be
  // one.
  void* block = std::aligned_alloc(kLargePageBytes, rounded);
  if (!block) throw std::bad_alloc();
#ifdef __linux__
  // Both are hints: a kernel without them leaves the pages to fault in as
  // they are touched, as any other memory does. Under a virtual machine
  // every small page also costs a fault on the host when it is first
  // written, so a tail that fills at least half a large page gets a whole
  // one too: a 1.5 MiB picture is one fault instead of 384, for at most
  // 1 MiB more resident memory. A smaller tail stays on small pages, and
  // only the pages the buffer uses are made present.
  const size_t whole = bytes / kLargePageBytes * kLargePageBytes;
  const size_t large = bytes - whole >= kLargePageBytes / 2 ? rounded : whole;
  if (large) ::madvise(block, large, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  const size_t used = (bytes + kPage - 1) / kPage * kPage;
  ::madvise(block, used, MADV_POPULATE_WRITE);
#endif
#endif
  return block;
}

void FreeLargePixels(void* block, size_t) { std::free(block); }

}  // namespace plat
