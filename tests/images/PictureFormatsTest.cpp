// Format detection and the decoders, checked against each other: the suites
// hold the same picture in many encodings, so each must decode to the same
// pixels as its plainest form.
#include <gtest/gtest.h>

#include <string>

#include "images/BmpReader.h"
#include "images/ImageKind.h"
#include "images/ImageLoaders.h"
#include "platform/core/PictureDecoder.h"
#include "tests/images/PictureTestSupport.h"
#include "tests/support/TestGraphics.h"

namespace {

using namespace picture_test;

class PictureFormats : public testing::Test {
 protected:
  static void SetUpTestSuite() { testing_support::InstallGraphics(); }
};

TEST_F(PictureFormats, KindIsToldByTheFirstBytes) {
  struct Case {
    std::string bytes;
    TImageKind kind;
  } cases[] = {
      {"GIF87a", ikGif87},
      {"GIF89a", ikGif89},
      {"GIF8", ikGif87},  // the fifth byte counts as zero, which is not "9"
      {"BM", ikBmp},
      {std::string("\x89PNG", 4), ikPng},
      {std::string("\xFF\xD8\xFF", 3), ikJpeg},
      {"", ikOther},
      {"B", ikOther},
      {"GIF9", ikOther},
      {std::string("\x89PNx", 4), ikOther},
      {"<html>", ikOther},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ImageKindOf(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.kind)
        << c.bytes;
}

TEST_F(PictureFormats, FileKindGoesByContentNotByName) {
  // A JPEG and a PNG of the corpus; the names say nothing here.
  EXPECT_EQ(ImageKindOfFile(Corpus("jpeg", "pillow-tests--hopper_gray.jpg")), ikJpeg);
  EXPECT_EQ(ImageKindOfFile(Corpus("png", "pngsuite--png_basn2c08.png")), ikPng);
  EXPECT_EQ(ImageKindOfFile(Corpus("bmp", "bmpsuite--g_rgb24.bmp")), ikBmp);
  EXPECT_EQ(ImageKindOfFile(Corpus("bmp", "no-such-file.bmp")), ikOther);
}

// Every BMP encoding of the suite's picture decodes to the pixels of its
// plain form.
TEST_F(PictureFormats, BmpEncodingsAgree) {
  struct Case {
    const char* file;
    const char* reference;
    int tolerance;  // channel levels: fewer bits per channel round differently
  } cases[] = {
      {"g_pal8-0.bmp", "g_pal8.bmp", 0},       {"g_pal8os2.bmp", "g_pal8.bmp", 0},
      {"g_pal8rle.bmp", "g_pal8.bmp", 0},      {"g_pal8topdown.bmp", "g_pal8.bmp", 0},
      {"g_pal8v4.bmp", "g_pal8.bmp", 0},       {"g_pal8v5.bmp", "g_pal8.bmp", 0},
      {"g_pal4rle.bmp", "g_pal4.bmp", 0},      {"g_rgb32.bmp", "g_rgb24.bmp", 0},
      {"g_rgb32bf.bmp", "g_rgb24.bmp", 0},     {"g_rgb32bfdef.bmp", "g_rgb24.bmp", 0},
      {"g_rgb16bfdef.bmp", "g_rgb16.bmp", 0},  {"g_rgb16-565.bmp", "g_rgb24.bmp", 8},
      {"g_rgb16.bmp", "g_rgb24.bmp", 8},
  };
  for (const Case& c : cases) {
    auto picture = LoadPictureFile(Corpus("bmp", std::string("bmpsuite--") + c.file), true);
    auto reference = LoadPictureFile(Corpus("bmp", std::string("bmpsuite--") + c.reference), true);
    ASSERT_TRUE(picture && reference) << c.file;
    EXPECT_EQ(picture->Width(), 127) << c.file;
    EXPECT_EQ(picture->Height(), 64) << c.file;
    EXPECT_LE(MaxChannelDifference(*picture, *reference), c.tolerance) << c.file;
  }
}

TEST_F(PictureFormats, SelectedPixelsOfKnownFiles) {
  struct Case {
    const char* folder;
    const char* file;
    int x, y;
    uint32_t pixel;
  } cases[] = {
      // PngSuite's basn2c08: red rises to the right in the top row.
      {"png", "pngsuite--png_basn2c08.png", 0, 0, 0xFFFFFFFF},
      {"png", "pngsuite--png_basn0g08.png", 0, 0, 0xFF000000},
  };
  for (const Case& c : cases) {
    auto picture = LoadPictureFile(Corpus(c.folder, c.file), true);
    ASSERT_TRUE(picture) << c.file;
    EXPECT_EQ(picture->Pixel(c.x, c.y), c.pixel) << c.file << " at " << c.x << "," << c.y;
  }
}

// The one-bit pictures of bmpsuite draw one shape with different palettes:
// where g_pal1 is black, g_pal1wb (its palette the other way round) is
// black too, and g_pal1bg takes its first colour.
TEST_F(PictureFormats, OneBitPalettes) {
  auto plain = LoadPictureFile(Corpus("bmp", "bmpsuite--g_pal1.bmp"), true);
  auto swapped = LoadPictureFile(Corpus("bmp", "bmpsuite--g_pal1wb.bmp"), true);
  auto coloured = LoadPictureFile(Corpus("bmp", "bmpsuite--g_pal1bg.bmp"), true);
  ASSERT_TRUE(plain && swapped && coloured);
  EXPECT_EQ(MaxChannelDifference(*plain, *swapped), 0);
  ASSERT_EQ(coloured->Width(), plain->Width());
  uint32_t onBlack = 0, onWhite = 0;
  for (size_t i = 0; i < plain->Pixels().size(); ++i) {
    uint32_t p = plain->Pixels()[i], c = coloured->Pixels()[i];
    ASSERT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu);
    uint32_t& seen = p == 0xFF000000u ? onBlack : onWhite;
    if (!seen) seen = c;
    EXPECT_EQ(c, seen) << i;
  }
  EXPECT_NE(onBlack, onWhite);
  EXPECT_NE(onBlack, 0xFF000000u);
}

// PngSuite ships BMP copies of some of its pictures: our BMP reader and
// libpng must agree on them.
TEST_F(PictureFormats, PngAgreesWithItsBmpCopy) {
  for (const char* name : {"basi0g01", "ccwn2c08", "cm0n0g04", "cs5n2c08", "cten0g04", "f04n2c08",
                           "s01i3p01", "s05i3p02", "s07i3p02", "s08i3p02", "s34i3p04"}) {
    auto png = LoadPictureFile(Corpus("png", std::string("pngsuite--png_") + name + ".png"), true);
    auto bmp = LoadPictureFile(Corpus("bmp", std::string("pngsuite--bmp_") + name + ".bmp"), true);
    ASSERT_TRUE(png && bmp) << name;
    EXPECT_LE(MaxChannelDifference(*png, *bmp), 1) << name;
  }
}

TEST_F(PictureFormats, JpegIsCloseToItsBmpCopy) {
  auto jpeg = LoadPictureFile(Corpus("jpeg", "libsdl2-image-tests--SDL2_image_sample.jpg"), true);
  auto bmp = LoadPictureFile(Corpus("bmp", "libsdl2-image-tests--SDL2_image_sample.bmp"), true);
  ASSERT_TRUE(jpeg && bmp);
  EXPECT_LT(MeanChannelDifference(*jpeg, *bmp), 8.0);
}

TEST_F(PictureFormats, DamagedBmpHeadersAreRefusedWithAReason) {
  std::string pixels2x2(16, '\0');  // 24 bits, rows padded to 8 bytes
  struct Case {
    const char* what;
    BmpFields fields;
    const char* reason;
  } cases[] = {
      {"absurd size", {60000, 60000, 1, 24, 0, 0, "", pixels2x2}, "picture too large"},
      {"absurd size, top-down", {16384, -16384, 1, 24, 0, 0, "", pixels2x2}, "picture too large"},
      {"no planes", {2, 2, 0, 24, 0, 0, "", pixels2x2}, "bad plane count"},
      {"zero width", {0, 2, 1, 24, 0, 0, "", pixels2x2}, "bad picture size"},
      {"negative width", {-2, 2, 1, 24, 0, 0, "", pixels2x2}, "bad picture size"},
      {"odd depth", {2, 2, 1, 7, 0, 0, "", pixels2x2}, "unsupported bit count"},
      {"RLE8 at 24 bits", {2, 2, 1, 24, 1, 0, "", pixels2x2}, "RLE8 needs 8 bits"},
      {"RLE top-down", {2, -2, 1, 8, 1, 0, std::string(1024, '\0'), pixels2x2},
       "compressed pictures cannot be top-down"},
      {"JPEG inside", {2, 2, 1, 24, 4, 0, "", pixels2x2}, "unsupported compression"},
      {"pixels cut short", {2, 2, 1, 24, 0, 0, "", std::string(10, '\0')}, "pixel data cut short"},
      {"palette cut short", {2, 2, 1, 8, 0, 0, std::string(40, '\0'), ""}, "palette cut short"},
  };
  for (const Case& c : cases) {
    std::string file = MakeBmp(c.fields);
    plat::Bitmap out;
    std::string error;
    EXPECT_FALSE(ReadBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), out, &error))
        << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
    EXPECT_TRUE(out.Empty()) << c.what;
  }
}

