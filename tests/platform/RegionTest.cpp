// Which pixels regions hold: rectangle edges, ellipses, polygons by the
// even-odd rule, and combinations.

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>

#include "platform/core/Region.h"

namespace {

using plat::RegionOp;
using plat::TRegion;

// One pixel asked of one region. The region is held by value, so the shared shapes below can serve
// several cases.
struct PointCase {
  // Shown in failure messages and turned into the test's name, so it must stay unique even after
  // its punctuation and spaces become underscores.
  const char* name;
  TRegion region;
  int x, y;
  bool inside;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PointCase; without it a failing parameter is printed as raw bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class RegionPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(RegionPoints, HoldThePixelsByGdiRules) {
  const PointCase& c = GetParam();
  EXPECT_EQ(c.region.PtInRegion(c.x, c.y), c.inside) << c.name << " at " << c.x << "," << c.y;
  // Checked one way only: a pixel outside the region may still lie within its bounds, as (50, 50)
  // does in the hole of the star.
  if (c.inside) {
    EXPECT_TRUE(c.region.Bounds().Contains(c.x, c.y)) << "bounds hold every pixel";
    EXPECT_FALSE(c.region.IsEmpty());
  }
}

// Right and bottom edges are exclusive: columns 2 to 4 and rows 3 to 6 are held, so (4, 6) is in
// while (5, 3) and (2, 7) are out.
const TRegion kRect = TRegion::Rect({2, 3, 5, 7});
// 10 x 6: pixel centres (x + 0.5, y + 0.5) inside ((x+0.5-5)/5)^2 + ((y+0.5-3)/3)^2 <= 1.
const TRegion kEllipse = TRegion::Ellipse({0, 0, 10, 6});
// A pentagram: its inner pentagon is wound twice, so even-odd leaves it out.
const TRegion kStar = TRegion::Polygon({{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}});
// The hypotenuse is x + y = 10, tested at pixel centres: (4, 4) gives 4.5 + 4.5 = 9 and is in, (5,
// 5) gives 11 and is out.
const TRegion kTriangle = TRegion::Polygon({{0, 0}, {10, 0}, {0, 10}});
// Overlaps kB in columns and rows 2 to 3, so (1, 1) is in kA alone, (5, 5) in kB alone and (3, 3)
// in both.
const TRegion kA = TRegion::Rect({0, 0, 4, 4});
const TRegion kB = TRegion::Rect({2, 2, 6, 6});

// Must follow the shapes above, since globals in one file are initialised in order of definition
// and these entries copy them. Backward corners differ by shape: a rectangle holds nothing, an
// ellipse is the same as with its corners in order. The huge ellipse is 2^32 - 1 wide, more than
// an int can hold.
const PointCase kPoints[] = {
    {"rect top left corner", kRect, 2, 3, true},
    {"rect last pixel", kRect, 4, 6, true},
    {"rect right edge", kRect, 5, 3, false},
    {"rect bottom edge", kRect, 2, 7, false},
    {"rect left of", kRect, 1, 4, false},
    {"empty rect", TRegion::Rect({3, 3, 3, 9}), 3, 4, false},
    {"inverted rect", TRegion::Rect({5, 5, 1, 1}), 3, 3, false},
    {"no region", TRegion(), 0, 0, false},
    {"ellipse centre", kEllipse, 5, 3, true},
    {"huge ellipse", TRegion::Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX}), 0, 0, true},
    {"ellipse left end", kEllipse, 0, 3, true},
    {"ellipse right end", kEllipse, 9, 2, true},
    {"ellipse corner", kEllipse, 0, 0, false},
    {"ellipse top middle", kEllipse, 5, 0, true},
    {"ellipse near corner", kEllipse, 1, 0, false},
    {"ellipse box edge", kEllipse, 10, 3, false},
    {"ellipse from corners backwards", TRegion::Ellipse({10, 6, 0, 0}), 5, 3, true},
    {"star tip", kStar, 50, 10, true},
    {"star inner pentagon", kStar, 50, 50, false},
    {"star arm", kStar, 10, 36, true},
    {"star outside", kStar, 5, 80, false},
    {"triangle inside", kTriangle, 4, 4, true},
    {"triangle past hypotenuse", kTriangle, 5, 5, false},
    {"triangle corner pixel", kTriangle, 0, 0, true},
    {"too few points", TRegion::Polygon({{0, 0}, {9, 9}}), 1, 1, false},
    {"or of a only", TRegion::Combine(kA, kB, RegionOp::Or), 1, 1, true},
    {"or of b only", TRegion::Combine(kA, kB, RegionOp::Or), 5, 5, true},
    {"or of neither", TRegion::Combine(kA, kB, RegionOp::Or), 7, 1, false},
    {"and of a only", TRegion::Combine(kA, kB, RegionOp::And), 1, 1, false},
    {"and of both", TRegion::Combine(kA, kB, RegionOp::And), 3, 3, true},
    {"xor of both", TRegion::Combine(kA, kB, RegionOp::Xor), 3, 3, false},
    {"xor of b only", TRegion::Combine(kA, kB, RegionOp::Xor), 5, 2, true},
    {"diff of a only", TRegion::Combine(kA, kB, RegionOp::Diff), 1, 3, true},
    {"diff of both", TRegion::Combine(kA, kB, RegionOp::Diff), 2, 2, false},
    {"diff of b only", TRegion::Combine(kA, kB, RegionOp::Diff), 5, 5, false},
    {"or with empty", TRegion::Combine(TRegion(), kB, RegionOp::Or), 5, 5, true},
    {"nested", TRegion::Combine(TRegion::Combine(kA, kB, RegionOp::Or), kEllipse, RegionOp::And), 3,
     3, true},
};

// GoogleTest accepts only letters, digits and underscores in these names and rejects duplicates:
// "rect last pixel" becomes "rect_last_pixel".
INSTANTIATE_TEST_SUITE_P(Region, RegionPoints, ::testing::ValuesIn(kPoints), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name))
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
