#pragma once
// The compressed blocks of a deflate stream (RFC 1951), for an encoder that
// finds its own matches: literals and matches are gathered, then written as
// one block whose Huffman codes are built from that block's own counts, so
// a block of flat colour and a block of text each get codes that fit them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::raster {

class DeflateBlocks {
 public:
  DeflateBlocks();
  DeflateBlocks(const DeflateBlocks&) = delete;
  DeflateBlocks& operator=(const DeflateBlocks&) = delete;

  void Literal(uint8_t byte) {
    tokens_.push_back(byte);
    ++litLenCounts_[byte];
    if (tokens_.size() >= kBlockTokens) WriteBlock();
  }
  // A pixel's bytes R, G, B as three literals.
  void LiteralPixel(uint32_t rgb) {
    const uint8_t r = static_cast<uint8_t>(rgb >> 16), g = static_cast<uint8_t>(rgb >> 8),
                  b = static_cast<uint8_t>(rgb);
    tokens_.insert(tokens_.end(), {r, g, b});
    ++litLenCounts_[r];
    ++litLenCounts_[g];
    ++litLenCounts_[b];
    if (tokens_.size() >= kBlockTokens) WriteBlock();
  }
  // length 3..258 bytes, distance 1..32768 bytes back.
  void Match(int length, int distance);

  // Bytes that go before the first block (the zlib header) or after the
  // last one (the checksum); only between blocks, and after Finish.
  void RawBytes(const uint8_t* bytes, size_t count);
  // Writes what was gathered as a block (nothing when nothing was).
  void WriteBlock();
  // Writes the gathered tokens and an empty last block, padded to a byte.
  void Finish();

  // The stream written so far and not yet taken.
  const uint8_t* Data() const { return out_.get(); }
  size_t Size() const { return size_; }
  void Clear() { size_ = 0; }

 private:
  // Big enough that a block's code tables (some tens of bytes) cost little,
  // small enough that the codes follow a picture's changing content and
  // that the tokens of a block are few fresh pages of memory.
  static constexpr size_t kBlockTokens = 1 << 13;

  void Reserve(size_t bytes);
  void FlushBits();

  // A literal byte (below 256), or kMatch | distance << 9 | length.
  static constexpr uint32_t kMatch = 0x80000000u;
  std::vector<uint32_t> tokens_;
  uint32_t litLenCounts_[286] = {};
  uint32_t distCounts_[30] = {};

  std::unique_ptr<uint8_t[]> out_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  uint64_t bits_ = 0;  // not yet written, the first in the lowest bits
  int bitCount_ = 0;
};

}  // namespace plat::raster
