#pragma once
// CompactText: the character buffer of a text block, in 16 bytes where a
// std::string takes 32. A page has tens of thousands of blocks: a table
// page's are half empty (white space between cells), and a preformatted
// page has one per line. Up to 12 characters live inside the buffer; longer
// text lives in a heap block whose capacity is kept beside its address. The
// text is not terminated: read it through View() or data() and size().
// Once complete, long text can move into an arena (MoveInto): the buffer
// then only refers to it, and takes a heap block again if it grows.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "markup/Arena.h"
#include "markup/CountWord.h"

class CompactText {
 public:
  static constexpr size_t kInlineChars = 12;

  CompactText() = default;
  CompactText(const CompactText&) = delete;
  CompactText& operator=(const CompactText&) = delete;
  ~CompactText() { Release(); }

  size_t size() const { return count_.Size(); }
  bool empty() const { return size() == 0; }
  size_t capacity() const { return OnHeap() ? HeapCapacity() : kInlineChars; }
  const char* data() const { return OnHeap() ? HeapPointer() : raw_; }
  char* data() { return OnHeap() ? HeapPointer() : raw_; }
  char operator[](size_t i) const { return data()[i]; }
  char back() const { return data()[size() - 1]; }
  std::string_view View() const { return {data(), size()}; }
  operator std::string_view() const { return View(); }

  void reserve(size_t n) {
    if (n > capacity()) MoveTo(n);
  }
  void append(const char* chars, size_t n) {
    if (n == 0) return;
    const size_t length = size();
    if (length + n > capacity()) MoveTo(length + n);
    std::memcpy(data() + length, chars, n);
    SetSize(length + n);
  }
  // Exactly the room the text needs: inside the buffer when it fits there.
  void shrink_to_fit() {
    if (OnHeap() && HeapCapacity() != size()) MoveTo(size());
  }
  // Moves text that lives on the heap into room of the arena, which must
  // outlive the buffer or its next growth; text that fits inside the buffer
  // goes there instead.
  void MoveInto(Arena& arena) {
    if (!OnHeap() || InArena()) return;
    const size_t length = size();
    if (length <= kInlineChars) {
      MoveTo(length);
      return;
    }
    char* room = static_cast<char*>(arena.Take(length, 1));
    std::memcpy(room, data(), length);
    Release();
    Refer(room, length);
    count_.InArenaWith(length);
  }
  bool InArena() const { return count_.InArena(); }

 private:
  bool OnHeap() const { return count_.OnHeap(); }
  // On the heap the first 8 bytes hold the block's address and the next 4
  // its capacity; both are copied out, the buffer is only 4-aligned.
  char* HeapPointer() const {
    char* p;
    std::memcpy(&p, raw_, sizeof p);
    return p;
  }
  uint32_t HeapCapacity() const {
    uint32_t c;
    std::memcpy(&c, raw_ + sizeof(char*), sizeof c);
    return c;
  }
  void SetSize(size_t n) { count_.SetSize(n); }
  void Refer(char* room, size_t capacity) {
    const auto c = static_cast<uint32_t>(capacity);
    std::memcpy(raw_, &room, sizeof room);
    std::memcpy(raw_ + sizeof room, &c, sizeof c);
  }

  // Moves the text to room for n characters (n >= size()): back inside the
  // buffer when n fits there.
  void MoveTo(size_t n) {
    const size_t length = size();
    if (n <= kInlineChars) {
      if (!OnHeap()) return;
      char* heap = HeapPointer();
      const bool owned = !InArena();
      std::memcpy(raw_, heap, length);
      if (owned) ::operator delete(heap);
      count_.Inside(length);
      return;
    }
    if (n > CountWord::kMost) throw std::bad_alloc();
    char* block = static_cast<char*>(::operator new(n));
    std::memcpy(block, data(), length);
    Release();
    Refer(block, n);
    count_.OnHeapWith(length);
  }
  void Release() {
    if (OnHeap() && !InArena()) ::operator delete(HeapPointer());
    count_.Inside(0);
  }

  static_assert(sizeof(char*) + sizeof(uint32_t) <= kInlineChars);
  char raw_[kInlineChars] = {};
  CountWord count_;
};
