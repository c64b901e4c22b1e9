#pragma once
// CountWord: the 4-byte count of the compact containers (CompactText,
// InlineVector): how many there are, and where they live: inside the
// container, on the heap, or in an arena's room (kept as the heap is, but
// never freed by the container).

#include <cstddef>
#include <cstdint>

class CountWord {
 public:
  // The most a count can be.
  static constexpr uint32_t kMost = 0x3FFFFFFFu;

  size_t Size() const { return word_ & kMost; }
  bool OnHeap() const { return (word_ & kOnHeap) != 0; }
  bool InArena() const { return (word_ & kInArena) != 0; }
  // A new count; where stays as it was.
  void SetSize(size_t n) { word_ = static_cast<uint32_t>(n) | (word_ & ~kMost); }
  void Inside(size_t n) { word_ = static_cast<uint32_t>(n); }
  void OnHeapWith(size_t n) { word_ = static_cast<uint32_t>(n) | kOnHeap; }
  void InArenaWith(size_t n) { word_ = static_cast<uint32_t>(n) | kOnHeap | kInArena; }

 private:
  static constexpr uint32_t kOnHeap = 0x80000000u;
  static constexpr uint32_t kInArena = 0x40000000u;

  uint32_t word_ = 0;
};
