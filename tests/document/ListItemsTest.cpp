// List items (indents, numbers, bullets) and preformatted lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/ListItems.h"
#include "platform/core/Bitmap.h"
#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;

// Expected widths are written as multiples of cw, the width of one character of Font(), so they
// hold only while the characters used are equally wide.
class ListItemsTest : public SectionTest {
 protected:
  void SetUp() override {
    SectionTest::SetUp();
    cw = Width(Font(), 1);
    ch = CellHeight(Font());
  }

  template <typename T, typename... Args>
  T* AddItem(const char* text, Args... args) {
    auto item = std::make_unique<T>(doc.get(), args...);
    Append(*item, text);
    return Add(std::move(item));
  }
  // Lays out a 300-pixel column and paints it with its left at kLeft, on a
  // bitmap filled with the page colour.
  const plat::Bitmap& Paint(int height) {
    // The layout has to come first, since painting uses the positions it sets. The result refers
    // to bitmap_, so the next call overwrites what an earlier reference showed.
    LayOut(300);
    bitmap_.SetSize(kLeft + 300, height, plat::ColorToPixel(doc->BackColor));
    auto canvas = plat::Graphics().CreateCanvas(bitmap_);
    doc->Paint(*canvas, {0, 0, kLeft + 300, height}, 300, kLeft, 0);
    return bitmap_;
  }
  // Whether anything but the page colour lies in [x0, x1) x [y0, y1).
  bool Inked(int x0, int x1, int y0, int y1) const {
    // The page colour may be a system colour such as clWindow, so it is turned into plain RGB
    // before it is compared with a pixel.
    plat::TColor page = plat::ColorToRGB(doc->BackColor);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (bitmap_.ColorAt(x, y) != page) return true;
    return false;
  }

  // Leaves room left of the column, so that a level 0 bullet, centred 8 pixels left of its text,
  // still lies on the bitmap at x = 42.
  static constexpr int kLeft = 50;
  int cw = 0, ch = 0;
  plat::Bitmap bitmap_;
};

// The seven characters include the period: 123456 just fits with it, while 12345678 loses its last
// digit as well. Letters stop at 26 and numerals at 20, so larger numbers repeat Z or XX, and a
// style that is not known, such as x, shows the plain number.
TEST_F(ListItemsTest, NumberMarkers) {
  const struct {
    char style;
    int number;
    const char* text;
  } cases[] = {
      {'1', 1, "1."},
      {'1', 42, "42."},
      {'1', 0, "0."},
      {'1', -7, "-7."},
      {'1', 123456, "123456."},
      // Seven characters are kept and get no period.
      {'1', 12345678, "1234567"},
      {'A', 1, "A."},
      {'A', 26, "Z."},
      {'A', 27, "Z."},
      {'A', 28, "Z."},
      {'a', 2, "b."},
      {'a', 30, "z."},
      {'I', 1, "I."},
      {'I', 4, "IV."},
      {'I', 9, "IX."},
      {'I', 14, "XIV."},
      {'I', 19, "XIX."},
      {'I', 20, "XX."},
      {'I', 21, "XX."},
      {'i', 8, "viii."},
      {'i', 40, "xx."},
      // Letters and numerals count from 1; below that the number shows.
      {'A', 0, "0."},
      {'a', -3, "-3."},
      {'I', 0, "0."},
      {'i', -12, "-12."},
      {'x', 5, "5."},
  };
  for (const auto& c : cases) {
    TOListItem item(doc.get(), 1, Font(), nullptr, c.style, c.number);
    EXPECT_EQ(item.MarkerText(), c.text) << c.style << " " << c.number;
    EXPECT_EQ(item.MarkerKind, 1);
  }
  EXPECT_EQ(TUListItem(doc.get(), 1, Font(), nullptr).MarkerKind, 2);
  EXPECT_EQ(TDListItem(doc.get(), 1, Font(), nullptr).MarkerKind, 3);
}

