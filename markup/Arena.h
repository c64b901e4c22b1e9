#pragma once
// Arena: room handed out in order from large chunks and given back all at
// once. A finished text block moves its characters, font runs and source
// map here, since they no longer change in size: a heap block of its own
// costs each of them a header and rounding, some 16 bytes, on tens of
// thousands of blocks. Whatever holds room of an arena must let go of it
// before the arena is cleared.

#include <cstddef>
#include <memory>
#include <vector>

class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // bytes of room aligned to align (a power of two, at most 16).
  void* Take(size_t bytes, size_t align);
  // Gives every chunk back.
  void Clear();

 private:
  static constexpr size_t kChunk = 64 * 1024;

  std::vector<std::unique_ptr<unsigned char[]>> chunks_;
  unsigned char* next_ = nullptr;
  size_t left_ = 0;
};
