// What lies at a point of a painted text block, positions and source
// indexes, text search, and the text a selection copies.
#include "document/SelText.h"
#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;

// An image that answers hit tests inside a fixed rectangle (document
// coordinates) and can be a server-side map.
class HitImage : public section_test::FakeImage {
 public:
  HitImage(plat::TRect box, bool isMap)
      : FakeImage(TImageAlign::Bottom, box.Width(), box.Height()), box_(box), isMap_(isMap) {}
  bool HitTest(int x, int y, int& ix, int& iy) const override {
    if (!box_.Contains(x, y)) return false;
    ix = x - box_.Left;
    iy = y - box_.Top;
    return true;
  }
  bool IsMap() const override { return isMap_; }

 private:
  plat::TRect box_;
  bool isMap_;
};

class SectionHitTest : public SectionTest {
 protected:
  // Lays out and paints the document at a width, so lines know where
  // they were drawn.
  void LayOutAndPaint(int width) {
    LayOut(width);
    plat::Bitmap bitmap(width + 50, 600);
    auto canvas = plat::Graphics().CreateCanvas(bitmap);
    doc->Paint(*canvas, {0, 0, width + 50, 600}, width, 0, 0);
  }
  std::string Copy(int from, int to) {
    doc->SelStart = from;
    doc->SelEnd = to;
    int n = doc->SelectionLength();
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    int written = doc->CopySelectionTo(buffer.data(), n + 1);
    EXPECT_EQ(written, n + 1);
    buffer.resize(static_cast<size_t>(n));
    return buffer;
  }
};

TEST_F(SectionHitTest, SelectionsCopyTheirLinesWithLineEnds) {
  auto block = Block();
  Append(*block, "one two three four");
  Add(std::move(block));
  // Room for eight characters: "one two ", "three " and "four".
  LayOutAndPaint(Width(Font(), 9) - 1);
  struct Case {
    int from, to;
    const char* text;
  };
  const Case cases[] = {{4, 11, "two \r\nthr"},  // middle to middle
                        {4, 8, "two "},          // ends at a line end: within one line
                        {8, 11, "\r\nthr"},      // starts at a line end
                        {0, 18, "one two \r\nthree \r\nfour"},  // to the end of the text
                        {5, 5, ""}};
  for (const Case& c : cases) EXPECT_EQ(Copy(c.from, c.to), c.text) << c.from << ".." << c.to;
}

TEST_F(SectionHitTest, IndentedLinesCopyWithThreeSpacesPerLevel) {
  auto block = Block(kAlignLeft, 2);
  Append(*block, "deep");
  Add(std::move(block));
  LayOutAndPaint(400);
  EXPECT_EQ(Copy(0, 4), "      deep");
  EXPECT_EQ(Copy(1, 4), "eep");
}

TEST_F(SectionHitTest, ObjectsCopyNothingAndNoBreakSpacesCopyAsSpaces) {
  auto block = Block();
  Append(*block, "x");
  Image(*block, TImageAlign::Bottom, 10, 10);
  Image(*block, TImageAlign::Bottom, 10, 10, 0, 0, true);
  Append(*block, "y\x05z", true);
  TSection* raw = Add(std::move(block));
  ASSERT_EQ(section_test::Shown(raw->Chars), "x#%y~z");
  LayOutAndPaint(400);
  EXPECT_EQ(Copy(0, 6), "xy z");
}

TEST_F(SectionHitTest, CaretPositionsBesideTheLine) {
  auto block = Block();
  Append(*block, "abcdef");
  TSection* raw = Add(std::move(block));
  LayOutAndPaint(400);
  const LineRec& line = raw->LineRecs[0];
  int caretX = 0, top = 0, height = 0;
  bool inside = true;
  TCell* cell = nullptr;
  EXPECT_EQ(raw->CaretAtPoint(Screen(), line.DrawX - 5, 2, caretX, top, height, cell, inside), 0);
  EXPECT_FALSE(inside);
  EXPECT_EQ(raw->CaretAtPoint(Screen(), line.DrawX + 1000, 2, caretX, top, height, cell, inside), 6);
  EXPECT_FALSE(inside);
  // Past the middle of a character the caret goes after it.
  int w = Width(Font(), 1);
  EXPECT_EQ(raw->CaretAtPoint(Screen(), line.DrawX + w + w / 2 + 1, 2, caretX, top, height, cell,
                              inside),
            2);
  EXPECT_TRUE(inside);
  EXPECT_EQ(caretX, line.DrawX + 2 * w);
}

