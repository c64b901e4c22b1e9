// Breaking text blocks into lines: where lines break, how high they are,
// where they start (alignment, list levels, floats, clearing), and the
// widths a block reports.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::FakeControl;
using section_test::FakeImage;
using section_test::LineTexts;
using section_test::SectionTest;
using section_test::Shown;

class SectionLayoutTest : public SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    cw = Width(Font(), 1);
    ch = CellHeight(Font());
  }

  // Content written as text in which '#' is an inline image and '%' an
  // inline image inside NOBR (both two characters wide), '~' a no-break
  // space.
  void Fill(TSection& block, const std::string& content) {
    std::string text;
    auto flush = [&] {
      if (!text.empty()) Append(block, text);
      text.clear();
    };
    for (char c : content) {
      if (c == '#' || c == '%') {
        flush();
        Image(block, TImageAlign::Bottom, 2 * cw, ch / 2, 0, 0, c == '%');
      } else {
        text += c == '~' ? '\xA0' : c;
      }
    }
    flush();
  }

  TSection* AddText(const char* text, uint8_t align = kAlignLeft, int nestLevel = 0) {
    auto block = Block(align, nestLevel);
    Append(*block, text);
    return Add(std::move(block));
  }
  // A block holding a left float 50 wide, 100 high, with 5 pixels of space
  // beside it and 2 above and below (its band ends at 104), then "x".
  TSection* AddFloatAndText() {
    auto block = Block();
    Image(*block, TImageAlign::Left, 50, 100, 5, 2);
    Append(*block, "x");
    return Add(std::move(block));
  }

  int cw = 0;  // width of one character of the block font
  int ch = 0;  // height of a line in the block font
};

TEST_F(SectionLayoutTest, LinesBreakAfterSpacesAndAroundBreakableObjects) {
  const struct {
    const char* name;
    const char* content;
    int columnChars;
    std::vector<std::string> lines;
  } cases[] = {
      // Seven characters fill the column exactly and still fit.
      {"break at the last space that fits", "aaaa bbbb cccc", 7, {"aaaa ", "bbbb ", "cccc"}},
      {"spaces after a full line stay with it", "aa   bb", 3, {"aa   ", "bb"}},
      {"a word wider than the column overflows", "abcdefghij kl", 4, {"abcdefghij ", "kl"}},
      {"no break at a no-break space", "aa~bb cc", 4, {"aa~bb ", "cc"}},
      {"break before an image that does not fit", "aaa bbb#ccc", 7, {"aaa bbb", "#ccc"}},
      {"no break before a NOBR image", "aaa bbb%ccc", 7, {"aaa ", "bbb%ccc"}},
      {"an image stays at the end of its line", "aa#bbbbbb", 5, {"aa#", "bbbbbb"}},
      // Not even one character fits: every line still takes at least one.
      {"a column too narrow for anything", "a b c", 0, {"a ", "b ", "c"}},
  };
  for (const auto& c : cases) {
    doc->Reset();
    auto owned = Block();
    Fill(*owned, c.content);
    TSection* block = Add(std::move(owned));
    LayOut(c.columnChars * cw);
    EXPECT_EQ(LineTexts(*block), c.lines) << c.name;
    EXPECT_EQ(block->BlockHeight, static_cast<int>(c.lines.size()) * ch) << c.name;
  }
}

TEST_F(SectionLayoutTest, AnOverflowingWordWidensTheBlockWithoutItsTrailingSpaces) {
  TSection* block = AddText("abcdefghij  kl");
  LayOut(4 * cw);
  ASSERT_EQ(LineTexts(*block), (std::vector<std::string>{"abcdefghij  ", "kl"}));
  EXPECT_EQ(widest, 10 * cw);

  // Text that fits reports the column's width.
  LayOut(40 * cw);
  EXPECT_EQ(widest, 40 * cw);
}

TEST_F(SectionLayoutTest, ALineIsAsHighAsTheTallestRunItTouches) {
  TMyFont big = Font(24);
  auto owned = Block();
  Append(*owned, "aaaa bbbb");
  owned->BeginFontRun(doc.get(), big);
  Append(*owned, "CC");
  TSection* block = Add(std::move(owned));
  // The first line holds small text only; the second overflows with the
  // unbreakable "bbbbCC".
  LayOut(5 * cw);
  ASSERT_EQ(LineTexts(*block), (std::vector<std::string>{"aaaa ", "bbbbCC"}));
  const LineRec& small = block->LineRecs[0];
  const LineRec& mixed = block->LineRecs[1];
  EXPECT_EQ(small.RunHeight, ch);
  EXPECT_EQ(small.LineDescent, Metrics(Font()).Descent);
  EXPECT_EQ(mixed.RunHeight, CellHeight(big));
  EXPECT_EQ(mixed.LineDescent, Metrics(big).Descent);
  EXPECT_EQ(block->BlockHeight, ch + CellHeight(big));
}

