#pragma once
// The allocator of picture pixels. A window-sized picture is megabytes, and
// on a fresh process every 4 KiB page of it faults in one at a time when it
// is first painted; under a virtual machine that costs more than painting
// the picture. Large buffers are therefore placed where the system can back
// them with large pages and are made present in one request. Small ones are
// ordinary heap blocks.

#include <cstddef>
#include <new>

namespace plat {

// From this size on a buffer is a large one.
constexpr size_t kLargePixelBuffer = size_t{1} << 20;

// A large buffer's memory, present and writable; throws std::bad_alloc.
// Built from platform/posix; elsewhere a large buffer is an ordinary block.
#ifdef _WIN32
inline void* AllocateLargePixels(size_t bytes) { return ::operator new(bytes); }
inline void FreeLargePixels(void* block, size_t) { ::operator delete(block); }
#else
void* AllocateLargePixels(size_t bytes);
void FreeLargePixels(void* block, size_t bytes);
#endif

template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}

  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    const size_t bytes = n * sizeof(T);
    return static_cast<T*>(bytes >= kLargePixelBuffer ? AllocateLargePixels(bytes)
                                                      : ::operator new(bytes));
  }
  void deallocate(T* p, size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes >= kLargePixelBuffer)
      FreeLargePixels(p, bytes);
    else
      ::operator delete(p);
  }
  template <typename U>
  bool operator==(const PixelAllocator<U>&) const {
    return true;
  }
};

}  // namespace plat
