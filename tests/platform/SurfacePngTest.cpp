// PNG files of raster pictures: a written picture reads back pixel for
// pixel, and failures come back as messages.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/raster/PngWriter.h"

namespace {

// Writes small bitmaps to files in the test temp directory, reads them back and compares size and
// pixels, then drives the writer and the reader into failures. Both report through a bool and a
// message string, so the tests check the two together.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tolvane_png_" + name;
}

TEST(SurfacePng, WrittenPicturesReadBackExactly) {
  // The factors keep each channel within its byte: at x = 6, y = 2 they give 222, 182 and 156, so
  // no colour spills into its neighbour.
  plat::Bitmap picture(7, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 7; ++x)
      picture.SetPixel(
          x, y, 0xFF000000u | static_cast<uint32_t>((x * 37) << 16 | (y * 91) << 8 | (x * y * 13)));
  // The alpha byte means nothing to the surface: it must not reach the file.
  plat::Bitmap stray = picture;
  stray.SetPixel(2, 1, stray.Pixel(2, 1) & 0x00FFFFFFu);
  stray.SetPixel(6, 2, stray.Pixel(6, 2) & 0x7FFFFFFFu);
  for (const plat::Bitmap* written : {&picture, &stray}) {
    const std::string path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(plat::raster::WritePng(*written, path, &error)) << error;
    plat::Bitmap back;
    ASSERT_TRUE(plat::raster::ReadPng(path, &back, &error)) << error;
    EXPECT_EQ(back.Width(), 7);
    EXPECT_EQ(back.Height(), 3);
    // Both rounds compare with picture, so stray passes only if its altered alpha bytes come back
    // as 0xFF.
    EXPECT_EQ(back.Pixels(), picture.Pixels());
    std::remove(path.c_str());
  }
}

TEST(SurfacePng, FailuresAreReported) {
  std::string error;
  EXPECT_FALSE(plat::raster::WritePng(plat::Bitmap(), TempPath("empty.png"), &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(plat::raster::WritePng(plat::Bitmap(2, 2), "/nonexistent-dir/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;

  // Starts non-empty so that the Empty() check below proves a failed read clears the old picture.
  plat::Bitmap out(3, 3);
  error.clear();
  EXPECT_FALSE(plat::raster::ReadPng(TempPath("missing.png"), &out, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(out.Empty());

  const std::string notPng = TempPath("not.png");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ReadPng opens the file.
  std::ofstream(notPng) << "GIF89a and then some";
  error.clear();
  EXPECT_FALSE(plat::raster::ReadPng(notPng, &out, &error));
  EXPECT_FALSE(error.empty());
  std::remove(notPng.c_str());
}

}  // namespace