TEST_F(SectionLayoutTest, AlignmentPlacesTheLineWithoutItsTrailingSpaces) {
  const int W = 40 * cw;
  const struct {
    const char* name;
    uint8_t align;
    int nestLevel;
    const char* text;
    int column;
    int indent;
  } cases[] = {
      {"left", kAlignLeft, 0, "abcd", W, 0},
      {"centre", kAlignCenter, 0, "abcd", W, (W - 4 * cw) / 2},
      {"centre ignores trailing spaces", kAlignCenter, 0, "abcd   ", W, (W - 4 * cw) / 2},
      {"right", kAlignRight, 0, "abcd", W, W - 4 * cw - 1},
      {"any other value is right", 0, 0, "abcd", W, W - 4 * cw - 1},
      {"centre within a list level", kAlignCenter, 1, "abcd", W, (35 + W - 4 * cw) / 2},
      {"right within a list level", kAlignRight, 1, "abcd", W, W - 4 * cw - 1},
      {"centred overflow keeps the left edge", kAlignCenter, 0, "abcdefghij", 4 * cw, 0},
      {"centred overflow in a list keeps its edge", kAlignCenter, 1, "abcdefghij", 35, 35},
      {"right-aligned overflow moves left of the edge", kAlignRight, 0, "abcdefghij", 4 * cw,
       4 * cw - 10 * cw - 1},
  };
  for (const auto& c : cases) {
    doc->Reset();
    TSection* block = AddText(c.text, c.align, c.nestLevel);
    LayOut(c.column);
    ASSERT_EQ(block->LineRecs.size(), 1u) << c.name;
    EXPECT_EQ(block->LineRecs[0].LineIndent, c.indent) << c.name;
  }
}

TEST_F(SectionLayoutTest, AFloatAtTheLineStartNarrowsTheLinesBesideIt) {
  // 50 pixels wide with 5 of space: a column of 55 + 9 characters leaves
  // nine characters beside it for three lines.
  const int W = 55 + 9 * cw;
  const struct {
    TImageAlign side;
    int textIndent;
    int imageIndent;
  } cases[] = {
      {TImageAlign::Left, 55, 0},
      {TImageAlign::Right, 0, W - 50},
  };
  for (const auto& c : cases) {
    doc->Reset();
    auto owned = Block();
    FakeImage* image = Image(*owned, c.side, 50, 3 * ch, 5, 0);
    Append(*owned, " aa aa aa bb bb bb cc cc cc dd dd dd ee ee ee");
    TSection* block = Add(std::move(owned));
    LayOut(W);
    ASSERT_EQ(Shown(block->Text().substr(0, 3)), "#aa") << "leading space after a float";
    ASSERT_GE(block->LineRecs.size(), 4u);
    EXPECT_EQ(LineTexts(*block)[0], "#aa aa aa ");
    EXPECT_EQ(LineTexts(*block)[1], "bb bb bb ");
    EXPECT_EQ(LineTexts(*block)[2], "cc cc cc ");
    for (int n = 0; n < 3; ++n) EXPECT_EQ(block->LineRecs[n].LineIndent, c.textIndent) << n;
    // The fourth line starts where the float ends and has the full width.
    EXPECT_EQ(block->LineRecs[3].LineIndent, 0);
    EXPECT_EQ(LineTexts(*block)[3].substr(0, 9), "dd dd dd ");
    EXPECT_EQ(image->Indent, c.imageIndent);
    EXPECT_EQ(block->LineRecs[0].PaintReach, 3 * ch);
  }
}

TEST_F(SectionLayoutTest, AFloatLaterInALineStartsBelowIt) {
  auto owned = Block();
  Append(*owned, "aa");
  FakeImage* image = Image(*owned, TImageAlign::Left, 50, 2 * ch, 5, 1);
  Append(*owned, " bb cc dd ee ff gg hh ii jj");
  TSection* block = Add(std::move(owned));
  LayOut(55 + 6 * cw);
  ASSERT_GE(block->LineRecs.size(), 4u);
  // Registered at the bottom of the first line, 2 x ch + 2 pixels high.
  EXPECT_EQ(image->Indent, 0);
  EXPECT_EQ(block->LineRecs[0].LineIndent, 0);
  EXPECT_EQ(block->LineRecs[1].LineIndent, 55);
  EXPECT_EQ(block->LineRecs[2].LineIndent, 55);
  EXPECT_EQ(block->LineRecs[3].LineIndent, 55) << "the band reaches 2 pixels into line 4";
  EXPECT_EQ(block->LineRecs[0].PaintReach, ch + 2 * ch + 2);
  EXPECT_EQ(doc->Indents.LeftRecs().size(), 1u);
}

