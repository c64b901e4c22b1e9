#pragma once
// A signed integer of 128 bits for the exact pixel arithmetic of the
// surface (ellipse edges, line steps, stretched copies), whose products
// outgrow 64 bits. Compilers for 64-bit targets have __int128; the 32-bit
// Windows program gets WideIntPortable, which does the few operations the
// surface needs: construction from and conversion to long long, adding,
// multiplying by a 64-bit value, dividing by a positive 64-bit value
// (rounding towards zero, as the built-in type does) and comparing.

#include <cstdint>
#include <utility>

namespace plat::raster {

class WideIntPortable {
 public:
  WideIntPortable(long long v = 0)  // NOLINT: converts like the built-in type
      : negative_(v < 0), hi_(0), lo_(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v)) {}

  explicit operator long long() const {
    const uint64_t m = lo_;
    return negative_ ? static_cast<long long>(0 - m) : static_cast<long long>(m);
  }

  friend WideIntPortable operator*(WideIntPortable a, long long b) {
    const bool negative = a.negative_ != (b < 0);
    const uint64_t m = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
    uint64_t hi = 0, lo = 0;
    MulWide(a.lo_, m, hi, lo);
    hi += a.hi_ * m;
    return Make(negative, hi, lo);
  }

  friend WideIntPortable operator+(WideIntPortable a, WideIntPortable b) {
    if (a.negative_ == b.negative_) {
      const uint64_t lo = a.lo_ + b.lo_;
      return Make(a.negative_, a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo);
    }
    // Different signs: the larger magnitude keeps its sign.
    if (LessMagnitude(a, b)) std::swap(a, b);
    const uint64_t lo = a.lo_ - b.lo_;
    return Make(a.negative_, a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), lo);
  }
  friend WideIntPortable operator-(WideIntPortable a, WideIntPortable b) {
    b.negative_ = !b.negative_;
    return a + b;
  }

  // divisor > 0
  friend WideIntPortable operator/(WideIntPortable a, long long divisor) {
    const uint64_t d = static_cast<uint64_t>(divisor);
    uint64_t qhi = 0, qlo = 0;
    if (a.hi_ == 0) {
      qlo = a.lo_ / d;
    } else {
      // Long division, one bit at a time: only numbers beyond 64 bits
      // come here.
      uint64_t rem = 0;
      for (int bit = 127; bit >= 0; --bit) {
        const bool top = (rem >> 63) != 0;
        rem = (rem << 1) | ((bit >= 64 ? a.hi_ >> (bit - 64) : a.lo_ >> bit) & 1);
        if (top || rem >= d) {
          rem -= d;
          if (bit >= 64)
            qhi |= uint64_t{1} << (bit - 64);
          else
            qlo |= uint64_t{1} << bit;
        }
      }
    }
    return Make(a.negative_, qhi, qlo);
  }

  friend bool operator<=(const WideIntPortable& a, const WideIntPortable& b) {
    if (a.negative_ != b.negative_) return a.negative_;  // zero is never negative
    return a.negative_ ? !LessMagnitude(a, b) : !LessMagnitude(b, a);
  }

 private:
  static WideIntPortable Make(bool negative, uint64_t hi, uint64_t lo) {
    WideIntPortable w;
    w.negative_ = negative && (hi != 0 || lo != 0);
    w.hi_ = hi;
    w.lo_ = lo;
    return w;
  }
  static bool LessMagnitude(const WideIntPortable& a, const WideIntPortable& b) {
    return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_;
  }
  static void MulWide(uint64_t a, uint64_t b, uint64_t& hi, uint64_t& lo) {
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    lo = (middle << 32) | (p00 & 0xFFFFFFFFu);
    hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  }

  bool negative_;
  uint64_t hi_, lo_;  // the magnitude
};

#ifdef __SIZEOF_INT128__
using WideInt = __int128;
#else
using WideInt = WideIntPortable;
#endif

}  // namespace plat::raster
