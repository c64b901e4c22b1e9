#pragma once
// BlockPool: where the blocks of a document live. A large page has tens of
// thousands of blocks of a handful of sizes (a preformatted page one per
// line); from the general heap each would cost a header and rounding to 16
// bytes. The pool hands out room of the exact size (rounded to 8) from
// 64 KiB slabs, one free list per size, per thread. Slabs are kept for the
// blocks of the next page, not given back. Builds with the address
// sanitizer take blocks from the heap, so that it still sees every block.

#include <cstddef>

namespace block_pool {

void* Allocate(size_t bytes);
void Free(void* block, size_t bytes) noexcept;

}  // namespace block_pool
