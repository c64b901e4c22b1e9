#include "platform/raster/DeflateBlocks.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plat::raster {
namespace {

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                        33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                        1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385,
                                        24577};
constexpr uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code lengths of the code-length code are sent.
constexpr uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5,
                                          11, 4,  12, 3, 13, 2, 14, 1, 15};

// Length 3..258 -> its symbol minus 257.
constexpr auto kLengthSymbol = [] {
  std::array<uint8_t, 259> table{};
  for (int s = 0; s < 29; ++s)
    for (int l = kLengthBase[s]; l < 259 && (s == 28 || l < kLengthBase[s + 1]); ++l)
      table[l] = static_cast<uint8_t>(s);
  return table;
}();

// Distance symbols: by distance - 1 below 256, else by (distance - 1) >> 7.
constexpr auto kNearDistanceSymbol = [] {
  std::array<uint8_t, 256> table{};
  for (int s = 0; s < 30; ++s)
    for (int d = kDistanceBase[s]; d <= 256 && (s == 29 || d < kDistanceBase[s + 1]); ++d)
      table[d - 1] = static_cast<uint8_t>(s);
  return table;
}();
constexpr auto kFarDistanceSymbol = [] {
  std::array<uint8_t, 256> table{};
  for (int s = 16; s < 30; ++s)
    for (int d = kDistanceBase[s]; d <= 32768 && (s == 29 || d < kDistanceBase[s + 1]); d += 128)
      table[(d - 1) >> 7] = static_cast<uint8_t>(s);
  return table;
}();

int DistanceSymbol(int distance) {
  return distance <= 256 ? kNearDistanceSymbol[distance - 1]
                         : kFarDistanceSymbol[(distance - 1) >> 7];
}

// A code needs two symbols to be complete; a block that used fewer gets a
// spare one, which costs a bit of table and keeps every decoder content.
void KeepTwoSymbols(uint32_t* counts, int n) {
  int used = 0;
  for (int i = 0; i < n; ++i) used += counts[i] != 0;
  for (int i = 0; i < n && used < 2; ++i)
    if (counts[i] == 0) {
      counts[i] = 1;
      ++used;
    }
}

// Minimum-redundancy code lengths in place (Moffat and Katajainen): `a`
// holds the counts in ascending order and comes back holding each one's
// depth.
void MinimumRedundancy(int* a, int n) {
  if (n == 1) {
    a[0] = 1;
    return;
  }
  a[0] += a[1];
  int root = 0, leaf = 2;
  for (int next = 1; next < n - 1; ++next) {
    if (leaf >= n || a[root] < a[leaf]) {
      a[next] = a[root];
      a[root++] = next;
    } else {
      a[next] = a[leaf++];
    }
    if (leaf >= n || (root < next && a[root] < a[leaf])) {
      a[next] += a[root];
      a[root++] = next;
    } else {
      a[next] += a[leaf++];
    }
  }
  a[n - 2] = 0;
  for (int next = n - 3; next >= 0; --next) a[next] = a[a[next]] + 1;
  int available = 1, used = 0, depth = 0, root2 = n - 2, next = n - 1;
  while (available > 0) {
    while (root2 >= 0 && a[root2] == depth) {
      ++used;
      --root2;
    }
    while (available > used) {
      a[next--] = depth;
      --available;
    }
    available = 2 * used;
    ++depth;
    used = 0;
  }
}

// Code lengths of at most maxBits for symbols with the given counts (0 for
// unused ones). Deeper codes are folded up to maxBits and shorter codes
// split until the code is complete again.
void BuildLengths(const uint32_t* counts, int n, int maxBits, uint8_t* lengths) {
  struct Entry {
    uint32_t count;
    uint16_t symbol;
  };
  Entry sorted[286];
  int depth[286];
  int used = 0;
  for (int i = 0; i < n; ++i) {
    lengths[i] = 0;
    if (counts[i]) sorted[used++] = {counts[i], static_cast<uint16_t>(i)};
  }
  if (used == 0) return;
  std::sort(sorted, sorted + used, [](const Entry& a, const Entry& b) {
    return a.count != b.count ? a.count < b.count : a.symbol < b.symbol;
  });
  for (int i = 0; i < used; ++i) depth[i] = static_cast<int>(sorted[i].count);
  MinimumRedundancy(depth, used);
  int perLength[16] = {};
  for (int i = 0; i < used; ++i) ++perLength[std::min(depth[i], maxBits)];
  uint32_t total = 0;
  for (int l = 1; l <= maxBits; ++l) total += static_cast<uint32_t>(perLength[l]) << (maxBits - l);
  while (total > (1u << maxBits)) {
    --perLength[maxBits];
    for (int l = maxBits - 1; l > 0; --l)
      if (perLength[l]) {
        --perLength[l];
        perLength[l + 1] += 2;
        break;
      }
    --total;
  }
  int at = 0;
  for (int l = maxBits; l > 0; --l)
    for (int k = 0; k < perLength[l]; ++k) lengths[sorted[at++].symbol] = static_cast<uint8_t>(l);
}

