#include "platform/raster/PictureDeflate.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#endif

namespace plat::raster {
namespace {

constexpr uint64_t kAdlerBase = 65521;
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

// Run lengths are where the time goes on flat pictures: four pixels a step
// with SSE2 where the processor has it (every x86-64), two elsewhere. A
// stop value ends every run; rows carry three spare pixels after it for
// the wide loads.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)

int SameLength(const uint32_t* a, const uint32_t* b) {
  for (int k = 0;; k += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(x, y)));
    if (same != 0xFFFF) return k + std::countr_zero(~same) / 4;
  }
}

int RunLength(const uint32_t* at, uint32_t p) {
  const __m128i pixel = _mm_set1_epi32(static_cast<int>(p));
  for (int k = 0;; k += 4) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + k));
    const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi32(x, pixel)));
    if (same != 0xFFFF) return k + std::countr_zero(~same) / 4;
  }
}

#else

uint64_t TwoPixels(const uint32_t* at) {
  uint64_t v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

int SameLength(const uint32_t* a, const uint32_t* b) {
  int k = 0;
  while (TwoPixels(a + k) == TwoPixels(b + k)) k += 2;
  return a[k] == b[k] ? k + 1 : k;
}

int RunLength(const uint32_t* at, uint32_t p) {
  const uint64_t pair = uint64_t{p} << 32 | p;
  int k = 0;
  while (TwoPixels(at + k) == pair) k += 2;
  return at[k] == p ? k + 1 : k;
}

#endif

}  // namespace

PictureDeflate::PictureDeflate(int width)
    : width_(width),
      upDistance_(3 * int64_t{width} + 1 <= kMaxDistance ? 3 * width + 1 : 0),
      historyRows_(HistoryRows(width)),
      history_(static_cast<size_t>(historyRows_) * (static_cast<size_t>(width) + 4)),
      pairs_(size_t{1} << kPairBits, Spot{0x80000000u, 0}) {
  // Deflate with a 32 KiB window, no dictionary; the check bits make the
  // two bytes a multiple of 31.
  const uint8_t header[2] = {0x78, 0x01};
  blocks_.RawBytes(header, 2);
}

void PictureDeflate::AddChecksum(const uint32_t* row, bool sameAsAbove) {
  if (!sameAsAbove) rowSums_ = SumRow(row, width_);
  const uint64_t a = adlerA_;
  // The filter byte 0 adds a once, the row's 3 * width bytes a each.
  const uint64_t rowBytes = (3 * static_cast<uint64_t>(width_) + 1) % kAdlerBase;
  adlerB_ = static_cast<uint32_t>((adlerB_ + rowBytes * a + rowSums_.weighted) % kAdlerBase);
  adlerA_ = static_cast<uint32_t>((a + rowSums_.bytes) % kAdlerBase);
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
  spot = {static_cast<uint32_t>(y_), x};
  const uint32_t rowsBack = static_cast<uint32_t>(y_) - seen.y;
  if (rowsBack >= static_cast<uint32_t>(historyRows_) || rowsBack > y_) return 0;
  const int64_t back =
      rowsBack * (3 * static_cast<int64_t>(w) + 1) + 3 * static_cast<int64_t>(x - seen.x);
  if (back <= 0 || back > kMaxDistance) return 0;
  const uint32_t* copy = HistoryRow(y_ - rowsBack) + seen.x;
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
  row[w + 1] = row[w + 2] = row[w + 3] = 0;

  const bool up = above && upDistance_ > 0;
  int x = 0;
  bool sameAsAbove = false;
  if (pendingUp_ > 0) {
    // The filter byte matches the one above it, so the match goes on.
    x = SameLength(row, above);
    sameAsAbove = x == w;
    pendingUp_ += 1 + 3 * static_cast<int64_t>(x);
    if (x < w) {
      EmitMatch(pendingUp_, upDistance_);
      pendingUp_ = 0;
    }
  } else {
    blocks_.Literal(0);
  }
  while (x < w) {
    const uint32_t p = row[x];
    const int sameRun = x > 0 && p == row[x - 1] ? RunLength(row + x, p) : 0;
    const int upRun = up && p == above[x] ? SameLength(row + x, above + x) : 0;
    if (upRun > sameRun) {
      if (x == 0 && upRun == w) sameAsAbove = true;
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
      blocks_.LiteralPixel(p);
      ++x;
    }
  }
  AddChecksum(row, sameAsAbove);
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
