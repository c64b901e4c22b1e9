#pragma once
// What one PNG row adds to the stream's Adler-32 checksum, apart from the
// sums before it. The row's bytes are R, G, B of each pixel in turn (its
// filter byte and the alpha bytes are not counted): `bytes` is their sum,
// `weighted` the sum of each byte times the number of bytes from it to the
// row's end, itself included. Both are modulo 65521, as the checksum keeps
// them; for a row's bytes they equal the two halves of zlib's
// adler32(0, bytes, length).

#include <cstdint>

namespace plat::raster {

struct RowSums {
  uint32_t bytes = 0;
  uint32_t weighted = 0;
};

// `width` >= 0 pixels, 0xAARRGGBB (the alpha byte is ignored). The fastest
// form this build has: SSE2 where the processor has it, else SumRowPlain.
RowSums SumRow(const uint32_t* row, int width);

// The same sums a pixel at a time, for builds without SSE2; kept callable
// everywhere so that both forms can be held to each other.
RowSums SumRowPlain(const uint32_t* row, int width);

}  // namespace plat::raster
