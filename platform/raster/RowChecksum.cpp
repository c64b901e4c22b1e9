#include "platform/raster/RowChecksum.h"

#include <algorithm>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define TOLVANE_ROW_SUMS_SSE2 1
#include <emmintrin.h>
#endif

namespace plat::raster {
namespace {

constexpr uint64_t kAdlerBase = 65521;

// The sums of a piece of a row counted as if the piece ended the row:
// weights run from the piece's own end. Both exact, not yet reduced.
struct PieceSums {
  uint64_t bytes = 0;
  uint64_t weighted = 0;
};

// Moves a piece into place: each of its bytes lies `bytesAfter` further
// from the row's end, which adds bytesAfter times the piece's byte sum.
// Every operand is below 2^16 after its reduction, so no product or sum
// here comes near 2^64.
void AddPiece(const PieceSums& piece, uint64_t bytesAfter, uint64_t* bytes, uint64_t* weighted) {
  const uint64_t after = bytesAfter % kAdlerBase;
  *weighted = (*weighted + piece.weighted % kAdlerBase + after * (piece.bytes % kAdlerBase)) % kAdlerBase;
  *bytes = (*bytes + piece.bytes) % kAdlerBase;
}

// A pixel at index x of a piece of n pixels, with s = r + g + b, adds
// (3n - 3x) * s - (g + 2b): its R byte lies 3n - 3x bytes from the end,
// G one less, B two less. A run of k pixels of one colour from x on adds,
// in closed form, k * left * s - 3s * k(k - 1) / 2 - k(g + 2b) with
// left = 3n - 3x. On window pictures the runs make this form about a
// third faster than a pixel at a time; it stays well behind the wide one.
// With n <= 2^20: k * left * s <= 2^20 * 3 * 2^20 * 765 < 2^52 and
// 3s * k(k - 1) / 2 < 2^51, and the piece's totals stay below 2^52.
constexpr int kPlainPiece = 1 << 20;

PieceSums PlainPiece(const uint32_t* row, int n) {
  PieceSums piece;
  for (int x = 0; x < n;) {
    const uint32_t p = row[x];
    int run = 1;
    while (x + run < n && ((row[x + run] ^ p) & 0x00FFFFFFu) == 0) ++run;
    const uint64_t g = p >> 8 & 0xFF, b = p & 0xFF;
    const uint64_t s = (p >> 16 & 0xFF) + g + b;
    const uint64_t left = 3 * static_cast<uint64_t>(n - x);
    const uint64_t k = static_cast<uint64_t>(run);
    piece.bytes += k * s;
    // Each pixel's own term is at least 3s - (g + 2b) >= 0, so the
    // difference never goes below 0.
    piece.weighted += k * left * s - (3 * s * (k * (k - 1) / 2) + k * (g + 2 * b));
    x += run;
  }
  return piece;
}

#ifdef TOLVANE_ROW_SUMS_SSE2

// Eight pixels (24 bytes) a step. For step k of K in a piece, with S_k the
// step's byte sum and j = 0..23 a byte's place in the step, the byte lies
// 24(K - k) - j bytes from the piece's end, so the piece adds
//   24 * sum_k (K - k) S_k - sum_k sum_j j * byte
// = 24 * (S + Q) - inner, with S = sum_k S_k and Q = sum_k (S_0 + ... +
// S_(k-1)): each step adds the sum of the steps before it. The weights j
// are the same every step, so the bytes, widened to 16 bits, are first
// added up place by place over a run of steps and only then weighted, with
// _mm_madd_epi16.
//
// Bounds, for a piece of at most 2^16 pixels (K <= 8192 steps):
// - the 16-bit place sums get at most 255 a step and are weighted as
//   signed values, so a run is at most 128 steps (128 * 255 < 2^15);
// - _mm_madd_epi16: place sums < 2^15 times weights <= 23, all positive;
//   a 32-bit lane gets four pairs of places whose weights add to at most
//   (5+4)+(11+10)+(17+16)+(23+22) = 108, so at most 108 * 255 = 27,540 a
//   step and 8192 * 27,540 < 2^28 a piece: far from 2^31;
// - _mm_sad_epu8 sums into 64-bit lanes: S <= 2^16 * 765 < 2^26,
//   Q <= K * S < 2^39, 24 * (S + Q) < 2^44.
// The pieces are then reduced and moved into place by AddPiece, so any
// width an int can hold stays exact.
constexpr int kWidePiece = 1 << 16;
constexpr int kStepsPerRun = 128;

PieceSums WidePiece(const uint32_t* row, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i noAlpha = _mm_set1_epi32(0x00FFFFFF);
  // Memory holds each pixel as B, G, R, A; the row sends R, G, B.
  const __m128i w0 = _mm_setr_epi16(2, 1, 0, 0, 5, 4, 3, 0);
  const __m128i w1 = _mm_setr_epi16(8, 7, 6, 0, 11, 10, 9, 0);
  const __m128i w2 = _mm_setr_epi16(14, 13, 12, 0, 17, 16, 15, 0);
  const __m128i w3 = _mm_setr_epi16(20, 19, 18, 0, 23, 22, 21, 0);
  __m128i sum = zero, before = zero, inner = zero;
  for (int x = 0; x < n;) {
    const int runEnd = std::min(n - x, 8 * kStepsPerRun) + x;
    __m128i place0 = zero, place1 = zero, place2 = zero, place3 = zero;
    for (; x < runEnd; x += 8) {
      const __m128i a =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), noAlpha);
      const __m128i b =
          _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 4)), noAlpha);
      before = _mm_add_epi64(before, sum);
      sum = _mm_add_epi64(sum, _mm_add_epi64(_mm_sad_epu8(a, zero), _mm_sad_epu8(b, zero)));
      place0 = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), place0);
      place1 = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), place1);
      place2 = _mm_add_epi16(_mm_unpacklo_epi8(b, zero), place2);
      place3 = _mm_add_epi16(_mm_unpackhi_epi8(b, zero), place3);
    }
    const __m128i low = _mm_add_epi32(_mm_madd_epi16(place0, w0), _mm_madd_epi16(place1, w1));
    const __m128i high = _mm_add_epi32(_mm_madd_epi16(place2, w2), _mm_madd_epi16(place3, w3));
    inner = _mm_add_epi32(inner, _mm_add_epi32(low, high));
  }
  alignas(16) uint64_t sums[2], befores[2];
  alignas(16) uint32_t inners[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(sums), sum);
  _mm_store_si128(reinterpret_cast<__m128i*>(befores), before);
  _mm_store_si128(reinterpret_cast<__m128i*>(inners), inner);
  PieceSums piece;
  piece.bytes = sums[0] + sums[1];
  const uint64_t innerTotal = uint64_t{inners[0]} + inners[1] + inners[2] + inners[3];
  piece.weighted = 24 * (piece.bytes + befores[0] + befores[1]) - innerTotal;
  return piece;
}