TEST_F(ListItemsTest, EachLevelIndentsByTheListIndent) {
  // Goes from 3 straight to 1 and then to 0, so that leaving two levels at once is covered too.
  const int levels[] = {1, 2, 3, 1, 0};
  std::vector<TUListItem*> items;
  for (int level : levels) items.push_back(AddItem<TUListItem>("item", level, Font(), nullptr));
  LayOut(300);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->NestIndent, 35 * levels[i]);
    EXPECT_EQ(items[i]->MarkerX, 35 * levels[i]) << i;
    EXPECT_EQ(items[i]->LineRecs[0].LineIndent, 35 * levels[i]) << i;
  }
}

TEST_F(ListItemsTest, AnItemOutsideAnyListIndentsByFifteen) {
  // ListIndent is a global, so it goes back to 35 before the next item is made. The stray item
  // keeps the 15 it was built with, though the layout runs with 35.
  ListIndent = 15;
  TSection* stray = AddItem<TUListItem>("item", 1, Font(), nullptr);
  ListIndent = 35;
  TSection* after = AddItem<TSection>("text", 0, Font(), nullptr, kAlignLeft);
  LayOut(300);
  EXPECT_EQ(stray->NestIndent, 15);
  EXPECT_EQ(stray->LineRecs[0].LineIndent, 15);
  EXPECT_EQ(after->LineRecs[0].LineIndent, 0);
}

TEST_F(ListItemsTest, BulletColoursOnALightPageFollowTheLevel) {
  // Three colours in turn for levels 0 to 5. The loops go on to level 6, which has no entry here
  // and is checked apart.
  const plat::TColor byLevel[] = {plat::clRed, plat::clNavy, plat::clMaroon,
                                  plat::clRed, plat::clNavy, plat::clMaroon};
  for (plat::TColor page : {plat::clWhite, plat::clBtnFace, plat::clSilver, plat::clWindow}) {
    doc->Reset();
    doc->SetBackColor(page);
    std::vector<TSection*> items;
    for (int level = 0; level <= 6; ++level)
      items.push_back(AddItem<TUListItem>("item", level, Font(), nullptr));
    const plat::Bitmap& b = Paint(10 * ch);
    for (int level = 0; level <= 6; ++level) {
      // Centred 8 pixels left of the text, half a line above the baseline's
      // line bottom.
      int cx = kLeft + 35 * level - 8;
      int cy = items[level]->TopY + ch - ch / 2;
      if (level <= 5) {
        EXPECT_EQ(b.ColorAt(cx, cy), byLevel[level]) << std::hex << page << " level " << level;
        // Two pixels beside the centre the colour is the same, which shows a filled bullet and not
        // an outline.
        EXPECT_EQ(b.ColorAt(cx - 2, cy), byLevel[level]) << std::hex << page << " level " << level;
      } else {
        // Deeper levels draw with what the canvas had: after a bullet that
        // is the page colour inside and the text colour around.
        EXPECT_EQ(b.ColorAt(cx, cy), plat::ColorToRGB(page)) << std::hex << page;
        EXPECT_EQ(b.ColorAt(cx - 2, cy), plat::ColorToRGB(doc->TextColor)) << std::hex << page;
      }
    }
  }
}

TEST_F(ListItemsTest, BulletsOnADarkPageAreOutlinesInTheTextColour) {
  doc->SetBackColor(plat::clNavy);
  doc->TextColor = plat::clYellow;
  TSection* item = AddItem<TUListItem>("item", 1, Font(), nullptr);
  const plat::Bitmap& b = Paint(2 * ch);
  // x is 50 + 35 - 8 = 77. The centre shows the page colour, and the outline is met two pixels to
  // each side, at 75 and 79.
  int cx = kLeft + 35 - 8, cy = item->TopY + ch - ch / 2;
  EXPECT_EQ(b.ColorAt(cx, cy), plat::clNavy);
  EXPECT_EQ(b.ColorAt(cx - 2, cy), plat::clYellow);
  EXPECT_EQ(b.ColorAt(cx + 2, cy), plat::clYellow);
}

TEST_F(ListItemsTest, PlainListsAndDefinitionsDrawNoMarker) {
  TUListItem* plain = AddItem<TUListItem>("item", 1, Font(), nullptr);
  plain->NoMarker = true;
  AddItem<TDListItem>("item", 1, Font(), nullptr);
  Paint(2 * ch);
  // Nothing in the margin of either item: only their text, right of it.
  EXPECT_FALSE(Inked(0, kLeft + 35, 0, 2 * ch));
  EXPECT_TRUE(Inked(kLeft + 35, kLeft + 300, 0, 2 * ch));
}