TEST_F(SectionLayoutTest, FloatsAreRegisteredOnceOnTheLineTheyEndUpIn) {
  {
    // The NOBR float is met while fitting the first line, but the line
    // breaks before it; it belongs to the second line and floats below it.
    auto owned = Block();
    Append(*owned, "aa bb");
    FakeImage* image = Image(*owned, TImageAlign::Left, 50, 3 * ch, 5, 0, true);
    Append(*owned, "ccccc");
    TSection* block = Add(std::move(owned));
    LayOut(6 * cw);
    ASSERT_EQ(LineTexts(*block), (std::vector<std::string>{"aa ", "bb%ccccc"}));
    ASSERT_EQ(doc->Indents.LeftRecs().size(), 1u);
    EXPECT_EQ(doc->Indents.LeftRecs()[0].FromY, 2 * ch);
    EXPECT_EQ(image->Indent, 0);
  }
  {
    // Two floats at the start; the second does not fit beside the first and
    // opens the next line (the first line has no text and no height), where
    // it goes beside the first.
    doc->Reset();
    auto owned = Block();
    FakeImage* first = Image(*owned, TImageAlign::Left, 50, 2 * ch);
    FakeImage* second = Image(*owned, TImageAlign::Left, 50, 2 * ch);
    Append(*owned, "x");
    TSection* block = Add(std::move(owned));
    LayOut(80);
    ASSERT_EQ(LineTexts(*block), (std::vector<std::string>{"#", "#x"}));
    ASSERT_EQ(doc->Indents.LeftRecs().size(), 2u);
    EXPECT_EQ(first->Indent, 0);
    EXPECT_EQ(second->Indent, 50);
    EXPECT_EQ(block->LineRecs[0].Height(), 0);
    EXPECT_EQ(block->LineRecs[1].LineIndent, 100);
  }
}

TEST_F(SectionLayoutTest, ClearingStartsTheBlockBelowTheFloatsOfThatSide) {
  // A left float 100 high with 2 of vertical space: its band ends at 104.
  const int floatBottom = 104;
  const struct {
    uint8_t clearSide;
    bool drops;
  } cases[] = {{0, false}, {1, true}, {2, false}, {3, true}};
  for (const auto& c : cases) {
    doc->Reset();
    TSection* withFloat = AddFloatAndText();
    auto owned = Block();
    owned->ClearSide = c.clearSide;
    Append(*owned, "y");
    TSection* after = Add(std::move(owned));
    int height = LayOut(400);
    ASSERT_EQ(withFloat->BlockHeight, ch);
    if (c.drops) {
      ASSERT_EQ(LineTexts(*after), (std::vector<std::string>{"", "y"})) << int{c.clearSide};
      EXPECT_EQ(after->LineRecs[0].RunHeight, floatBottom - ch);
      EXPECT_EQ(after->LineRecs[1].LineIndent, 0);
      EXPECT_EQ(after->BlockHeight, floatBottom);
    } else {
      ASSERT_EQ(LineTexts(*after), (std::vector<std::string>{"y"})) << int{c.clearSide};
      EXPECT_EQ(after->LineRecs[0].LineIndent, 55);
      EXPECT_EQ(after->BlockHeight, ch);
    }
    // The document reaches the float's bottom either way.
    EXPECT_EQ(height, std::max(floatBottom, ch + after->BlockHeight)) << int{c.clearSide};
  }

  // An empty block that clears is just the drop.
  doc->Reset();
  AddFloatAndText();
  auto owned = Block();
  owned->ClearSide = 1;
  TSection* empty = Add(std::move(owned));
  LayOut(400);
  EXPECT_TRUE(empty->LineRecs.empty());
  EXPECT_EQ(empty->BlockHeight, floatBottom - ch);
}

