#pragma once
// Helpers for the raster surface tests: a fixture that installs the raster
// graphics system, and pictures of bitmaps as rows of characters so that
// expected pixels can be written down as they look.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/core/Canvas.h"
#include "tests/support/TestGraphics.h"

namespace surface_test {

using Legend = std::vector<std::pair<plat::TColor, char>>;

// One string per row; colours missing from the legend show as '?'.
inline std::vector<std::string> Picture(const plat::Bitmap& b, const Legend& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      char c = '?';
      for (const auto& [colour, mark] : legend)
        if (b.ColorAt(x, y) == colour) c = mark;
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

class SurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::InstallGraphics(); }

  // A white bitmap of the size with a surface on it.
  std::unique_ptr<plat::Canvas> Surface(int width, int height) {
    bitmap_.SetSize(width, height);
    return plat::Graphics().CreateCanvas(bitmap_);
  }
  const plat::Bitmap& Pixels() const { return bitmap_; }

 private:
  plat::Bitmap bitmap_;
};

}  // namespace surface_test
