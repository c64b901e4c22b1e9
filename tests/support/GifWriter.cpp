/*
 * Turns frames of colour indices into the bytes of a GIF file. Encode writes the header, the
 * global colour table, the loop extension and then each frame; a frame's indices go through
 * LzwEncode, whose codes BitWriter packs into bytes, and SubBlocks cuts the result into
 * length-prefixed pieces. Field values are narrowed to their byte or word as they stand.
 */
#include "tests/support/GifWriter.h"

#include <algorithm>
#include <unordered_map>

namespace gif_test {

// New bits go above the count_ bits still waiting, and full bytes leave from the bottom. At most 7
// bits wait between calls, so a 12-bit code fits easily in acc_. The code must have no bits above
// size, or they would mix with the next one.
void BitWriter::Put(int code, int size) {
  acc_ |= static_cast<uint32_t>(code) << count_;
  count_ += size;
  while (count_ >= 8) {
    bytes_.push_back(static_cast<uint8_t>(acc_ & 0xFF));
    acc_ >>= 8;
    count_ -= 8;
  }
}

// The last partial byte is padded with zero bits in a copy, so more codes can still be put
// afterwards.
std::vector<uint8_t> BitWriter::Bytes() const {
  std::vector<uint8_t> out = bytes_;
  if (count_ > 0) out.push_back(static_cast<uint8_t>(acc_ & 0xFF));
  return out;
}

// w is the code of the longest run matched so far. Indices 1, 1, 1 with minCodeSize 2 give the
// codes 4 (clear), 1, 6 (the new entry for 1, 1) and 5 (end), three bits each: bytes 8C 0B.
// Indices must be below 1 << minCodeSize, or they would read as control codes.
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices, int minCodeSize,
                               const LzwOptions& options) {
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  BitWriter out;
  // The decoder's code size follows the entries it has made, one code
  // behind the encoder; the encoder mirrors it to know each code's width.
  int size = minCodeSize + 1;
  int decoderNext = end + 1;
  bool firstAfterClear = true;
  auto emit = [&](int code) {
    out.Put(code, size);
    if (code == clear) {
      size = minCodeSize + 1;
      decoderNext = end + 1;
      firstAfterClear = true;
      return;
    }
    // The first code after a clear has none before it to join with, so the decoder makes no entry
    // for it.
    if (firstAfterClear) {
      firstAfterClear = false;
      return;
    }
    if (decoderNext < 4096) ++decoderNext;
    // With minCodeSize 2, decoderNext stands at 6, 7, 8 after the first three codes, and the
    // fourth is 4 bits wide. Widths stop at 12.
    if (decoderNext >= (1 << size) && size < 12) ++size;
  };

  std::unordered_map<uint32_t, int> table;
  int next = end + 1;
  if (options.leadingClear) emit(clear);
  int w = -1;
  for (uint8_t k : indices) {
    if (w < 0) {
      w = k;
      continue;
    }
    const uint32_t key = (static_cast<uint32_t>(w) << 8) | k;
    auto found = table.find(key);
    if (found != table.end()) {
      w = found->second;
      continue;
    }
    emit(w);
    if (next < 4096) {
      table[key] = next++;
    } else if (options.clearWhenFull) {
      // The clear code itself still goes out at the old width; emit resets the width after writing
      // it. The table and next must be reset with it, to stay in step with the decoder.
      emit(clear);
      table.clear();
      next = end + 1;
    }
    w = k;
  }
  if (w >= 0) emit(w);
  emit(end);
  return out.Bytes();
}

