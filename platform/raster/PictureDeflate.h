#pragma once
// A zlib stream (RFC 1950 around deflate) of a picture's PNG rows, each row
// its filter byte 0 and the R, G, B bytes of its pixels, made for window
// pictures: runs of one colour and rows that repeat the row above, which it
// finds pixel by pixel instead of hashing every byte as zlib does. Rows come
// one at a time; the picture is never held whole.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/DeflateBlocks.h"
#include "platform/raster/RowChecksum.h"

namespace plat::raster {

class PictureDeflate {
 public:
  // width > 0; the zlib header is the first output.
  explicit PictureDeflate(int width);

  // One row of `width` pixels, 0xAARRGGBB (the alpha byte is dropped).
  void AddRow(const uint32_t* pixels);
  // Ends the stream with its checksum; no rows after this.
  void Finish();

  // The stream made so far and not yet taken.
  const uint8_t* Data() const { return blocks_.Data(); }
  size_t Size() const { return blocks_.Size(); }
  void Clear() { blocks_.Clear(); }

 private:
  void AddChecksum(const uint32_t* row, bool sameAsAbove);
  void EmitMatch(int64_t length, int distance);
  // Each row is followed by its stop value and three spare pixels, so that
  // runs can be compared four pixels at a time.
  uint32_t* HistoryRow(int64_t y) {
    return history_.data() + static_cast<size_t>(y % historyRows_) * (static_cast<size_t>(width_) + 4);
  }
  // The longest earlier copy within reach of the pixels from x on, found
  // through the table of pixel pairs; 0 pixels when there is none.
  int FindCopy(const uint32_t* row, int x, int* distance);

  int width_;
  // Bytes from a pixel to the one above it, a row's filter byte included;
  // 0 when that is beyond deflate's reach and only runs are matched.
  int upDistance_;
  // The rows deflate can still reach back to, this one last, alpha masked
  // off, each with a stop value after its last pixel that differs from
  // every pixel and from that of the rows beside it.
  int historyRows_;
  std::vector<uint32_t> history_;
  int64_t y_ = 0;  // this row
  // Where a pair of pixels was last seen as literals: text repeats its
  // glyphs along a line, which neither a run nor the row above finds.
  // Rows are counted modulo 2^32: a stale spot only ever names pixels
  // that are then compared, never trusted.
  struct Spot {
    uint32_t y;
    int32_t x;
  };
  std::vector<Spot> pairs_;
  // Bytes of a match with the row above that reached the end of the row
  // and may go on into the next.
  int64_t pendingUp_ = 0;
  uint32_t adlerA_ = 1, adlerB_ = 0;
  // What the last row added to the checksum, independent of the sums
  // before it: a row like the one above adds the same again.
  RowSums rowSums_;
  DeflateBlocks blocks_;
};

}  // namespace plat::raster