#endif

}  // namespace

RowSums SumRowPlain(const uint32_t* row, int width) {
  uint64_t bytes = 0, weighted = 0;
  for (int start = 0; start < width;) {
    const int end = width - start > kPlainPiece ? start + kPlainPiece : width;
    AddPiece(PlainPiece(row + start, end - start), 3 * static_cast<uint64_t>(width - end), &bytes,
             &weighted);
    start = end;
  }
  return {static_cast<uint32_t>(bytes), static_cast<uint32_t>(weighted)};
}

#ifdef TOLVANE_ROW_SUMS_SSE2

// No closed form for runs here: on whole window pictures, flat rows
// included, the wide sums take half the time of the run-by-run form. The
// last few pixels go through the plain form.
RowSums SumRow(const uint32_t* row, int width) {
  uint64_t bytes = 0, weighted = 0;
  const int wide = width / 8 * 8;
  for (int start = 0; start < wide;) {
    const int end = std::min(wide - start, kWidePiece) + start;
    AddPiece(WidePiece(row + start, end - start), 3 * static_cast<uint64_t>(width - end), &bytes,
             &weighted);
    start = end;
  }
  if (wide < width) AddPiece(PlainPiece(row + wide, width - wide), 0, &bytes, &weighted);
  return {static_cast<uint32_t>(bytes), static_cast<uint32_t>(weighted)};
}

#else

RowSums SumRow(const uint32_t* row, int width) { return SumRowPlain(row, width); }

#endif

}  // namespace plat::raster