TEST_F(ListItemsTest, ANumberEndsFivePixelsLeftOfTheText) {
  AddItem<TOListItem>("item", 1, Font(), nullptr, '1', 3);
  Paint(ch);
  // The text starts at 50 + 35 = 85, so the marker must end at 80: the digit lies in the cw pixels
  // before the period, and the last five pixels stay empty.
  const int anchor = kLeft + 35;
  // "3." is two characters of the item's font.
  EXPECT_TRUE(Inked(anchor - 5 - 2 * cw, anchor - 5 - cw, 0, ch)) << "the 3";
  EXPECT_TRUE(Inked(anchor - 5 - cw, anchor - 5, 0, ch)) << "the period";
  EXPECT_FALSE(Inked(0, anchor - 5 - 2 * cw, 0, ch));
  EXPECT_FALSE(Inked(anchor - 5, anchor, 0, ch));
}

// The result is the tokens joined as they are, 14 + 4 characters, with the spaces on both sides of
// the joint kept. The source map has one entry for each character, and the empty token adds none.
TEST_F(ListItemsTest, PreformattedTextIsKeptAsItStands) {
  auto pre = std::make_unique<TPreFormated>(doc.get(), 0, Font(10), nullptr);
  pre->AppendText(Token("  two  spaces ", 0), false);
  pre->AppendText(Token(" and", 20), true);
  pre->AppendText(Token("", 30), false);
  EXPECT_EQ(pre->Text(), "  two  spaces  and");
  EXPECT_EQ(pre->SourceMap().size(), pre->Text().size());
}

// The length is tested before a token goes in, not after, and a token is not split. After 200
// tokens of 100 the text is at 20000 and takes one more, giving 20100; from then on tokens are
// refused.
TEST_F(ListItemsTest, PreformattedTextStopsTakingTokensPast20000Characters) {
  const struct {
    const char* name;
    // The form with round brackets, (200, 100), means 200 tokens of 100 characters, while {25000,
    // 10} lists two tokens.
    std::vector<int> tokenLengths;
    int kept;
  } cases[] = {
      {"exactly 20000", std::vector<int>(200, 100), 20000},
      {"the token that crosses the limit is kept", std::vector<int>(201, 100), 20100},
      {"later tokens are dropped", std::vector<int>(205, 100), 20100},
      {"at 20000 one more token still goes in",
       [] {
         std::vector<int> v(200, 100);
         v.push_back(1);
         v.push_back(1);
         return v;
       }(),
       20001},
      {"a single long token", {25000, 10}, 25000},
  };
  for (const auto& c : cases) {
    TPreFormated pre(doc.get(), 0, Font(10), nullptr);
    int source = 0;
    for (int length : c.tokenLengths) {
      pre.AppendText(Token(std::string(static_cast<size_t>(length), 'x'), source), false);
      source += length;
    }
    EXPECT_EQ(static_cast<int>(pre.Text().size()), c.kept) << c.name;
    EXPECT_EQ(pre.CharCount, c.kept) << c.name;
  }
}

TEST_F(ListItemsTest, PreformattedLinesDoNotWrap) {
  auto owned = std::make_unique<TPreFormated>(doc.get(), 1, Font(), nullptr);
  Append(*owned, "aaaa bbbb cccc");
  TPreFormated* pre = Add(std::move(owned));
  // The column holds five characters, yet all 14 stay on one line, so the widest line is 14 * cw
  // plus the indent of 35 and passes the column's edge.
  LayOut(5 * cw);
  ASSERT_EQ(pre->LineRecs.size(), 1u);
  EXPECT_EQ(pre->LineRecs[0].LineChars, 14);
  EXPECT_EQ(pre->LineRecs[0].LineIndent, 35);
  EXPECT_EQ(widest, 14 * cw + 35);
  EXPECT_EQ(pre->BlockHeight, ch);
  // The column's width is the cell's again afterwards.
  EXPECT_EQ(doc->Indents.AvailWidth, 5 * cw);
}