TEST_F(SectionLayoutTest, ImagesAndControlsTallerThanTheTextMakeRoom) {
  // Big text, then the object, then small text: the room a bottom-aligned
  // object needs counts the last run's descent, not the line's largest.
  TMyFont big = Font(24);
  const int RH = CellHeight(big);
  const int smallDescent = Metrics(Font()).Descent;
  ASSERT_LT(smallDescent, Metrics(big).Descent);
  const int h = 3 * RH;
  const struct {
    const char* name;
    TImageAlign align;
    int height;
    int above, below;
  } cases[] = {
      {"top", TImageAlign::Top, h, 0, h - RH},
      {"middle", TImageAlign::Middle, h, (h - RH) - (h - RH) / 2, (h - RH) / 2},
      {"middle, odd", TImageAlign::Middle, h + 1, (h + 1 - RH) - (h + 1 - RH) / 2,
       (h + 1 - RH) / 2},
      {"bottom", TImageAlign::Bottom, h, h + smallDescent - RH, 0},
      {"bottom, shorter than the text", TImageAlign::Bottom, 2, 0, 0},
      {"floating", TImageAlign::Left, h, 0, 0},
  };
  for (const auto& c : cases) {
    doc->Reset();
    auto owned = std::make_unique<TSection>(doc.get(), 0, big, nullptr, kAlignLeft);
    Append(*owned, "ab");
    Image(*owned, c.align, 20, c.height);
    owned->BeginFontRun(doc.get(), Font());
    Append(*owned, "cd");
    TSection* block = Add(std::move(owned));
    LayOut(400);
    ASSERT_EQ(block->LineRecs.size(), 1u) << c.name;
    const LineRec& line = block->LineRecs[0];
    EXPECT_EQ(line.RunHeight, RH) << c.name;
    EXPECT_EQ(line.ExtraAbove, c.above) << c.name;
    EXPECT_EQ(line.ExtraBelow, c.below) << c.name;
    EXPECT_EQ(block->BlockHeight, c.above + RH + c.below) << c.name;
  }

  // Form controls stand on the baseline or on the line's bottom, and learn
  // the document Y of their line.
  for (bool onBaseline : {true, false}) {
    doc->Reset();
    AddText("first line");
    FakeControl control(60, 40, onBaseline);
    auto owned = Block();
    Append(*owned, "ab");
    owned->PlaceControlObject(&control, false, 99);
    TSection* block = Add(std::move(owned));
    LayOut(400);
    ASSERT_EQ(block->LineRecs.size(), 1u);
    int expected = onBaseline ? 40 + Metrics(Font()).Descent - ch : 40 - ch;
    EXPECT_EQ(block->LineRecs[0].ExtraAbove, expected) << onBaseline;
    EXPECT_EQ(control.DocumentY, ch) << onBaseline;
  }
}

TEST_F(SectionLayoutTest, MinimumAndMaximumWidths) {
  auto floatAtStart = [&](TSection& b) { Image(b, TImageAlign::Left, 50, 10, 5); };
  auto inlineImage = [&](TSection& b) { Image(b, TImageAlign::Bottom, 30, 10, 4); };
  auto nobrImage = [&](TSection& b) { Image(b, TImageAlign::Bottom, 30, 10, 4, 0, true); };
  auto percentImage = [&](TSection& b) { Image(b, TImageAlign::Bottom, 300, 10)->percent = true; };
  using Step = std::function<void(TSection&)>;
  auto text = [&](const char* t) { return Step([this, t](TSection& b) { Append(b, t); }); };
  const struct {
    const char* name;
    int nestLevel;
    std::vector<Step> content;
    std::function<int()> minimum, maximum;
  } cases[] = {
      {"longest word and whole text",
       0,
       {text("aaa bbbbb cc")},
       [&] { return 5 * cw; },
       [&] { return 12 * cw; }},
      {"list levels add their indent",
       2,
       {text("aaa bbbbb cc")},
       [&] { return 5 * cw + 70; },
       [&] { return 12 * cw + 70; }},
      {"a kept leading space counts for the maximum only",
       0,
       {text("  aaa")},
       [&] { return 3 * cw; },
       [&] { return 4 * cw; }},
      {"no-break spaces join words",
       0,
       {text("aa\xA0"
             "bbbb cc")},
       [&] { return 7 * cw; },
       [&] { return 10 * cw; }},
      {"an image splits words and is a minimum itself",
       0,
       {text("aaa"), inlineImage, text("bbbb")},
       [&] { return std::max(30, 4 * cw); },
       [&] { return 7 * cw + 38; }},
      {"a NOBR image is part of its word",
       0,
       {text("aaa"), nobrImage, text("bbbb")},
       [&] { return 7 * cw + 38; },
       [&] { return 7 * cw + 38; }},
      {"a float is added to both",
       0,
       {floatAtStart, text("aaa")},
       [&] { return 3 * cw + 55; },
       [&] { return 3 * cw + 55; }},
      {"a percentage image sets no minimum",
       0,
       {text("a b"), percentImage},
       [&] { return cw; },
       [&] { return 3 * cw + 300; }},
  };
  for (const auto& c : cases) {
    auto block = Block(kAlignLeft, c.nestLevel);
    for (const Step& step : c.content) step(*block);
    int minimum = -1, maximum = -1;
    block->MeasureWidths(Screen(), minimum, maximum);
    EXPECT_EQ(minimum, c.minimum()) << c.name;
    EXPECT_EQ(maximum, c.maximum()) << c.name;
  }

  int minimum = -1, maximum = -1;
  Block()->MeasureWidths(Screen(), minimum, maximum);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(maximum, 0);
}

