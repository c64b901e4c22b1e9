// Transparent colours of GIF and PNG files, masks, and the still-picture
// loaders that put them together.
#include <gtest/gtest.h>

#include <string>

#include "images/ImageLoaders.h"
#include "images/SharedPictures.h"
#include "images/Transparency.h"
#include "tests/images/PictureTestSupport.h"
#include "tests/support/TestGraphics.h"

namespace {

using namespace picture_test;

// Points into the string's own storage, so the string must stay alive and unchanged while the scan
// reads it. The size is passed separately from the string, because the hand-made files contain
// zero bytes.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

class Transparency : public testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each test, so all tests below share
  // what it installs.
  static void SetUpTestSuite() { testing_support::InstallGraphics(); }
};

// Three entries of red, green and blue; entry 2 is bytes 6 to 8, or 0x70, 0x80, 0x90. No byte
// value repeats, so a wrong entry or swapped channels would show in the result.
std::string Palette3() { return std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90", 9); }

// For indexed pictures the expected colour is the palette entry of the last tRNS byte: three bytes
// give index 2, one byte gives index 0. Four bytes would need index 3 of a three-entry palette, so
// nothing is found. Truecolour samples take two bytes a channel: at 8 bits the low byte counts, at
// 16 bits the high one. The oversized palette is 771 bytes, which is 257 entries of 3.
TEST_F(Transparency, PngChunkScan) {
  struct Case {
    const char* what;
    std::string file;
    bool found;
    plat::TColor color;
  } cases[] = {
      {"indexed, tRNS of 3 entries: palette colour 2",
       PngSignature() + Chunk("IHDR", Ihdr(8, 3)) + Chunk("PLTE", Palette3()) +
           Chunk("tRNS", std::string(3, '\0')) + Chunk("IDAT", ""),
       true, plat::Rgb(0x70, 0x80, 0x90)},
      {"indexed, tRNS of 1 entry: palette colour 0",
       PngSignature() + Chunk("IHDR", Ihdr(8, 3)) + Chunk("PLTE", Palette3()) +
           Chunk("tRNS", std::string(1, '\0')),
       true, plat::Rgb(0x10, 0x20, 0x30)},
      {"tRNS longer than the palette",
       PngSignature() + Chunk("IHDR", Ihdr(8, 3)) + Chunk("PLTE", Palette3()) +
           Chunk("tRNS", std::string(4, '\0')),
       false, 0},
      {"truecolour: the sample",
       PngSignature() + Chunk("IHDR", Ihdr(8, 2)) + Chunk("tRNS", std::string("\0\x11\0\x22\0\x33", 6)),
       true, plat::Rgb(0x11, 0x22, 0x33)},
      {"truecolour at 16 bits: the high bytes",
       PngSignature() + Chunk("IHDR", Ihdr(16, 2)) + Chunk("tRNS", std::string("\x11\0\x22\0\x33\0", 6)),
       true, plat::Rgb(0x11, 0x22, 0x33)},
      {"grey pictures have none", PngSignature() + Chunk("IHDR", Ihdr(8, 0)) + Chunk("tRNS", "\0\0"),
       false, 0},
      {"tRNS after the pixel data is not looked at",
       PngSignature() + Chunk("IHDR", Ihdr(8, 3)) + Chunk("PLTE", Palette3()) + Chunk("IDAT", "") +
           Chunk("tRNS", std::string(1, '\0')),
       false, 0},
      {"palette larger than 256 entries",
       PngSignature() + Chunk("IHDR", Ihdr(8, 3)) + Chunk("PLTE", std::string(771, '\1')) +
           Chunk("tRNS", std::string(1, '\0')),
       false, 0},
      {"chunk length past the end", PngSignature() + std::string("\x7F\xFF\xFF\xFFIHDR", 8), false, 0},
      {"not a PNG", "GIF89a", false, 0},
  };
  for (const Case& c : cases) {
    // Matches none of the expected colours, so a scan that reports success without storing a
    // colour fails the comparison below.
    plat::TColor color = 0xDEAD;
    EXPECT_EQ(PngTransparentColorOf(Bytes(c.file), c.file.size(), color), c.found) << c.what;
    // Rows that find nothing carry 0 only to fill the field; what the scan leaves in the colour
    // then is not tested.
    if (c.found) {
      EXPECT_EQ(color, c.color) << c.what;
    }
  }
}

// The same question asked by path; a file that cannot be opened answers false, just like one
// without transparency.
TEST_F(Transparency, PngSuiteFilesWithTransparency) {
  plat::TColor color = 0;
  EXPECT_TRUE(PngTransparentColor(Corpus("png", "pngsuite--png_tbbn3p08.png"), color));
  EXPECT_FALSE(PngTransparentColor(Corpus("png", "pngsuite--png_basn3p08.png"), color));
  EXPECT_FALSE(PngTransparentColor(Corpus("png", "no-such-file.png"), color));
}

// Signature (6 bytes), screen descriptor (7) and colour table (6), so the text given begins at
// offset 19. The table is written whatever the packed byte says, so that byte must announce two
// colours: in 0x80 the top bit declares a global table and the low three bits, n = 0, give 2^(n+1)
// = 2 entries.
std::string GifHead(uint8_t packed, const std::string& afterTable) {
  std::string s = "GIF89a";
  s += std::string("\x02\x00\x02\x00", 4);
  s += char(packed);
  s += std::string(2, '\0');
  // Global table of two colours (n = 0): black, then 0x102030.
  s += std::string("\0\0\0\x10\x20\x30", 6);
  return s + afterTable;
}

// The control extension is 21 F9, length 4, flags, two delay bytes, colour index and a terminator.
// Bit 0 of the flags makes the index valid; index 1 is the table's second colour. The GIF87a row
// swaps only the six signature bytes, so the version alone decides it.
TEST_F(Transparency, GifHeaderScan) {
  struct Case {
    const char* what;
    std::string file;
    bool found;
  } cases[] = {
      {"control extension with the flag, index 1",
       GifHead(0x80, std::string("\x21\xF9\x04\x01\x00\x00\x01\x00", 8)), true},
      {"flag clear", GifHead(0x80, std::string("\x21\xF9\x04\x00\x00\x00\x01\x00", 8)), false},
      {"no control extension first", GifHead(0x80, std::string("\x2C\x00\x00\x00", 4)), false},
      {"GIF87a has none",
       "GIF87a" + GifHead(0x80, std::string("\x21\xF9\x04\x01\x00\x00\x01\x00", 8)).substr(6), false},
      {"cut short", GifHead(0x80, "\x21"), false},
  };
  for (const Case& c : cases) {
    plat::TColor color = 0;
    EXPECT_EQ(GifTransparentColorOf(Bytes(c.file), c.file.size(), color), c.found) << c.what;
    if (c.found) {
      // One colour serves every row that finds something, since such rows point at index 1.
      EXPECT_EQ(color, plat::Rgb(0x10, 0x20, 0x30)) << c.what;
    }
  }
}

// With false as second argument the colour comes from the lower left pixel and the third argument
// is ignored; with true the given colour is used instead. Rows count downwards, so in this 3 x 2
// picture the lower left is (0, 1).
TEST_F(Transparency, MaskIsWhiteWhereTheColourIs) {
  plat::Bitmap b(3, 2, 0xFF112233);
  b.SetPixel(1, 0, 0xFF445566);
  b.SetPixel(0, 1, 0xFF778899);  // lower left
  // Same colour as the lower left pixel but not touching it: the mask goes by colour, not by
  // connected area.
  b.SetPixel(2, 0, 0xFF778899);
  auto lowerLeft = MakeMask(b, false, 0);
  ASSERT_TRUE(lowerLeft);
  EXPECT_TRUE(lowerLeft->IsWhite(0, 1));
  EXPECT_TRUE(lowerLeft->IsWhite(2, 0));
  EXPECT_FALSE(lowerLeft->IsWhite(1, 0));
  EXPECT_FALSE(lowerLeft->IsWhite(1, 1));
  auto given = MakeMask(b, true, plat::Rgb(0x44, 0x55, 0x66));
  ASSERT_TRUE(given);
  EXPECT_TRUE(given->IsWhite(1, 0));
  EXPECT_FALSE(given->IsWhite(0, 1));
  // An empty picture has no lower left pixel to take a colour from, and the result is null.
  EXPECT_FALSE(MakeMask(plat::Bitmap(), false, 0));
}

TEST_F(Transparency, StillImageFileLoader) {
  struct Case {
    const char* file;
    TTransparency asked;
    bool loads;
    // The kind is passed in as the request and comes back as what was applied. A file's own
    // transparency turns trOpaque into trPng, while a failed load leaves the request as it was.
    TTransparency kind;
    bool masked;
  } cases[] = {
      {"pngsuite--png_tbbn3p08.png", trOpaque, true, trPng, true},
      {"pngsuite--png_basn3p08.png", trOpaque, true, trOpaque, false},
      {"pngsuite--png_basn3p08.png", trLowerLeft, true, trLowerLeft, true},
      {"pngsuite--png_xs1n0g01.png", trOpaque, false, trOpaque, false},
      {"no-such-file.png", trLowerLeft, false, trLowerLeft, false},
  };
  for (const Case& c : cases) {
    TTransparency kind = c.asked;
    std::unique_ptr<plat::MaskBitmap> mask;
    auto bitmap = LoadImageFile(Corpus("png", c.file), kind, mask);
    EXPECT_EQ(bool(bitmap), c.loads) << c.file;
    EXPECT_EQ(kind, c.kind) << c.file;
    EXPECT_EQ(bool(mask), c.masked) << c.file;
    // Rows that fail to load or have no mask hold null here, so sizes are compared only when both
    // exist.
    if (bitmap && mask) {
      EXPECT_EQ(mask->Width(), bitmap->Width());
      EXPECT_EQ(mask->Height(), bitmap->Height());
    }
  }
}

TEST_F(Transparency, HostStreamLoader) {
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot stand
  // in a lambda that returns a string.
  auto read = [](const char* folder, const char* file) {
    std::string bytes;
    EXPECT_TRUE(ReadPictureFile(Corpus(folder, file), bytes)) << file;
    return bytes;
  };
  std::string bmp = read("bmp", "bmpsuite--g_rgb24.bmp");
  std::string jpeg = read("jpeg", "pillow-tests--hopper_gray.jpg");
  std::string png = read("png", "pngsuite--png_basn2c08.png");
  struct Case {
    const char* what;
    std::string data;
    TTransparency asked;
    bool loads;
    // A JPEG asked for with trLowerLeft loads but comes back as trOpaque without a mask, so
    // callers must read the kind again after the call.
    TTransparency kind;
    bool masked;
  } cases[] = {
      {"BMP", bmp, trOpaque, true, trOpaque, false},
      {"BMP with TRANSP", bmp, trLowerLeft, true, trLowerLeft, true},
      {"JPEG with TRANSP stays opaque", jpeg, trLowerLeft, true, trOpaque, false},
      {"PNG comes only from files", png, trOpaque, false, trOpaque, false},
      {"16 bytes of a BMP", bmp.substr(0, 16), trOpaque, false, trOpaque, false},
      {"nothing", "", trOpaque, false, trOpaque, false},
  };
  for (const Case& c : cases) {
    TTransparency kind = c.asked;
    std::unique_ptr<plat::MaskBitmap> mask;
    auto bitmap = LoadImageStream(c.data, kind, mask);
    EXPECT_EQ(bool(bitmap), c.loads) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_EQ(bool(mask), c.masked) << c.what;
  }
}

TEST_F(Transparency, SharedPicturesAreSixteenSquare) {
  EXPECT_EQ(PendingPicture().Width(), 16);
  EXPECT_EQ(PendingPicture().Height(), 16);
  EXPECT_EQ(BrokenPicture().Width(), 16);
  // Fatal, because the mask pixels read below would lie outside a smaller mask.
  ASSERT_EQ(BrokenMask().Width(), 16);
  // The rounded square's corners are transparent, its middle is not; the
  // exclamation mark is black on yellow.
  EXPECT_TRUE(BrokenMask().IsWhite(0, 0));
  // White in a mask means transparent, so the middle must not be white.
  EXPECT_FALSE(BrokenMask().IsWhite(8, 8));
  EXPECT_EQ(BrokenPicture().Pixel(7, 4), 0xFF000000u);
  EXPECT_EQ(BrokenPicture().Pixel(3, 8), 0xFFFFE000u);
}

}  // namespace
