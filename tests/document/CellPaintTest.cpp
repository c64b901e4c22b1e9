// Which blocks a cell asks to paint: those that may reach into the clip,
// never one that starts below it while every block after it starts lower
// still, and the bottom it returns is where the block heights end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;

// A block of a fixed height that notes each paint it is asked for.
class NotedBlock : public TSectionBase {
 public:
  NotedBlock(TSectionList* document, int number, int height, std::vector<int>& painted)
      : TSectionBase(document), number_(number), painted_(painted) {
    BlockHeight = height;
  }
  const char* KindName() const override { return "NotedBlock"; }
  int Paint(plat::Canvas& canvas, const plat::TRect& clip, int y, int x,
            IndentManager& indents) override {
    painted_.push_back(number_);
    return TSectionBase::Paint(canvas, clip, y, x, indents);
  }

 private:
  int number_;
  std::vector<int>& painted_;
};

struct PaintCase {
  std::string name;
  std::vector<int> heights;
  int clipTop, clipBottom;
  int addedAfterLayout;  // blocks of height 10 added after the layout
  std::vector<int> mustPaint;
  std::vector<int> mustNotPaint;
  int bottom;
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class CellPaintTest : public SectionTest, public ::testing::WithParamInterface<PaintCase> {};

std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

TEST_P(CellPaintTest, AsksOnlyTheBlocksThatMayReachIntoTheClip) {
  const PaintCase& c = GetParam();
  std::vector<int> painted;
  int number = 0;
  for (int height : c.heights)
    Add(std::make_unique<NotedBlock>(doc.get(), number++, height, painted));
  LayOut(200);
  for (int i = 0; i < c.addedAfterLayout; ++i)
    Add(std::make_unique<NotedBlock>(doc.get(), number++, 10, painted));

  plat::Bitmap bitmap;
  bitmap.SetSize(200, 50, plat::ColorToPixel(plat::clWhite));
  auto canvas = plat::Graphics().CreateCanvas(bitmap);
  const int bottom = doc->Paint(*canvas, {0, c.clipTop, 200, c.clipBottom}, 200, 0, 0);

  EXPECT_EQ(bottom, c.bottom);
  for (int n : c.mustPaint)
    EXPECT_NE(std::find(painted.begin(), painted.end(), n), painted.end()) << "block " << n;
  for (int n : c.mustNotPaint)
    EXPECT_EQ(std::find(painted.begin(), painted.end(), n), painted.end()) << "block " << n;
}

std::vector<int> Tens(int n) { return std::vector<int>(static_cast<size_t>(n), 10); }

INSTANTIATE_TEST_SUITE_P(
    Blocks, CellPaintTest,
    ::testing::Values(
        // A few blocks: walked from the first, and left at the clip's end.
        PaintCase{"FewBlocks", Tens(5), 0, 15, 0, {0, 1}, {2, 3, 4}, 50},
        // A negative height brings the blocks after it back up into the
        // clip, so the walk goes on past blocks below it.
        PaintCase{"FewBlocksOneRisingBack", {10, 10, 10, -25, 10}, 0, 15, 0, {0, 1, 2, 3, 4}, {}, 15},
        // Past the last negative height, the rest is left.
        PaintCase{"FewBlocksRisingBackEarly", {10, -5, 10, 10, 10, 10}, 0, 15, 0, {0, 1, 2}, {3, 4, 5},
                  45},
        // A long cell starts from its marks and stops below the clip.
        PaintCase{"LongCell", Tens(100), 700, 715, 0, {70, 71}, Range(72, 99), 1000},
        // Blocks added since the layout: the marks do not hold, every block
        // down to the clip's end is walked.
        PaintCase{"LongCellGrownSinceLayout", Tens(100), 700, 715, 3, Range(0, 71),
                  Range(72, 102), 1030}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

}  // namespace
