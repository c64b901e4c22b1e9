/*
 * Finds the colour that the head of a GIF or PNG declares transparent, and builds masks from a
 * colour. The variants that take a name read only the start of the file and pass it to the
 * variants that take bytes, which set color only when they return true. MakeMask takes such a
 * colour, or a corner pixel of the bitmap instead, and compares it with each pixel.
 */
#include "images/Transparency.h"

#include <cstdio>
#include <cstring>

#include "images/ImageKind.h"
#include "platform/core/Files.h"

namespace {

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The first bytes of a file; false when it cannot be read.
bool ReadHead(const std::string& name, std::string& out, size_t limit) {
  std::string path = plat::ResolveExistingFile(name);
  if (path.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.resize(limit);
  size_t got = std::fread(out.data(), 1, limit, f);
  std::fclose(f);
  out.resize(got);
  return true;
}

}  // namespace

bool GifTransparentColorOf(const uint8_t* data, size_t size, plat::TColor& color) {
  constexpr size_t kLook = 790;
  uint8_t head[kLook] = {};
  // Short data leaves the rest of head zero, so the fixed offsets below can be read without a size
  // check for each.
  std::memcpy(head, data, size < kLook ? size : kLook);
  if (ImageKindOf(head, kLook) != ikGif89) return false;
  // Three bytes a colour: a size field of 7 gives 3 << 8 = 768 bytes, so the extension starts at
  // 781 and the seven bytes needed from it end at 787, inside the 790.
  size_t table = size_t{3} << ((head[10] & 7) + 1);
  size_t at = 13 + table;
  if (at + 7 > kLook) return false;
  if (head[at] != 0x21 || head[at + 1] != 0xF9 || (head[at + 3] & 1) == 0) return false;
  size_t entry = 13 + size_t{head[at + 6]} * 3;
  color = plat::Rgb(head[entry], head[entry + 1], head[entry + 2]);
  return true;
}

bool GifTransparentColor(const std::string& name, plat::TColor& color) {
  std::string head;
  if (!ReadHead(name, head, 790)) return false;
  return GifTransparentColorOf(reinterpret_cast<const uint8_t*>(head.data()), head.size(), color);
}

bool PngTransparentColorOf(const uint8_t* data, size_t size, plat::TColor& color) {
  if (size < 8 || ImageKindOf(data, size) != ikPng) return false;
  uint8_t ihdr[13] = {};
  uint8_t palette[768] = {};
  size_t paletteEntries = 0;
  bool haveHeader = false;
  size_t at = 8;
  while (at + 8 <= size) {
    uint32_t length = BigEndian32(data + at);
    const uint8_t* type = data + at + 4;
    size_t body = at + 8;
    // The loop condition keeps body within size, so this subtraction cannot wrap, whatever length
    // the chunk claims.
    if (length > size - body) return false;
    const uint8_t* chunk = data + body;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length < 13) return false;
      std::memcpy(ihdr, chunk, 13);
      haveHeader = true;
      if (ihdr[9] != 2 && ihdr[9] != 3) return false;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length > sizeof palette) return false;
      std::memcpy(palette, chunk, length);
      paletteEntries = length / 3;
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      if (!haveHeader || length == 0) return false;
      if (ihdr[9] == 3) {
        if (length > paletteEntries) return false;
        // length is at least 1 and at most paletteEntries here, so the entry is one that PLTE
        // filled: a length of 3 takes entry 2, bytes 6 to 8.
        const uint8_t* e = palette + (length - 1) * 3;
        color = plat::Rgb(e[0], e[1], e[2]);
        return true;
      }
      if (length < 6) return false;
      // Samples are 16 bits whatever the depth; at 16 bits the decoded
      // picture keeps the high byte.
      int low = ihdr[8] == 16 ? 0 : 1;
      color = plat::Rgb(chunk[low], chunk[2 + low], chunk[4 + low]);
      return true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      return false;
    }
    // Data and the 4-byte check value.
    if (size - body - length < 4) return false;
    at = body + length + 4;
  }
  return false;
}

bool PngTransparentColor(const std::string& name, plat::TColor& color) {
  std::string bytes;
  // The chunks before the pixel data are small; 64 KB holds them in
  // every real file.
  if (!ReadHead(name, bytes, 65536)) return false;
  return PngTransparentColorOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), color);
}

std::unique_ptr<plat::MaskBitmap> MakeMask(const plat::Bitmap& bitmap, bool useGiven,
                                           plat::TColor color) {
  if (bitmap.Empty()) return nullptr;
  uint32_t key = useGiven ? plat::ColorToPixel(color) : bitmap.Pixel(0, bitmap.Height() - 1);
  // The top byte is dropped here and from each pixel below, so 0xFF102030 and 0x00102030 count as
  // the same colour.
  key &= 0xFFFFFF;
  auto mask = std::make_unique<plat::MaskBitmap>(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) {
    const uint32_t* row = bitmap.Row(y);
    for (int x = 0; x < bitmap.Width(); ++x)
      if ((row[x] & 0xFFFFFF) == key) mask->Set(x, y, true);
  }
  return mask;
}