TEST_F(SectionLayoutTest, FitByExtentFindsTheLongestPrefixThatFits) {
  // Proportional text, long enough for many probes; the answer must be that
  // of trying every length in turn.
  std::string text;
  for (int i = 0; i < 8; ++i) text += "The quick brown fox jumps over iii WWW lll. ";
  auto block = std::make_unique<TSection>(doc.get(), 0, Font(12, false), nullptr, kAlignLeft);
  Append(*block, text);
  const int n = static_cast<int>(block->Text().size());
  Screen().SetFont(block->FontRuns[0]->Font());
  auto widthOf = [&](int first, int k) {
    return Screen().TextRunWidth(block->Text().data() + first, k);
  };
  auto expected = [&](int first, int width, int limit) {
    int best = 0;
    for (int k = 1; k <= limit; ++k)
      if (widthOf(first, k) <= width) best = k;
    return best;
  };
  for (int first : {0, 5}) {
    const int rest = n - first;
    for (int limit : {rest, 100, 17, 1}) {
      for (int width :
           {-5, 0, widthOf(first, 1) - 1, widthOf(first, 1), widthOf(first, 16),
            widthOf(first, 16) + 1, widthOf(first, 33) - 1, widthOf(first, 64),
            widthOf(first, rest - 1), widthOf(first, rest), widthOf(first, rest) + 50}) {
        EXPECT_EQ(block->FitByExtent(Screen(), width, limit, first), expected(first, width, limit))
            << "first " << first << " limit " << limit << " width " << width;
      }
    }
  }
}

TEST_F(SectionLayoutTest, ImagesSettleTheirSizeForTheRoomAtTheBlockTop) {
  auto owned = Block(kAlignLeft, 1);
  Append(*owned, "a");
  FakeImage* image = Image(*owned, TImageAlign::Bottom, 500, 10);
  TSection* block = Add(std::move(owned));
  LayOut(300);
  EXPECT_EQ(image->lastAvail, 300 - 35);
  EXPECT_EQ(image->lastRun, block->FontRuns[0]);
  EXPECT_EQ(widest, 500 + 35);
}

TEST_F(SectionLayoutTest, AListItemReachesBelowAFloatThatStartedInItsIndent) {
  auto owned = Block(kAlignLeft, 1);
  FakeImage* image = Image(*owned, TImageAlign::Left, 40, 5 * ch, 0, 3);
  Append(*owned, "x");
  TSection* item = Add(std::move(owned));
  LayOut(400);
  EXPECT_EQ(image->Indent, 35);
  ASSERT_EQ(item->LineRecs.size(), 1u);
  EXPECT_EQ(item->LineRecs[0].LineIndent, 35 + 40);
  // The band ends at 5 x ch + 6; the item ends one pixel below it.
  EXPECT_EQ(item->BlockHeight, 5 * ch + 6 + 1);
}

TEST_F(SectionLayoutTest, CaretPositionsRunOnAcrossBlocks) {
  TSection* first = AddText("hello ");
  TSection* empty = Add(Block());
  TSection* second = AddText("world");
  int position = 7;
  doc->LayOut(Screen(), 0, 400, widest, position);
  EXPECT_EQ(first->FirstPosition, 7);
  EXPECT_EQ(empty->FirstPosition, 7 + 6);
  EXPECT_EQ(second->FirstPosition, 7 + 6);
  EXPECT_EQ(position, 7 + 6 + 5);
  EXPECT_EQ(doc->CharCount, 11);
}

TEST_F(SectionLayoutTest, LayingOutAgainNeverMeasuresFonts) {
  auto block = Block();
  for (int i = 0; i < 20; ++i) {
    block->BeginFontRun(doc.get(),
                        Font(8 + (i % 5) * 4, i % 2 == 0, i % 3 == 0 ? plat::fsBold : 0));
    Append(*block, "some words in a run ");
  }
  Add(std::move(block));
  LayOut(300);
  int64_t before = TFontObj::MetricReads();
  for (int width : {600, 123, 9999, 0}) LayOut(width);
  EXPECT_EQ(TFontObj::MetricReads(), before);
}

}  // namespace