TEST_F(PictureFormats, RleRunsPastThePictureStopAtItsEdge) {
  // 2 x 2, 8 bits: a run of 200 pixels, a move far outside, then literals.
  std::string palette = std::string("\x00\x00\xFF\x00", 4) + std::string("\xFF\x00\x00\x00", 4);
  std::string rle = std::string("\xC8\x01", 2) + std::string("\x00\x02\xFF\xFF", 4) +
                    std::string("\x00\x03\x01\x01\x01\x00", 6) + std::string("\x00\x01", 2);
  std::string file = MakeBmp({2, 2, 1, 8, 1, 2, palette, rle});
  plat::Bitmap out;
  ASSERT_TRUE(ReadBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), out));
  ASSERT_EQ(out.Width(), 2);
  // The bottom row (first in the file) took the run of colour 1 (blue);
  // the top row was never reached and keeps colour 0 (red).
  EXPECT_EQ(out.Pixel(0, 1), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(0, 0), 0xFFFF0000u);
}

TEST_F(PictureFormats, PaletteDeclaredLargerThanTheDepthIsCutToIt) {
  // 1 bit a pixel, three entries declared: blue, red and (never usable) green.
  std::string palette = std::string("\xFF\x00\x00\x00\x00\x00\xFF\x00\x00\xFF\x00\x00", 12);
  std::string file = MakeBmp({2, 1, 1, 1, 0, 3, palette, std::string("\x40\x00\x00\x00", 4)});
  plat::Bitmap out;
  ASSERT_TRUE(ReadBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), out));
  EXPECT_EQ(out.Pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(1, 0), 0xFFFF0000u);
}

TEST_F(PictureFormats, IndexBeyondThePaletteReadsAsBlack) {
  std::string palette = std::string("\xFF\xFF\xFF\x00", 4);
  // 1 x 1, 8 bits, index 9 of a one-entry palette.
  std::string file = MakeBmp({1, 1, 1, 8, 0, 1, palette, std::string("\x09\x00\x00\x00", 4)});
  plat::Bitmap out;
  ASSERT_TRUE(ReadBmp(reinterpret_cast<const uint8_t*>(file.data()), file.size(), out));
  EXPECT_EQ(out.Pixel(0, 0), 0xFF000000u);
}

TEST_F(PictureFormats, AFormatWithoutADecoderCannotBeLoaded) {
  std::string png = Corpus("png", "pngsuite--png_basn2c08.png");
  plat::PictureDecoder* saved = plat::DecoderFor(plat::PictureFormat::Png);
  ASSERT_TRUE(saved);
  plat::SetDecoder(plat::PictureFormat::Png, nullptr);
  EXPECT_FALSE(LoadPictureFile(png, true));
  plat::SetDecoder(plat::PictureFormat::Png, saved);
  EXPECT_TRUE(LoadPictureFile(png, true));
}

}  // namespace
