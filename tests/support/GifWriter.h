#pragma once
// A small GIF writer for decoder tests: builds files from frames of colour
// indices, with a real LZW encoder, and lets a test break them on purpose
// (raw compressed bytes, no leading clear code, no clear when the table is
// full, extra blocks, cut files).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gif_test {

struct LzwOptions {
  bool leadingClear = true;
  // When the table is full: a clear code, or go on with the full table.
  bool clearWhenFull = true;
};

// Compressed bytes (not yet cut into sub-blocks).
std::vector<uint8_t> LzwEncode(const std::vector<uint8_t>& indices, int minCodeSize,
                               const LzwOptions& options = {});

// Bits written low bit first, for hand-made code streams.
class BitWriter {
 public:
  void Put(int code, int size);
  std::vector<uint8_t> Bytes() const;

 private:
  std::vector<uint8_t> bytes_;
  uint32_t acc_ = 0;
  int count_ = 0;
};

struct Frame {
  int left = 0, top = 0, width = 1, height = 1;
  // width x height colour indices, rows top to bottom; the writer puts
  // them in interlaced order when interlaced is set.
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> localColors;  // 0xRRGGBB; empty: no local table
  bool interlaced = false;
  bool control = false;  // write a graphic control extension
  int disposal = 0;
  int delay = 0;
  int transparent = -1;
  int minCodeSize = 2;
  LzwOptions lzw;
  std::optional<std::vector<uint8_t>> rawData;  // compressed bytes as given
  std::vector<uint8_t> before;                  // bytes written before the frame
};

struct Gif {
  std::string signature = "GIF89a";
  int width = 1, height = 1;
  std::vector<uint32_t> globalColors;  // empty: no global table
  int loop = -1;                       // NETSCAPE loop count; -1: none
  std::vector<Frame> frames;
  bool trailer = true;
};

std::vector<uint8_t> Encode(const Gif& gif);

// A frame of one colour.
Frame Solid(int left, int top, int width, int height, uint8_t index);

}  // namespace gif_test
