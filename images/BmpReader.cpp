/*
 * Turns the bytes of a bitmap file into a picture whose pixels are all opaque. ReadBmp empties the
 * output and hands the data to a Reader, which parses the header, then the palette, and then picks
 * a decoder by compression and bit depth: run-length, palette index or direct colour. The Header
 * filled in the first step steers the later ones, while the pixel offset and the palette stay in
 * the Reader. The order matters, because size and range checks must come before pixel memory is
 * taken and rows are addressed.
 */
#include "images/BmpReader.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/core/PictureDecoder.h"

namespace {

constexpr int kFileHeaderSize = 14;

enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3, kBiAlphaBitFields = 6 };

uint32_t U16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
uint32_t U32(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// One colour channel of a bit-field mask: where it sits and how wide it is.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;

  // Shifts the mask's lowest set bit down to bit 0 and keeps what remains as the highest value.
  // 0x7C00 gives shift 10 and max 31, and 31 & 32 is 0, so it passes; 0x5 leaves 5 & 6 = 4 and is
  // refused. A zero mask is accepted as a channel whose level is 0, and must return early because
  // a shift by 32 would be undefined.
  static bool Make(uint32_t mask, Channel& out) {
    out = Channel();
    if (mask == 0) return true;
    out.shift = std::countr_zero(mask);
    uint32_t bits = mask >> out.shift;
    // Only one unbroken run of bits is a channel.
    if ((bits & (bits + 1)) != 0) return false;
    out.mask = mask;
    out.max = bits;
    return true;
  }
  uint32_t Level(uint32_t pixel) const {
    if (max == 0) return 0;
    uint32_t v = (pixel & mask) >> shift;
    // Adding half of max rounds to the nearest level: a 5-bit 16 gives (4080 + 15) / 31 = 132, and
    // 31 gives 255. The product needs 64 bits because a mask may be up to 32 bits wide.
    return static_cast<uint32_t>((uint64_t{v} * 255 + max / 2) / max);
  }
};

