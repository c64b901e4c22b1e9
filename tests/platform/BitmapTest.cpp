// Bitmaps of every size class hold exactly their pixels: window-sized ones
// live in large-page buffers, small ones in ordinary heap blocks, and
// copies, moves and new sizes cross between the two.

#include <gtest/gtest.h>

#include <utility>

#include "platform/core/Bitmap.h"

namespace {

using plat::Bitmap;

// Every pixel of the bitmap is `fill` except those `mark` set.
void ExpectPixels(const Bitmap& b, int width, int height, uint32_t fill, const char* what) {
  ASSERT_EQ(b.Width(), width) << what;
  ASSERT_EQ(b.Height(), height) << what;
  ASSERT_EQ(b.Pixels().size(), static_cast<size_t>(width) * height) << what;
  size_t wrong = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t expected = fill;
      if (x == width - 1 && y == height - 1) expected = 0xFF010203u;
      if (x == 0 && y == 0) expected = 0xFF040506u;
      wrong += b.Pixel(x, y) != expected;
    }
  EXPECT_EQ(wrong, 0u) << what;
}

void Mark(Bitmap& b) {
  b.SetPixel(b.Width() - 1, b.Height() - 1, 0xFF010203u);
  b.SetPixel(0, 0, 0xFF040506u);
}

TEST(BitmapTest, EverySizeHoldsItsPixelsThroughCopiesMovesAndNewSizes) {
  struct Size {
    int width, height;
  };
  // A pixel, under the large-buffer size, a window, and more than two large
  // pages with a part left over.
  const Size sizes[] = {{1, 1}, {511, 511}, {1024, 768}, {1301, 1100}};
  for (const Size& s : sizes)
    for (const Size& next : sizes) {
      Bitmap b(s.width, s.height, 0xFF112233u);
      Mark(b);
      ExpectPixels(b, s.width, s.height, 0xFF112233u, "made");

      Bitmap copy = b;
      ExpectPixels(copy, s.width, s.height, 0xFF112233u, "copied");
      Bitmap moved = std::move(copy);
      ExpectPixels(moved, s.width, s.height, 0xFF112233u, "moved");

      b.SetSize(next.width, next.height, 0xFF445566u);
      Mark(b);
      ExpectPixels(b, next.width, next.height, 0xFF445566u, "resized");
      moved = b;
      ExpectPixels(moved, next.width, next.height, 0xFF445566u, "assigned");
      if (HasFailure()) return;
    }
}

}  // namespace