TEST_F(SectionHitTest, CaretPositionsBesideAFloatCountFromTheText) {
  // The float's marker is position 0; the text is drawn beside the float,
  // so the float takes none of the room measured from the line's X.
  auto block = Block();
  Image(*block, TImageAlign::Left, 50, 100, 5);
  Append(*block, "abcdef");
  TSection* raw = Add(std::move(block));
  LayOutAndPaint(400);
  const LineRec& line = raw->LineRecs[0];
  ASSERT_EQ(line.DrawX, 55);
  const int w = Width(Font(), 1);
  ASSERT_LT(3 * w + 1, 55) << "the float's width must not fit in the probe";
  int caretX = 0, top = 0, height = 0;
  bool inside = false;
  TCell* cell = nullptr;
  EXPECT_EQ(raw->CaretAtPoint(Screen(), line.DrawX + 3 * w + 1, 2, caretX, top, height, cell,
                              inside),
            1 + 3);
  EXPECT_TRUE(inside);
  EXPECT_EQ(caretX, line.DrawX + 3 * w);
}

TEST_F(SectionHitTest, SearchIgnoresCaseOnlyWhenAsked) {
  auto block = Block();
  Append(*block, "Hello W\xD6RLD and more");
  TSection* raw = Add(std::move(block));
  LayOutAndPaint(400);
  EXPECT_EQ(raw->FindText(0, "w\xF6rld", false), 6);
  EXPECT_EQ(raw->FindText(0, "w\xF6rld", true), -1);
  EXPECT_EQ(raw->FindText(7, "W\xD6RLD", true), -1);
  EXPECT_EQ(raw->FindText(0, "more", true), 16);
}

TEST_F(SectionHitTest, SourceIndexesSnapAcrossTags) {
  auto block = Block();
  block->AppendText(Token("abc", 0), false);
  block->AppendText(Token("def", 10), false);  // a tag stood at 3..9
  TSection* raw = Add(std::move(block));
  LayOutAndPaint(400);
  EXPECT_EQ(raw->PositionToSource(1), 1);
  EXPECT_EQ(raw->PositionToSource(4), 11);
  EXPECT_EQ(raw->SourceToPosition(5, true), 2);
  EXPECT_EQ(raw->SourceToPosition(5, false), 3);
  EXPECT_EQ(raw->SourceToPosition(12, true), 5);
  EXPECT_EQ(raw->SourceToPosition(50, true), 5);
  EXPECT_EQ(raw->SourceToPosition(50, false), -1);
}

TEST_F(SectionHitTest, LinkedImagesAndTextAnswerLinkSearches) {
  TUrlTarget link("map.htm", "");
  auto block = std::make_unique<TSection>(doc.get(), 0, Font(), &link, kAlignLeft);
  block->PlaceImageObject(std::make_unique<HitImage>(plat::TRect{0, 0, 40, 30}, true), false, 0);
  block->BeginLinkRun(false, doc.get(), Font(), nullptr);
  block->PlaceImageObject(std::make_unique<HitImage>(plat::TRect{50, 0, 90, 30}, false), false, 1);
  TUrlTarget other("text.htm", "");
  block->BeginLinkRun(true, doc.get(), Font(), &other);
  Append(*block, " words");
  TSection* raw = Add(std::move(block));
  LayOutAndPaint(400);
  std::unique_ptr<TUrlTarget> target;
  TFormControlObj* control = nullptr;
  ASSERT_TRUE(raw->LinkAtPoint(Screen(), 12, 7, target, control));
  EXPECT_EQ(target->Address, "map.htm?12,7");
  // An image without a link gives none, though linked text stands beside it.
  EXPECT_FALSE(raw->LinkAtPoint(Screen(), 60, 7, target, control));
  const LineRec& line = raw->LineRecs[0];
  int textX = line.DrawX + 80 + Width(Font(), 3);
  ASSERT_TRUE(raw->LinkAtPoint(Screen(), textX, line.ExtraAbove + 2, target, control));
  EXPECT_EQ(target->Address, "text.htm");
}

}  // namespace
