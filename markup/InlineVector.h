#pragma once
// InlineVector: a vector of plain records that keeps its first record inside
// itself. Most blocks of a page hold exactly one line, one font run and one
// stretch of source: with this they need no heap block for any of them,
// where a std::vector would allocate three small ones per block (a 2 MB
// preformatted page has some 40,000 blocks). Only for trivially copyable
// records of at least a pointer's size; the heap part grows by doubling.
// Pointers into it are invalidated as a std::vector's are, and also when the
// list goes from one record back into itself (shrink_to_fit).
//
// The list is the record's room and a 4-byte count, no more: on the heap,
// the room holds the block's address (copied in and out, as the room is
// only as aligned as the record) and the block starts with its capacity.
// A text block holds three of these lists, so every byte counts 40,000
// times on a large page. Once complete, a list can move its heap block into
// an arena (MoveInto): it then only refers to it, and takes a heap block
// again if it grows.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "markup/Arena.h"
#include "markup/CountWord.h"

template <typename T>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "records are copied as bytes");
  static_assert(sizeof(T) >= sizeof(void*), "the record's room holds the heap block's address");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  InlineVector() = default;
  InlineVector(const InlineVector& other) { CopyFrom(other); }
  InlineVector& operator=(const InlineVector& other) {
    if (this != &other) {
      Release();
      CopyFrom(other);
    }
    return *this;
  }
  InlineVector(InlineVector&& other) noexcept { TakeFrom(other); }
  InlineVector& operator=(InlineVector&& other) noexcept {
    if (this != &other) {
      Release();
      TakeFrom(other);
    }
    return *this;
  }
  ~InlineVector() { Release(); }

  size_t size() const { return count_.Size(); }
  bool empty() const { return size() == 0; }
  size_t capacity() const { return OnHeap() ? HeapCapacity() : 1; }
  T* data() { return OnHeap() ? HeapRecords() : Inline(); }
  const T* data() const { return OnHeap() ? HeapRecords() : Inline(); }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size() - 1]; }
  const T& back() const { return data()[size() - 1]; }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }

  void push_back(const T& record) {
    const size_t n = size();
    if (n == capacity()) {
      // The record may live in this list: copied before the move.
      T copy = record;
      Grow(n ? 2 * n : 1);
      data()[n] = copy;
    } else {
      data()[n] = record;
    }
    SetSize(n + 1);
  }
  void pop_back() { SetSize(size() - 1); }
  void clear() { SetSize(0); }
  void reserve(size_t n) {
    if (n > capacity()) Grow(n);
  }
  // Back into the record's own room when one or none is left.
  void shrink_to_fit() {
    if (!OnHeap()) return;
    const size_t n = size();
    if (HeapCapacity() == n) return;
    if (n <= 1) {
      unsigned char* block = Block();
      const bool owned = !InArena();
      if (n == 1) std::memcpy(storage_, block + kHeader, sizeof(T));
      if (owned) ::operator delete(block);
      count_.Inside(n);
      return;
    }
    Resize(n);
  }
  // Moves the records on the heap into room of the arena just large enough
  // (again if the list shrank there), which must outlive the list or its
  // next growth; one record goes back into the list's own room instead.
  void MoveInto(Arena& arena) {
    if (!OnHeap()) return;
    const size_t n = size();
    if (n <= 1 || (InArena() && HeapCapacity() == n)) {
      shrink_to_fit();
      return;
    }
    auto* room = static_cast<unsigned char*>(arena.Take(kHeader + n * sizeof(T), kHeader));
    WriteCapacity(room, n);
    std::memcpy(room + kHeader, HeapRecords(), n * sizeof(T));
    FreeBlock();
    std::memcpy(storage_, &room, sizeof room);
    count_.InArenaWith(n);
  }
  bool InArena() const { return count_.InArena(); }

 private:
  // A heap block: its capacity, then the records, aligned as they need.
  static constexpr size_t kHeader = alignof(T) > sizeof(uint32_t) ? alignof(T) : sizeof(uint32_t);

  bool OnHeap() const { return count_.OnHeap(); }
  void SetSize(size_t n) { count_.SetSize(n); }
  void FreeBlock() {
    if (!InArena()) ::operator delete(Block());
  }
  static void WriteCapacity(unsigned char* block, size_t n) {
    const auto capacity = static_cast<uint32_t>(n);
    std::memcpy(block, &capacity, sizeof capacity);
  }
  T* Inline() { return std::launder(reinterpret_cast<T*>(storage_)); }
  const T* Inline() const { return std::launder(reinterpret_cast<const T*>(storage_)); }
  unsigned char* Block() const {
    unsigned char* block;
    std::memcpy(&block, storage_, sizeof block);
    return block;
  }
  T* HeapRecords() const { return std::launder(reinterpret_cast<T*>(Block() + kHeader)); }
  uint32_t HeapCapacity() const {
    uint32_t capacity;
    std::memcpy(&capacity, Block(), sizeof capacity);
    return capacity;
  }

  void Grow(size_t n) {
    if (n <= 1) return;  // the inline record is room enough
    Resize(n);
  }
  // Moves the records to a heap block of exactly n (>= size(), >= 2).
  void Resize(size_t n) {
    if (n > CountWord::kMost / sizeof(T)) throw std::bad_alloc();
    const size_t count = size();
    auto* block = static_cast<unsigned char*>(::operator new(kHeader + n * sizeof(T)));
    WriteCapacity(block, n);
    if (count) std::memcpy(block + kHeader, data(), count * sizeof(T));
    if (OnHeap()) FreeBlock();
    std::memcpy(storage_, &block, sizeof block);
    count_.OnHeapWith(count);
  }
  void Release() {
    if (OnHeap()) FreeBlock();
    count_.Inside(0);
  }
  void CopyFrom(const InlineVector& other) {
    const size_t n = other.size();
    if (n > 1) Resize(n);
    if (n) std::memcpy(static_cast<void*>(data()), other.data(), n * sizeof(T));
    SetSize(n);
  }
  void TakeFrom(InlineVector& other) {
    std::memcpy(storage_, other.storage_, sizeof storage_);
    count_ = other.count_;
    other.count_.Inside(0);
  }

  // The one record, or the heap block's address once there are more.
  alignas(T) unsigned char storage_[sizeof(T)] = {};
  CountWord count_;
};
