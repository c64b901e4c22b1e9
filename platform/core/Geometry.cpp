/*
 * Scales an integer by a fraction in 64 bits, so the product cannot overflow before the division.
 */
#include "platform/core/Geometry.h"

#include <cstdint>

namespace plat {

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  uint64_t a = product < 0 ? static_cast<uint64_t>(-product) : static_cast<uint64_t>(product);
  uint64_t d = denominator < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(denominator))
                               : static_cast<uint64_t>(denominator);
  // Works on magnitudes: for -5 * 1 / 2 this is (5 + 1) / 2 = 3, and the sign then gives -3.
  uint64_t q = (a + d / 2) / d;
  int64_t r = negative ? -static_cast<int64_t>(q) : static_cast<int64_t>(q);
  // A result that does not fit an int also gives -1.
  if (r > INT32_MAX || r < INT32_MIN) return -1;
  return static_cast<int>(r);
}

}  // namespace plat