// Canonical codes, bit-reversed since deflate sends Huffman codes from their
// highest bit while everything else goes lowest bit first.
void BuildCodes(const uint8_t* lengths, int n, uint16_t* codes) {
  int perLength[16] = {};
  for (int i = 0; i < n; ++i) ++perLength[lengths[i]];
  perLength[0] = 0;
  uint32_t next[16] = {};
  uint32_t code = 0;
  for (int l = 1; l < 16; ++l) {
    code = (code + static_cast<uint32_t>(perLength[l - 1])) << 1;
    next[l] = code;
  }
  for (int i = 0; i < n; ++i) {
    const int l = lengths[i];
    if (!l) {
      codes[i] = 0;
      continue;
    }
    uint32_t c = next[l]++, reversed = 0;
    for (int b = 0; b < l; ++b, c >>= 1) reversed = (reversed << 1) | (c & 1);
    codes[i] = static_cast<uint16_t>(reversed);
  }
}

}  // namespace

DeflateBlocks::DeflateBlocks() { tokens_.reserve(kBlockTokens + 8); }

void DeflateBlocks::Match(int length, int distance) {
  tokens_.push_back(kMatch | static_cast<uint32_t>(distance) << 9 | static_cast<uint32_t>(length));
  ++litLenCounts_[257 + kLengthSymbol[length]];
  ++distCounts_[DistanceSymbol(distance)];
  if (tokens_.size() >= kBlockTokens) WriteBlock();
}

void DeflateBlocks::Reserve(size_t bytes) {
  if (size_ + bytes <= capacity_) return;
  size_t grown = std::max(capacity_ * 2, size_ + bytes);
  std::unique_ptr<uint8_t[]> bigger(new uint8_t[grown]);
  if (size_) std::memcpy(bigger.get(), out_.get(), size_);
  out_ = std::move(bigger);
  capacity_ = grown;
}

void DeflateBlocks::RawBytes(const uint8_t* bytes, size_t count) {
  Reserve(count);
  std::memcpy(out_.get() + size_, bytes, count);
  size_ += count;
}

void DeflateBlocks::FlushBits() {
  for (; bitCount_ > 0; bitCount_ -= 8, bits_ >>= 8) out_[size_++] = static_cast<uint8_t>(bits_);
  bitCount_ = 0;
  bits_ = 0;
}

namespace {

// Appends bits to an output that has room for them. Add puts up to 32 bits
// without writing; Flush writes whole words once 32 bits are waiting, so a
// token costs one or two checks instead of one a field.
struct BitWriter {
  uint8_t* at;
  uint64_t bits;
  int count;

  void Add(uint32_t value, int n) {
    bits |= static_cast<uint64_t>(value) << count;
    count += n;
  }
  void Flush() {
    if (count >= 32) {
      at[0] = static_cast<uint8_t>(bits);
      at[1] = static_cast<uint8_t>(bits >> 8);
      at[2] = static_cast<uint8_t>(bits >> 16);
      at[3] = static_cast<uint8_t>(bits >> 24);
      at += 4;
      bits >>= 32;
      count -= 32;
    }
  }
  void Put(uint32_t value, int n) {
    Add(value, n);
    Flush();
  }
};

}  // namespace

