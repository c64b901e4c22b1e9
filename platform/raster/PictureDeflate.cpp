#include "platform/raster/PictureDeflate.h"

#include <algorithm>
#include <utility>

namespace plat::raster {
namespace {

constexpr uint32_t kAdlerBase = 65521;
// Stop values after the last pixel of a row: no masked pixel has these
// alpha bits, and they differ from each other, so a run ends there
// without a bounds check.
constexpr uint32_t kEvenRowEnd = 0xFF000000u;
constexpr uint32_t kOddRowEnd = 0xFE000000u;
constexpr int kMaxDistance = 32768;

// Enough rows to reach 32 KiB back, and an even number so that rows next
// to each other in the ring always get different stop values.
int HistoryRows(int width) {
  const int rows = static_cast<int>(kMaxDistance / (3 * int64_t{width} + 1)) + 2;
  return rows + (rows & 1);
}

constexpr int kPairBits = 12;

uint32_t PairHash(uint32_t p, uint32_t q) {
  return ((p * 0x9E3779B1u) ^ (q * 0x85EBCA77u)) >> (32 - kPairBits);
}

// The checksum's two sums over pixels, their bytes R, G, B in turn. With
// n bytes after a sum a, the second sum grows by n * a plus each byte
// times the number of bytes from it to the end. Four lanes of pixels keep
// running sums instead of multiplying, which compilers turn into vector
// code on any processor.
void AddPixelsToChecksum(const uint32_t* p, int n, uint64_t& a, uint64_t& b) {
  while (n >= 4) {
    // 256 pixels a lane keep every sum below 2^32.
    const int count = std::min(n, 1024) & ~3;
    uint32_t sums[4] = {}, prefixes[4] = {}, tails[4] = {};
    for (int i = 0; i < count; i += 4) {
      for (int j = 0; j < 4; ++j) {
        const uint32_t v = p[i + j];
        const uint32_t g = (v >> 8) & 0xFF, bl = v & 0xFF;
        prefixes[j] += sums[j];
        sums[j] += ((v >> 16) & 0xFF) + g + bl;
        tails[j] += g + 2 * bl;
      }
    }
    // Pixel i (lane j, step m of steps) has 3 * count - 3i bytes from its
    // first to the end: 12 * (steps - 1 - m) + 12 - 3j.
    uint64_t sum = 0, grow = 0;
    for (int j = 0; j < 4; ++j) {
      sum += sums[j];
      grow += 12 * uint64_t{prefixes[j]} + static_cast<uint64_t>(12 - 3 * j) * sums[j];
      grow -= tails[j];
    }
    b = (b + 3 * static_cast<uint64_t>(count) * a + grow) % kAdlerBase;
    a = (a + sum) % kAdlerBase;
    p += count;
    n -= count;
  }
  for (; n > 0; --n, ++p) {
    const uint32_t v = *p;
    a += v >> 16 & 0xFF;
    b += a;
    a += v >> 8 & 0xFF;
    b += a;
    a += v & 0xFF;
    b += a;
  }
  a %= kAdlerBase;
  b %= kAdlerBase;
}

}  // namespace

PictureDeflate::PictureDeflate(int width)
    : width_(width),
      upDistance_(3 * int64_t{width} + 1 <= kMaxDistance ? 3 * width + 1 : 0),
      historyRows_(HistoryRows(width)),
      history_(static_cast<size_t>(historyRows_) * (static_cast<size_t>(width) + 1)),
      pairs_(size_t{1} << kPairBits, Spot{-1'000'000'000, 0}) {
  // Deflate with a 32 KiB window, no dictionary; the check bits make the
  // two bytes a multiple of 31.
  const uint8_t header[2] = {0x78, 0x01};
  blocks_.RawBytes(header, 2);
}

void PictureDeflate::AddChecksum(const uint32_t* rgb) {
  uint64_t a = adlerA_, b = adlerB_;
  b += a;  // the filter byte, 0
  AddPixelsToChecksum(rgb, width_, a, b);
  adlerA_ = static_cast<uint32_t>(a);
  adlerB_ = static_cast<uint32_t>(b);
}

void PictureDeflate::EmitMatch(int64_t length, int distance) {
  // 258 bytes at most a match; the last piece keeps at least 3.
  while (length > 258) {
    const int piece = length - 258 >= 3 ? 258 : static_cast<int>(length - 3);
    blocks_.Match(piece, distance);
    length -= piece;
  }
  blocks_.Match(static_cast<int>(length), distance);
}

int PictureDeflate::FindCopy(const uint32_t* row, int x, int* distance) {
  const int w = width_;
  if (x + 1 >= w) return 0;
  Spot& spot = pairs_[PairHash(row[x], row[x + 1])];
  const Spot seen = spot;
  spot = {y_, x};
  const int64_t rowsBack = y_ - seen.y;
  if (rowsBack < 0 || rowsBack >= historyRows_) return 0;
  const int64_t back = rowsBack * (3 * static_cast<int64_t>(w) + 1) + 3 * static_cast<int64_t>(x - seen.x);
  if (back <= 0 || back > kMaxDistance) return 0;
  const uint32_t* copy = HistoryRow(seen.y) + seen.x;
  const int limit = std::min(w - x, w - seen.x);
  int k = 0;
  while (k < limit && copy[k] == row[x + k]) ++k;
  if (k < 2) return 0;
  *distance = static_cast<int>(back);
  return k;
}

void PictureDeflate::AddRow(const uint32_t* pixels) {
  const int w = width_;
  uint32_t* row = HistoryRow(y_);
  const uint32_t* above = y_ > 0 ? HistoryRow(y_ - 1) : nullptr;
  for (int x = 0; x < w; ++x) row[x] = pixels[x] & 0x00FFFFFFu;
  row[w] = (y_ % historyRows_) & 1 ? kOddRowEnd : kEvenRowEnd;
  AddChecksum(row);

  const bool up = above && upDistance_ > 0;
  int x = 0;
  if (pendingUp_ > 0) {
    // The filter byte matches the one above it, so the match goes on.
    int k = 0;
    while (row[k] == above[k]) ++k;
    pendingUp_ += 1 + 3 * static_cast<int64_t>(k);
    x = k;
    if (x < w) {
      EmitMatch(pendingUp_, upDistance_);
      pendingUp_ = 0;
    }
  } else {
    blocks_.Literal(0);
  }
  while (x < w) {
    const uint32_t p = row[x];
    int sameRun = 0;
    if (x > 0 && p == row[x - 1]) {
      int k = x + 1;
      while (row[k] == p) ++k;
      sameRun = k - x;
    }
    int upRun = 0;
    if (up && p == above[x]) {
      int k = x + 1;
      while (row[k] == above[k]) ++k;
      upRun = k - x;
    }
    if (upRun > sameRun) {
      x += upRun;
      if (x == w) {
        pendingUp_ = 3 * static_cast<int64_t>(upRun);
        break;
      }
      EmitMatch(3 * static_cast<int64_t>(upRun), upDistance_);
    } else if (sameRun > 0) {
      EmitMatch(3 * static_cast<int64_t>(sameRun), 3);
      x += sameRun;
    } else {
      int distance = 0;
      if (const int copied = FindCopy(row, x, &distance)) {
        EmitMatch(3 * static_cast<int64_t>(copied), distance);
        x += copied;
        continue;
      }
      blocks_.Literal(static_cast<uint8_t>(p >> 16));
      blocks_.Literal(static_cast<uint8_t>(p >> 8));
      blocks_.Literal(static_cast<uint8_t>(p));
      ++x;
    }
  }
  ++y_;
}

void PictureDeflate::Finish() {
  if (pendingUp_ > 0) EmitMatch(pendingUp_, upDistance_);
  pendingUp_ = 0;
  blocks_.Finish();
  const uint8_t trailer[4] = {static_cast<uint8_t>(adlerB_ >> 8), static_cast<uint8_t>(adlerB_),
                              static_cast<uint8_t>(adlerA_ >> 8), static_cast<uint8_t>(adlerA_)};
  blocks_.RawBytes(trailer, 4);
}

}  // namespace plat::raster
