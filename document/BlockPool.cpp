#include "document/BlockPool.h"

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace block_pool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 8;
constexpr size_t kLargest = 256;  // larger blocks (tables) come from the heap
constexpr size_t kSlab = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  FreeBlock* free[kLargest / kGrain] = {};
  unsigned char* next = nullptr;
  size_t left = 0;
  // Never given back: a block may outlive its thread's pool by living on
  // in another thread's free list.
  std::vector<unsigned char*> slabs;
};

Pools& ThisThread() {
  static thread_local Pools* pools = new Pools;
  return *pools;
}

size_t ClassOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(size_t bytes) {
  if (!kPooled || bytes == 0 || bytes > kLargest) return ::operator new(bytes);
  Pools& pools = ThisThread();
  const size_t c = ClassOf(bytes);
  if (FreeBlock* block = pools.free[c]) {
    pools.free[c] = block->next;
    return block;
  }
  const size_t size = (c + 1) * kGrain;
  if (pools.left < size) {
    // What is left of the old slab goes to the free lists of smaller sizes.
    while (pools.left >= kGrain) {
      const size_t piece = pools.left < kLargest ? pools.left / kGrain * kGrain : kLargest;
      Free(pools.next, piece);
      pools.next += piece;
      pools.left -= piece;
    }
    pools.slabs.reserve(pools.slabs.size() + 1);
    pools.next = static_cast<unsigned char*>(::operator new(kSlab));
    pools.slabs.push_back(pools.next);
    pools.left = kSlab;
  }
  void* block = pools.next;
  pools.next += size;
  pools.left -= size;
  return block;
}

void Free(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kPooled || bytes == 0 || bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  Pools& pools = ThisThread();
  auto* freed = static_cast<FreeBlock*>(block);
  const size_t c = ClassOf(bytes);
  freed->next = pools.free[c];
  pools.free[c] = freed;
}

}  // namespace block_pool
