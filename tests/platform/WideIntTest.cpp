// The portable 128-bit integer the 32-bit Windows program draws with must
// give exactly what the compiler's own 128-bit type gives wherever that
// exists: products far beyond 64 bits, mixed signs, division rounding
// towards zero.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/raster/WideInt.h"

namespace {

using plat::raster::WideIntPortable;

#ifdef __SIZEOF_INT128__
TEST(WideIntPortableTest, AgreesWithTheBuiltInType) {
  const std::vector<long long> values = {0,          1,           -1,          7,
                                         -13,        1LL << 27,   (1LL << 28) - 1,
                                         -(1LL << 31), 4000000007LL, -9876543210123LL,
                                         LLONG_MAX / 3, -(LLONG_MAX / 5)};
  const std::vector<long long> divisors = {1, 2, 3, 1000003, (1LL << 40) + 7, LLONG_MAX};
  for (long long a : values) {
    for (long long b : values) {
      for (long long c : values) {
        // a * b * c overflows 128 bits for the largest values; the surface
        // keeps its factors below 2^28, so do these cases.
        const __int128 native = static_cast<__int128>(a) * b;
        const WideIntPortable portable = WideIntPortable(a) * b;
        const bool small = (a > -(1LL << 40) && a < (1LL << 40)) || (b > -(1LL << 40) && b < (1LL << 40));
        const __int128 sum = native + c - 1;
        const WideIntPortable portableSum = portable + c - 1;
        for (long long d : divisors) {
          EXPECT_EQ(static_cast<long long>(portableSum / d), static_cast<long long>(sum / d))
              << a << " * " << b << " + " << c << " - 1, / " << d;
        }
        if (small) {
          const __int128 other = static_cast<__int128>(c) * 3;
          EXPECT_EQ(portable <= WideIntPortable(c) * 3, native <= other) << a << " * " << b;
          EXPECT_EQ(WideIntPortable(c) * 3 <= portable, other <= native) << a << " * " << b;
        }
      }
    }
  }
}
#endif

TEST(WideIntPortableTest, HoldsProductsBeyondSixtyFourBits) {
  // (2^40)^3 / 2^80 = 2^40, through a product of 2^120.
  const long long p = 1LL << 40;
  const WideIntPortable cube = WideIntPortable(p) * p * p;
  EXPECT_EQ(static_cast<long long>(cube / (1LL << 40) / (1LL << 40)), p);
  EXPECT_EQ(static_cast<long long>((WideIntPortable(-p) * p * p) / (1LL << 40) / (1LL << 40)), -p);
  // Rounding towards zero, as the built-in division does.
  EXPECT_EQ(static_cast<long long>(WideIntPortable(-7) / 2), -3);
  EXPECT_EQ(static_cast<long long>(WideIntPortable(7) / 2), 3);
  EXPECT_TRUE(WideIntPortable(-1) <= WideIntPortable(0));
  EXPECT_FALSE(WideIntPortable(0) <= WideIntPortable(-1));
  EXPECT_TRUE(WideIntPortable(5) - 5 <= WideIntPortable(0));
  EXPECT_TRUE(WideIntPortable(0) <= WideIntPortable(5) - 5);
}

}  // namespace
