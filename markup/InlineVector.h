#pragma once
// InlineVector: a vector of plain records that keeps its first record inside
// itself. Most blocks of a page hold exactly one line, one font run and one
// stretch of source: with this they need no heap block for any of them,
// where a std::vector would allocate three small ones per block (a 2 MB
// preformatted page has some 40,000 blocks). Only for trivially copyable
// records; the heap part grows by doubling. Pointers into it are invalidated
// as a std::vector's are, and also when the list goes from one record back
// into itself (shrink_to_fit, clear).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "records are copied as bytes");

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

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t capacity() const { return OnHeap() ? capacity_ : 1; }
  T* data() { return OnHeap() ? heap_ : Inline(); }
  const T* data() const { return OnHeap() ? heap_ : Inline(); }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }

  void push_back(const T& record) {
    if (size_ == capacity()) {
      // The record may live in this list: copied before the move.
      T copy = record;
      Grow(size_ ? 2 * static_cast<size_t>(size_) : 1);
      data()[size_++] = copy;
      return;
    }
    data()[size_++] = record;
  }
  void clear() { size_ = 0; }
  void reserve(size_t n) {
    if (n > capacity()) Grow(n);
  }
  // Back into the record's own room when one or none is left.
  void shrink_to_fit() {
    if (!OnHeap() || capacity_ == size_) return;
    if (size_ <= 1) {
      T* heap = heap_;
      if (size_ == 1) std::memcpy(static_cast<void*>(&storage_), heap, sizeof(T));
      ::operator delete(heap);
      capacity_ = 0;
      return;
    }
    Resize(size_);
  }

 private:
  bool OnHeap() const { return capacity_ != 0; }
  T* Inline() { return std::launder(reinterpret_cast<T*>(&storage_)); }
  const T* Inline() const { return std::launder(reinterpret_cast<const T*>(&storage_)); }

  void Grow(size_t n) {
    if (n <= 1) return;  // the inline record is room enough
    Resize(n);
  }
  // Moves the records to a heap block of exactly n (>= size_, >= 2).
  void Resize(size_t n) {
    if (n > UINT32_MAX) throw std::bad_alloc();
    void* block = ::operator new(n * sizeof(T));
    if (size_) std::memcpy(block, data(), size_ * sizeof(T));
    if (OnHeap()) ::operator delete(heap_);
    heap_ = static_cast<T*>(block);
    capacity_ = static_cast<uint32_t>(n);
  }
  void Release() {
    if (OnHeap()) ::operator delete(heap_);
    capacity_ = 0;
    size_ = 0;
  }
  void CopyFrom(const InlineVector& other) {
    if (other.size_ > 1) Resize(other.size_);
    if (other.size_) std::memcpy(static_cast<void*>(data()), other.data(), other.size_ * sizeof(T));
    size_ = other.size_;
  }
  void TakeFrom(InlineVector& other) {
    if (other.OnHeap())
      heap_ = other.heap_;
    else
      std::memcpy(static_cast<void*>(&storage_), &other.storage_, sizeof storage_);
    size_ = other.size_;
    capacity_ = other.capacity_;
    other.size_ = 0;
    other.capacity_ = 0;
  }

  // The one record, or the heap block's address once there are more.
  union {
    alignas(T) unsigned char storage_[sizeof(T)];
    T* heap_;
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;  // of the heap block; 0 while the record is inline
};