void DeflateBlocks::WriteBlock() {
  if (tokens_.empty()) return;
  litLenCounts_[256] = 1;  // the end of the block
  KeepTwoSymbols(litLenCounts_, 286);
  KeepTwoSymbols(distCounts_, 30);
  uint8_t lengths[286 + 30];
  uint8_t* const litLenLengths = lengths;
  uint8_t* const distLengths = lengths + 286;
  BuildLengths(litLenCounts_, 286, 15, litLenLengths);
  BuildLengths(distCounts_, 30, 15, distLengths);
  uint16_t litLenCodes[286], distCodes[30];
  BuildCodes(litLenLengths, 286, litLenCodes);
  BuildCodes(distLengths, 30, distCodes);

  int litLenUsed = 286, distUsed = 30;
  while (litLenUsed > 257 && litLenLengths[litLenUsed - 1] == 0) --litLenUsed;
  while (distUsed > 1 && distLengths[distUsed - 1] == 0) --distUsed;
  // Both tables as one run of lengths, sent with repeat codes for runs.
  uint8_t all[286 + 30];
  std::memcpy(all, litLenLengths, litLenUsed);
  std::memcpy(all + litLenUsed, distLengths, distUsed);
  const int allCount = litLenUsed + distUsed;
  uint8_t runSymbols[286 + 30], runExtras[286 + 30];
  int runs = 0;
  uint32_t codeLengthCounts[19] = {};
  auto add = [&](int symbol, int extra) {
    runSymbols[runs] = static_cast<uint8_t>(symbol);
    runExtras[runs++] = static_cast<uint8_t>(extra);
    ++codeLengthCounts[symbol];
  };
  for (int i = 0; i < allCount;) {
    const int value = all[i];
    int run = 1;
    while (i + run < allCount && all[i + run] == value) ++run;
    i += run;
    if (value == 0) {
      for (; run >= 11; run -= std::min(run, 138)) add(18, std::min(run, 138) - 11);
      if (run >= 3) {
        add(17, run - 3);
        run = 0;
      }
    } else {
      add(value, 0);
      --run;
      for (; run >= 3; run -= std::min(run, 6)) add(16, std::min(run, 6) - 3);
    }
    for (; run > 0; --run) add(value, 0);
  }
  KeepTwoSymbols(codeLengthCounts, 19);
  uint8_t codeLengthLengths[19];
  uint16_t codeLengthCodes[19];
  BuildLengths(codeLengthCounts, 19, 7, codeLengthLengths);
  BuildCodes(codeLengthLengths, 19, codeLengthCodes);
  int codeLengthUsed = 19;
  while (codeLengthUsed > 4 && codeLengthLengths[kCodeLengthOrder[codeLengthUsed - 1]] == 0)
    --codeLengthUsed;

  // At most 48 bits a token, and the tables.
  Reserve(tokens_.size() * 6 + 1024);
  BitWriter w{out_.get() + size_, bits_, bitCount_};
  w.Put(0, 1);  // not the last block
  w.Put(2, 2);  // dynamic codes
  w.Put(static_cast<uint32_t>(litLenUsed - 257), 5);
  w.Put(static_cast<uint32_t>(distUsed - 1), 5);
  w.Put(static_cast<uint32_t>(codeLengthUsed - 4), 4);
  for (int i = 0; i < codeLengthUsed; ++i) w.Put(codeLengthLengths[kCodeLengthOrder[i]], 3);
  for (int i = 0; i < runs; ++i) {
    const int s = runSymbols[i];
    w.Put(codeLengthCodes[s], codeLengthLengths[s]);
    if (s == 16) w.Put(runExtras[i], 2);
    else if (s == 17) w.Put(runExtras[i], 3);
    else if (s == 18) w.Put(runExtras[i], 7);
  }

  // Below 32 bits wait before each token: a literal adds at most 15, a
  // length with its extra bits 20, a distance with its extra bits 28.
  for (const uint32_t t : tokens_) {
    if (t < 256) {
      w.Put(litLenCodes[t], litLenLengths[t]);
      continue;
    }
    const int length = static_cast<int>(t & 511);
    const int distance = static_cast<int>((t >> 9) & 0xFFFF);
    const int ls = kLengthSymbol[length];
    w.Add(litLenCodes[257 + ls], litLenLengths[257 + ls]);
    w.Add(static_cast<uint32_t>(length - kLengthBase[ls]), kLengthExtra[ls]);
    w.Flush();
    const int ds = DistanceSymbol(distance);
    w.Add(distCodes[ds], distLengths[ds]);
    w.Add(static_cast<uint32_t>(distance - kDistanceBase[ds]), kDistanceExtra[ds]);
    w.Flush();
  }
  w.Put(litLenCodes[256], litLenLengths[256]);
  size_ = static_cast<size_t>(w.at - out_.get());
  bits_ = w.bits;
  bitCount_ = w.count;

  tokens_.clear();
  std::fill(std::begin(litLenCounts_), std::end(litLenCounts_), 0u);
  std::fill(std::begin(distCounts_), std::end(distCounts_), 0u);
}

void DeflateBlocks::Finish() {
  WriteBlock();
  Reserve(16);
  BitWriter w{out_.get() + size_, bits_, bitCount_};
  w.Put(1, 1);  // the last block
  w.Put(1, 2);  // fixed codes
  w.Put(0, 7);  // its end: nothing in it
  size_ = static_cast<size_t>(w.at - out_.get());
  bits_ = w.bits;
  bitCount_ = w.count;
  FlushBits();
}

}  // namespace plat::raster