struct Header {
  int width = 0;
  int height = 0;  // always positive; topDown tells the order
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kBiRgb;
  uint32_t colorsUsed = 0;
  int paletteEntrySize = 4;
  size_t paletteOffset = 0;
  uint32_t masks[3] = {0, 0, 0};
  bool hasMasks = false;
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size, std::string* error)
      : d_(data), n_(size), error_(error) {}

  bool Read(plat::Bitmap& out) {
    Header h;
    if (!ReadHeader(h) || !ReadPalette(h)) return false;
    if (!plat::PictureSizeAcceptable(h.width, h.height)) return Fail("picture too large");
    // This also guards the subtraction further down, which would wrap round if the offset lay past
    // the end.
    if (pixelOffset_ >= n_) return Fail("no pixel data");
    if (h.compression == kBiRle8 || h.compression == kBiRle4) {
      out.SetSize(h.width, h.height, palette_.empty() ? 0xFF000000u : palette_[0]);
      DecodeRle(h, out);
      return true;
    }
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    size_t rowBytes = ((static_cast<size_t>(h.bits) * h.width + 31) / 32) * 4;
    if (rowBytes * h.height > n_ - pixelOffset_) return Fail("pixel data cut short");
    out.SetSize(h.width, h.height);
    if (h.bits <= 8) {
      DecodeIndexed(h, rowBytes, out);
    } else if (!DecodeDirect(h, rowBytes, out)) {
      // The bitmap already has its size when a bad mask is found, so it is emptied again for the
      // refusal.
      out = plat::Bitmap();
      return false;
    }
    return true;
  }

 private:
  bool Fail(const char* reason) {
    if (error_) *error_ = reason;
    return false;
  }

  bool ReadHeader(Header& h) {
    // These 26 bytes cover the file header and the smallest picture header; longer headers are
    // checked once their size is known.
    if (n_ < kFileHeaderSize + 12 || d_[0] != 'B' || d_[1] != 'M') return Fail("not a BMP file");
    pixelOffset_ = U32(d_ + 10);
    const uint8_t* p = d_ + kFileHeaderSize;
    uint32_t headerSize = U32(p);
    bool core = headerSize == 12;
    bool os2 = headerSize == 16 || headerSize == 64;
    bool windows = headerSize == 40 || headerSize == 52 || headerSize == 56 ||
                   headerSize == 108 || headerSize == 124;
    if (!core && !os2 && !windows) return Fail("unknown header size");
    if (headerSize > n_ - kFileHeaderSize) return Fail("header cut short");
    long long width, height;
    uint32_t planes;
    if (core) {
      width = U16(p + 4);
      height = static_cast<int16_t>(U16(p + 6));
      planes = U16(p + 8);
      h.bits = static_cast<int>(U16(p + 10));
      h.paletteEntrySize = 3;
    } else {
      width = static_cast<int32_t>(U32(p + 4));
      height = static_cast<int32_t>(U32(p + 8));
      planes = U16(p + 12);
      h.bits = static_cast<int>(U16(p + 14));
      // A 16-byte header ends before this field and keeps the defaults: no compression and a full
      // palette.
      if (headerSize >= 20) h.compression = U32(p + 16);
      if (headerSize >= 36) h.colorsUsed = U32(p + 32);
    }
    if (planes != 1) return Fail("bad plane count");
    // INT32_MIN is refused because its positive counterpart, 2147483648, does not fit the int
    // height.
    if (width <= 0 || height == 0 || height == INT32_MIN) return Fail("bad picture size");
    h.width = static_cast<int>(width);
    h.topDown = height < 0;
    h.height = static_cast<int>(height < 0 ? -height : height);
    // OS/2 2.x gives compression values 3 and 4 other meanings (Huffman,
    // RLE24), which we do not read.
    if (os2 && h.compression > kBiRle4) return Fail("unsupported compression");
    switch (h.compression) {
      case kBiRgb:
        if (h.bits != 1 && h.bits != 2 && h.bits != 4 && h.bits != 8 && h.bits != 16 &&
            h.bits != 24 && h.bits != 32)
          return Fail("unsupported bit count");
        break;
      case kBiRle8:
        if (h.bits != 8) return Fail("RLE8 needs 8 bits");
        break;
      case kBiRle4:
        if (h.bits != 4) return Fail("RLE4 needs 4 bits");
        break;
      case kBiBitFields:
      case kBiAlphaBitFields:
        if (h.bits != 16 && h.bits != 32) return Fail("bit fields need 16 or 32 bits");
        break;
      default: return Fail("unsupported compression");
    }
    if (h.topDown && (h.compression == kBiRle8 || h.compression == kBiRle4))
      return Fail("compressed pictures cannot be top-down");
    size_t afterHeader = kFileHeaderSize + headerSize;
    if (h.compression == kBiBitFields || h.compression == kBiAlphaBitFields) {
      // Version 3 headers keep the masks after the header, later ones inside.
      size_t at = headerSize >= 52 ? kFileHeaderSize + 40 : afterHeader;
      if (at + 12 > n_) return Fail("bit-field masks cut short");
      for (int i = 0; i < 3; ++i) h.masks[i] = U32(d_ + at + 4 * i);
      h.hasMasks = true;
      if (headerSize == 40) afterHeader += h.compression == kBiAlphaBitFields ? 16 : 12;
    }
    h.paletteOffset = afterHeader;
    return true;
  }

  bool ReadPalette(const Header& h) {
    if (h.bits > 8) return true;
    uint32_t entries = h.colorsUsed;
    uint32_t most = 1u << h.bits;
    // Entries beyond what the bit count can index are never used: a
    // palette declared larger is read only as far as it can be.
    if (entries == 0 || entries > most) entries = most;
    size_t bytes = size_t{entries} * h.paletteEntrySize;
    // The offset is tested first so that the subtraction cannot wrap.
    if (h.paletteOffset > n_ || bytes > n_ - h.paletteOffset) return Fail("palette cut short");
    palette_.resize(entries);
    const uint8_t* p = d_ + h.paletteOffset;
    for (uint32_t i = 0; i < entries; ++i, p += h.paletteEntrySize)
      palette_[i] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    return true;
  }

  // A palette may hold fewer colours than the bit count can index, say 10 at 8 bits, so each
  // lookup tests the index.
  uint32_t PaletteColor(uint32_t index) const {
    return index < palette_.size() ? palette_[index] : 0xFF000000u;
  }

  // In a bottom-up picture of height 10, file row 0 lands in output row 9.
  int OutRow(const Header& h, int fileRow) const {
    return h.topDown ? fileRow : h.height - 1 - fileRow;
  }

  void DecodeIndexed(const Header& h, size_t rowBytes, plat::Bitmap& out) {
    uint32_t valueMask = (1u << h.bits) - 1;
    for (int r = 0; r < h.height; ++r) {
      const uint8_t* src = d_ + pixelOffset_ + rowBytes * r;
      uint32_t* dest = out.Row(OutRow(h, r));
      for (int x = 0; x < h.width; ++x) {
        size_t bit = static_cast<size_t>(x) * h.bits;
        // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 2 starts at bit
        // 8 and is shifted by 4, and x = 3 starts at bit 12 and is shifted by 0; both come from
        // byte 1.
        int shift = 8 - h.bits - static_cast<int>(bit % 8);
        dest[x] = PaletteColor((src[bit / 8] >> shift) & valueMask);
      }
    }
  }

  bool DecodeDirect(const Header& h, size_t rowBytes, plat::Bitmap& out) {
    if (h.bits == 24) {
      for (int r = 0; r < h.height; ++r) {
        const uint8_t* s = d_ + pixelOffset_ + rowBytes * r;
        uint32_t* dest = out.Row(OutRow(h, r));
        for (int x = 0; x < h.width; ++x, s += 3)
          dest[x] = 0xFF000000u | (uint32_t{s[2]} << 16) | (uint32_t{s[1]} << 8) | s[0];
      }
      return true;
    }
    uint32_t masks[3];
    if (h.hasMasks) {
      std::copy(h.masks, h.masks + 3, masks);
    } else if (h.bits == 16) {
      masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else {
      masks[0] = 0xFF0000, masks[1] = 0x00FF00, masks[2] = 0x0000FF;
    }
    Channel c[3];
    for (int i = 0; i < 3; ++i)
      if (!Channel::Make(masks[i], c[i])) return Fail("bit-field mask not contiguous");
    for (int r = 0; r < h.height; ++r) {
      const uint8_t* s = d_ + pixelOffset_ + rowBytes * r;
      uint32_t* dest = out.Row(OutRow(h, r));
      for (int x = 0; x < h.width; ++x) {
        uint32_t v = h.bits == 16 ? U16(s + 2 * x) : U32(s + 4 * x);
        dest[x] = 0xFF000000u | (c[0].Level(v) << 16) | (c[1].Level(v) << 8) | c[2].Level(v);
      }
    }
    return true;
  }

  // Runs and escapes as GDI writes them; the picture is bottom-up.
  void DecodeRle(const Header& h, plat::Bitmap& out) {
    bool four = h.compression == kBiRle4;
    size_t i = pixelOffset_;
    int x = 0, row = 0;
    auto put = [&](uint32_t index) {
      // Pixels outside the picture are dropped but x still advances, so a literal block that is
      // too long never spills into the next row.
      if (x < h.width && row < h.height) out.Row(h.height - 1 - row)[x] = PaletteColor(index);
      ++x;
    };
    while (i + 1 < n_ && row < h.height) {
      uint32_t count = d_[i], value = d_[i + 1];
      i += 2;
      if (count > 0) {
        // In RLE4 the two halves of the byte alternate, high half first: count 5 with 0x3A gives
        // 3, A, 3, A, 3.
        for (uint32_t k = 0; k < count && x < h.width; ++k)
          put(four ? ((k & 1) ? value & 0x0F : value >> 4) : value);
        continue;
      }
      if (value == 0) {  // end of line
        x = 0;
        ++row;
      } else if (value == 1) {  // end of picture
        return;
      } else if (value == 2) {  // move right and up
        if (i + 1 >= n_) return;
        // Clamping to the width keeps x bounded however many moves follow; a row past the bottom
        // ends the loop.
        x = std::min(x + d_[i], h.width);
        row += d_[i + 1];
        i += 2;
      } else {  // value literal pixels, padded to a 16-bit boundary
        size_t bytes = four ? (value + 1) / 2 : value;
        if (bytes > n_ - i) return;
        for (uint32_t k = 0; k < value; ++k) {
          uint8_t b = d_[i + (four ? k / 2 : k)];
          put(four ? ((k & 1) ? b & 0x0F : b >> 4) : b);
        }
        // Five RLE4 literals take 3 bytes, and the pad byte makes the step 4. Without it the next
        // pair would be read one byte early.
        i += bytes + (bytes & 1);
      }
    }
  }

  const uint8_t* d_;
  size_t n_;
  std::string* error_;
  size_t pixelOffset_ = 0;
  std::vector<uint32_t> palette_;
};

}  // namespace

bool ReadBmp(const uint8_t* data, size_t size, plat::Bitmap& out, std::string* error) {
  out = plat::Bitmap();
  if (!data) return false;
  return Reader(data, size, error).Read(out);
}
