#pragma once
// The large page the heap and the big pixel buffers are put on: 2 MiB on
// the machines the programs are timed on. One place for the size and the
// rounding both use.

#include <cstddef>

namespace plat {

inline constexpr size_t kLargePageBytes = size_t{2} << 20;

// `bytes` rounded up to whole large pages (an address rounds up to the
// start of the next one). Wraps to 0 past the top of the range: callers
// that take outside sizes check for that.
constexpr size_t RoundUpToLargePages(size_t bytes) {
  return (bytes + kLargePageBytes - 1) & ~(kLargePageBytes - 1);
}

}  // namespace plat