TEST_F(ListItemsTest, PreformattedWidths) {
  const struct {
    const char* name;
    int nestLevel;
    int chars;
  } cases[] = {{"short", 0, 10}, {"in a list", 2, 10}, {"long", 0, 400}, {"empty", 1, 0}};
  // With a character of 5 pixels or less, 400 of them would stay within the cap and the case would
  // prove nothing about it.
  ASSERT_GT(400 * cw, 2000) << "the long case must pass the 2000-pixel cap";
  for (const auto& c : cases) {
    TPreFormated pre(doc.get(), c.nestLevel, Font(), nullptr);
    if (c.chars > 0) Append(pre, std::string(static_cast<size_t>(c.chars), 'x'));
    int minimum = -1, maximum = -1;
    pre.MeasureWidths(Screen(), minimum, maximum);
    // The list indent counts in both widths, so the empty item at level 1 still measures 35. The
    // cap holds for the minimum alone.
    int w = c.chars * cw + 35 * c.nestLevel;
    EXPECT_EQ(maximum, w) << c.name;
    EXPECT_EQ(minimum, std::min(2000, w)) << c.name;
  }
}

// A preformatted block is as wide as its whole text measures, however
// that width is found: runs of other fonts (italic ones overhang), a
// picture in the line, a floating picture (which fitting counts but the
// width does not), a list level, and a line too wide to stay one line.
TEST_F(ListItemsTest, PreformattedBlocksAreAsWideAsTheirTextMeasures) {
  const struct {
    const char* name;
    int nestLevel;
    // Called after SetUp has replaced the document, so doc.get() inside these functions gives the
    // new one and not the one present when the table was built.
    std::function<void(TPreFormated&)> fill;
  } cases[] = {
      {"one font", 0, [this](TPreFormated& pre) { Append(pre, "int x = 1;  // y"); }},
      {"runs of other fonts", 1,
       [this](TPreFormated& pre) {
         Append(pre, "plain ");
         pre.BeginFontRun(doc.get(), Font(16, false, plat::fsItalic));
         Append(pre, "Italic fWf ");
         pre.BeginFontRun(doc.get(), Font(10, false, plat::fsBold));
         Append(pre, "bold WAV");
         pre.BeginFontRun(doc.get(), Font());
         Append(pre, " end");
       }},
      {"a picture in the line", 0,
       [this](TPreFormated& pre) {
         Append(pre, "before ");
         Image(pre, TImageAlign::Bottom, 40, 10, 3);
         Append(pre, " after");
       }},
      {"a floating picture", 2,
       [this](TPreFormated& pre) {
         Image(pre, TImageAlign::Left, 40, 10, 3);
         Append(pre, "beside it");
       }},
      {"wider than one line may be", 0,
       [this](TPreFormated& pre) {
         pre.BeginFontRun(doc.get(), Font(36, false));
         Append(pre, std::string(4000, 'W'));
       }},
  };
  for (const auto& c : cases) {
    SetUp();  // a fresh document for each case
    auto owned = std::make_unique<TPreFormated>(doc.get(), c.nestLevel, Font(), nullptr);
    c.fill(*owned);
    TPreFormated* pre = Add(std::move(owned));
    int minimum = -1, maximum = -1;
    // The width measured before any layout has to equal the widest line that the layout then
    // reports.
    pre->MeasureWidths(Screen(), minimum, maximum);
    LayOut(300);
    EXPECT_EQ(widest, maximum) << c.name;
    // Rules out that the two agree only because neither counted the text.
    EXPECT_GT(maximum, 35 * c.nestLevel) << c.name;
  }
}

TEST_F(ListItemsTest, AnEmptyPreformattedLineIsAsHighAsItsPointSize) {
  TPreFormated* pre = Add(std::make_unique<TPreFormated>(doc.get(), 0, Font(10), nullptr));
  EXPECT_EQ(LayOut(300), 10);
  EXPECT_EQ(pre->BlockHeight, 10);
  EXPECT_EQ(widest, 0);

  // The last argument, 24, doubles the height of the same block without building it again, so the
  // height is worked out at each layout and not fixed when the item is made.
  doc->SetDefaults("Arial", "Courier New", false, plat::clWhite, plat::clRed, plat::clPurple,
                   plat::clBlue, plat::clBlack, 24);
  EXPECT_EQ(LayOut(300), 20);
}

}  // namespace
