// The block pool: room of many sizes that never overlaps, across slab ends,
// freed room serving the next block of its size, and blocks that go back
// on another thread.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "document/BlockPool.h"

namespace {

struct Held {
  unsigned char* at;
  size_t size;
  unsigned char mark;
};

TEST(BlockPoolTest, RoomOfManySizesNeverOverlapsAndKeepsItsBytes) {
  std::mt19937 rnd(3);
  std::vector<Held> held;
  // Odd sizes too, so that slabs end in remainders that smaller sizes take.
  const size_t sizes[] = {8, 24, 72, 120, 144, 152, 160, 256, 300};
  for (int i = 0; i < 6000; ++i) {
    if (!held.empty() && rnd() % 4 == 0) {
      size_t k = rnd() % held.size();
      block_pool::Free(held[k].at, held[k].size);
      held[k] = held.back();
      held.pop_back();
      continue;
    }
    size_t size = sizes[rnd() % std::size(sizes)];
    auto* at = static_cast<unsigned char*>(block_pool::Allocate(size));
    auto mark = static_cast<unsigned char>(i);
    std::memset(at, mark, size);
    held.push_back({at, size, mark});
  }
  std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.at < b.at; });
  for (size_t k = 0; k < held.size(); ++k) {
    if (k + 1 < held.size()) {
      EXPECT_LE(held[k].at + held[k].size, held[k + 1].at);
    }
    for (size_t b = 0; b < held[k].size; ++b) ASSERT_EQ(held[k].at[b], held[k].mark);
  }
  for (const Held& h : held) block_pool::Free(h.at, h.size);
}

#if !defined(__SANITIZE_ADDRESS__)
TEST(BlockPoolTest, FreedRoomServesTheNextBlockOfItsSize) {
  void* first = block_pool::Allocate(152);
  block_pool::Free(first, 152);
  void* other = block_pool::Allocate(72);
  EXPECT_NE(other, first);
  EXPECT_EQ(block_pool::Allocate(150), first) << "sizes round to 8 bytes";
  block_pool::Free(first, 152);
  block_pool::Free(other, 72);
}
#endif

TEST(BlockPoolTest, BlocksMayGoBackOnAnotherThread) {
  std::vector<void*> made;
  for (int i = 0; i < 1000; ++i) made.push_back(block_pool::Allocate(144));
  std::thread other([&] {
    for (void* block : made) block_pool::Free(block, 144);
    // That thread's blocks are good for its own next ones.
    void* again = block_pool::Allocate(144);
    std::memset(again, 1, 144);
    block_pool::Free(again, 144);
  });
  other.join();
  void* mine = block_pool::Allocate(144);
  std::memset(mine, 2, 144);
  block_pool::Free(mine, 144);
}

}  // namespace
