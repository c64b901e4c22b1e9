// A PNG row's part of the Adler-32 checksum, held to zlib's adler32() over
// the row's R, G, B bytes: the wide form and the pixel-at-a-time form, for
// widths around every step and piece boundary, for random pixels, long
// and short runs and all-0xFF rows (the largest sums), with the alpha
// byte ignored; then the whole stream's checksum through PictureDeflate.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/PictureDeflate.h"
#include "platform/raster/RowChecksum.h"

namespace {

using Pixels = std::vector<uint32_t>;

std::vector<uint8_t> RowBytes(const Pixels& row) {
  std::vector<uint8_t> bytes;
  bytes.reserve(3 * row.size());
  for (uint32_t p : row) {
    bytes.push_back(static_cast<uint8_t>(p >> 16));
    bytes.push_back(static_cast<uint8_t>(p >> 8));
    bytes.push_back(static_cast<uint8_t>(p));
  }
  return bytes;
}

struct Pattern {
  const char* name;
  std::function<Pixels(int width, std::mt19937& random)> make;
};

// Runs of one colour from `shortest` to `longest` pixels, random alpha.
Pixels Runs(int width, std::mt19937& random, int shortest, int longest) {
  std::uniform_int_distribution<int> length(shortest, longest);
  Pixels row;
  while (static_cast<int>(row.size()) < width) {
    const uint32_t colour = random();
    row.insert(row.end(), static_cast<size_t>(length(random)), colour);
  }
  row.resize(static_cast<size_t>(width));
  return row;
}

const Pattern kPatterns[] = {
    {"random", [](int w, std::mt19937& r) {
       Pixels row(static_cast<size_t>(w));
       for (uint32_t& p : row) p = r();
       return row;
     }},
    {"short runs", [](int w, std::mt19937& r) { return Runs(w, r, 1, 4); }},
    {"long runs", [](int w, std::mt19937& r) { return Runs(w, r, 100, 5000); }},
    {"all 0xFF", [](int w, std::mt19937&) { return Pixels(static_cast<size_t>(w), 0xFFFFFFFFu); }},
    // The same colours under every alpha: alpha must not count.
    {"white under random alpha", [](int w, std::mt19937& r) {
       Pixels row(static_cast<size_t>(w));
       for (uint32_t& p : row) p = (r() & 0xFF000000u) | 0x00FFFFFFu;
       return row;
     }},
};

class RowChecksumWidths : public ::testing::TestWithParam<int> {};

TEST_P(RowChecksumWidths, BothFormsMatchZlib) {
  const int width = GetParam();
  std::mt19937 random(static_cast<uint32_t>(width));
  for (const Pattern& pattern : kPatterns) {
    SCOPED_TRACE(pattern.name);
    const Pixels row = pattern.make(width, random);
    const std::vector<uint8_t> bytes = RowBytes(row);
    const uLong expected = adler32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
    const uint32_t expectedBytes = static_cast<uint32_t>(expected & 0xFFFF);
    const uint32_t expectedWeighted = static_cast<uint32_t>(expected >> 16);

    const plat::raster::RowSums wide = plat::raster::SumRow(row.data(), width);
    EXPECT_EQ(wide.bytes, expectedBytes);
    EXPECT_EQ(wide.weighted, expectedWeighted);
    const plat::raster::RowSums plain = plat::raster::SumRowPlain(row.data(), width);
    EXPECT_EQ(plain.bytes, expectedBytes);
    EXPECT_EQ(plain.weighted, expectedWeighted);
  }
}

// Every remainder after the eight-pixel steps, picture widths, one past
// the 2^16-pixel pieces of the wide form and past the 2^20-pixel pieces
// of the other.
INSTANTIATE_TEST_SUITE_P(Widths, RowChecksumWidths,
                         ::testing::Values(1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 1023, 1024, 16384,
                                           (1 << 16) + 11, 3 * (1 << 16), (1 << 20) + 5),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(RowChecksum, EmptyRowAddsNothing) {
  const uint32_t pixel = 0xFFFFFFFFu;
  for (const auto& sums : {plat::raster::SumRow(&pixel, 0), plat::raster::SumRowPlain(&pixel, 0)}) {
    EXPECT_EQ(sums.bytes, 0u);
    EXPECT_EQ(sums.weighted, 0u);
  }
}

// The stream's last four bytes are the checksum of every row with its
// filter byte 0, rows repeating the one above included (they reuse the
// last row's sums).
TEST(RowChecksum, StreamEndsWithTheChecksumOfItsRows) {
  struct Picture {
    const char* name;
    int width;
    std::vector<Pixels> rows;
  };
  std::mt19937 random(7);
  auto rows = [&](int width, const std::vector<const char*>& patterns) {
    std::vector<Pixels> made;
    for (const char* name : patterns) {
      if (std::string(name) == "again") {
        made.push_back(made.back());
        continue;
      }
      for (const Pattern& pattern : kPatterns) {
        if (name == std::string(pattern.name)) made.push_back(pattern.make(width, random));
      }
    }
    return made;
  };
  const std::vector<const char*> mixed = {"random", "again", "short runs", "long runs", "again",
                                          "all 0xFF", "again", "again", "random"};
  const Picture pictures[] = {
      {"one pixel wide", 1, rows(1, mixed)},
      {"seventeen wide", 17, rows(17, mixed)},
      {"a window", 1024, rows(1024, mixed)},
      {"16384 wide, all 0xFF", 16384, rows(16384, {"all 0xFF", "again", "again", "all 0xFF"})},
      {"16384 wide, mixed", 16384, rows(16384, mixed)},
  };
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    ASSERT_FALSE(picture.rows.empty());
    plat::raster::PictureDeflate deflate(picture.width);
    std::vector<uint8_t> raw;
    for (const Pixels& row : picture.rows) {
      ASSERT_EQ(static_cast<int>(row.size()), picture.width);
      deflate.AddRow(row.data());
      raw.push_back(0);
      const std::vector<uint8_t> bytes = RowBytes(row);
      raw.insert(raw.end(), bytes.begin(), bytes.end());
    }
    deflate.Finish();
    ASSERT_GE(deflate.Size(), 6u);
    const uint8_t* end = deflate.Data() + deflate.Size() - 4;
    const uint32_t written = uint32_t{end[0]} << 24 | uint32_t{end[1]} << 16 | uint32_t{end[2]} << 8 | end[3];
    EXPECT_EQ(written, adler32(1L, raw.data(), static_cast<uInt>(raw.size())));
  }
}

}  // namespace