namespace {

void Word(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Size field n of a table: 2^(n+1) entries hold the colours.
int TableBits(size_t count) {
  int n = 0;
  while ((size_t{2} << n) < count && n < 7) ++n;
  return n;
}

// Black fills the table up to the power of two its size field stands for: 3 colours give field 1
// and 4 entries. Colours past 256 are dropped.
void Table(std::vector<uint8_t>& out, const std::vector<uint32_t>& colors) {
  const size_t entries = size_t{2} << TableBits(colors.size());
  for (size_t i = 0; i < entries; ++i) {
    const uint32_t c = i < colors.size() ? colors[i] : 0;
    out.push_back(static_cast<uint8_t>(c >> 16));
    out.push_back(static_cast<uint8_t>(c >> 8));
    out.push_back(static_cast<uint8_t>(c));
  }
}

// A length byte holds at most 255, so 300 bytes become blocks of 255 and 45. The closing zero is
// written even when there is no data.
void SubBlocks(std::vector<uint8_t>& out, const std::vector<uint8_t>& data) {
  for (size_t at = 0; at < data.size(); at += 255) {
    const size_t n = std::min<size_t>(255, data.size() - at);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), data.begin() + at, data.begin() + at + n);
  }
  out.push_back(0);
}

// Five rows come out in the order 0, 4, 2, 1, 3. The pixels must fill width x height.
std::vector<uint8_t> InterlacedOrder(const Frame& f) {
  std::vector<uint8_t> out;
  const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = start[pass]; y < f.height; y += step[pass])
      out.insert(out.end(), f.pixels.begin() + y * f.width, f.pixels.begin() + (y + 1) * f.width);
  return out;
}

}  // namespace

std::vector<uint8_t> Encode(const Gif& gif) {
  std::vector<uint8_t> out(gif.signature.begin(), gif.signature.end());
  Word(out, gif.width);
  Word(out, gif.height);
  const bool global = !gif.globalColors.empty();
  out.push_back(static_cast<uint8_t>((global ? 0x80 : 0) | 0x70 |
                                     (global ? TableBits(gif.globalColors.size()) : 0)));
  out.push_back(0);  // background
  out.push_back(0);  // aspect
  if (global) Table(out, gif.globalColors);
  if (gif.loop >= 0) {
    const uint8_t app[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                           3,    1,    static_cast<uint8_t>(gif.loop & 0xFF),
                           static_cast<uint8_t>(gif.loop >> 8), 0};
    out.insert(out.end(), std::begin(app), std::end(app));
  }
  for (const Frame& f : gif.frames) {
    out.insert(out.end(), f.before.begin(), f.before.end());
    if (f.control) {
      out.insert(out.end(), {0x21, 0xF9, 4});
      // Index 0 can be the transparent one, so the flag bit, not the index byte, tells whether
      // there is one.
      out.push_back(static_cast<uint8_t>((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0)));
      Word(out, f.delay);
      out.push_back(static_cast<uint8_t>(f.transparent >= 0 ? f.transparent : 0));
      out.push_back(0);
    }
    out.push_back(0x2C);
    Word(out, f.left);
    Word(out, f.top);
    Word(out, f.width);
    Word(out, f.height);
    const bool local = !f.localColors.empty();
    out.push_back(static_cast<uint8_t>((local ? 0x80 : 0) | (f.interlaced ? 0x40 : 0) |
                                       (local ? TableBits(f.localColors.size()) : 0)));
    if (local) Table(out, f.localColors);
    out.push_back(static_cast<uint8_t>(f.minCodeSize));
    // Given bytes replace the whole code stream, and pixels and lzw go unused. An empty vector
    // counts as given.
    if (f.rawData) {
      SubBlocks(out, *f.rawData);
    } else {
      SubBlocks(out, LzwEncode(f.interlaced ? InterlacedOrder(f) : f.pixels, f.minCodeSize,
                               f.lzw));
    }
  }
  if (gif.trailer) out.push_back(0x3B);
  return out;
}

Frame Solid(int left, int top, int width, int height, uint8_t index) {
  Frame f;
  f.left = left;
  f.top = top;
  f.width = width;
  f.height = height;
  f.pixels.assign(static_cast<size_t>(width) * height, index);
  return f;
}

}  // namespace gif_test
