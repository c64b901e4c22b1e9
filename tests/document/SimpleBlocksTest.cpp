// Paragraph and heading space, and horizontal rules: heights that follow
// the base font size, rule widths and alignment, and the rule's colours.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/SimpleBlocks.h"
#include "markup/Attributes.h"
#include "markup/ParseColor.h"
#include "platform/core/Bitmap.h"
#include "tests/document/SectionTestSupport.h"

namespace {

using section_test::SectionTest;

// The number alone does not tell a percentage from pixels: "50%" and "120" differ in kind only
// through the text. Alignment and colour are carried by the text too, with 0 as the number.
struct Attr {
  THtmlSymbol symbol;
  const char* text;
  int number;
};

TAttributeList Attributes(const std::vector<Attr>& attrs) {
  TAttributeList list;
  for (const Attr& a : attrs) list.Add(a.symbol, a.text, a.number);
  return list;
}

class SimpleBlocksTest : public SectionTest {
 protected:
  // The document takes ownership of the rule; the returned pointer is only for inspection while
  // the block is still in the document.
  THorzLine* AddRule(const std::vector<Attr>& attrs) {
    return Add(std::make_unique<THorzLine>(doc.get(), Attributes(attrs)));
  }
  // Lays the document out for a column and paints it on a bitmap filled
  // with the page's background colour.
  const plat::Bitmap& Paint(int width, int height) {
    // Layout comes first because painting uses the positions it sets. The fill reads the
    // document's background, so a test has to set that colour before calling this.
    LayOut(width);
    bitmap_.SetSize(width, height, plat::ColorToPixel(doc->BackColor));
    auto canvas = plat::Graphics().CreateCanvas(bitmap_);
    doc->Paint(*canvas, {0, 0, width, height}, width, 0, 0);
    return bitmap_;
  }
  // First and last X in a row that have the colour; {-1, -1} when none.
  std::pair<int, int> Extent(int y, plat::TColor color) const {
    // Only the outermost matches are kept, so a gap in the middle of a row goes unnoticed.
    int first = -1, last = -1;
    for (int x = 0; x < bitmap_.Width(); ++x) {
      if (bitmap_.ColorAt(x, y) != color) continue;
      if (first < 0) first = x;
      last = x;
    }
    return {first, last};
  }

  // Kept as a member because Extent reads it after Paint has returned. The next Paint overwrites
  // it, along with any reference returned earlier.
  plat::Bitmap bitmap_;
};

TEST_F(SimpleBlocksTest, SpaceAndRuleHeightsFollowTheBaseFontSize) {
  using Make = std::function<std::unique_ptr<TSectionBase>()>;
  // Blocks are made through factories because each case needs a fresh one after the base font size
  // has been changed.
  auto paragraph = [&] {
    return Make([&] { return std::make_unique<TParagraphSpace>(doc.get()); });
  };
  // The level is captured by value: the parameter is gone by the time the returned factory runs,
  // and a reference to it would dangle.
  auto heading = [&](int level) {
    return Make([&, level] { return std::make_unique<THeadingSpace>(doc.get(), level); });
  };
  auto rule = [&](std::vector<Attr> attrs) {
    return Make([&, attrs] { return std::make_unique<THorzLine>(doc.get(), Attributes(attrs)); });
  };
  // The heights for 24 and 13 are those for 12 scaled and rounded: a paragraph at 13 gives 14 * 13
  // / 12 = 15.17, so 15. A rule scales only its 20 and then adds SIZE minus the default 2,
  // unscaled: SIZE 5 gives 20 + 3, 40 + 3 and 22 + 3. Sizes 1 and 20 are still accepted.
  const struct {
    const char* name;
    Make make;
    int at12, at24, at13;
  } cases[] = {
      {"paragraph", paragraph(), 14, 28, 15},
      {"heading 1", heading(1), 16, 32, 17},
      {"heading 2", heading(2), 12, 24, 13},
      {"heading 3", heading(3), 10, 20, 11},
      {"heading 4", heading(4), 8, 16, 9},
      {"heading 5", heading(5), 6, 12, 7},  // 6.5 rounds up
      {"heading 6", heading(6), 4, 8, 4},
      {"heading 0", heading(0), 8, 16, 9},
      {"heading 7", heading(7), 8, 16, 9},
      {"rule", rule({}), 20, 40, 22},
      {"rule SIZE 5", rule({{haSize, "5", 5}}), 23, 43, 25},
      {"rule SIZE 1", rule({{haSize, "1", 1}}), 19, 39, 21},
      {"rule SIZE 20", rule({{haSize, "20", 20}}), 38, 58, 40},
      {"rule SIZE 0 is ignored", rule({{haSize, "0", 0}}), 20, 40, 22},
      {"rule SIZE 21 is ignored", rule({{haSize, "21", 21}}), 20, 40, 22},
      {"rule SIZE -4 is ignored", rule({{haSize, "-4", -4}}), 20, 40, 22},
  };
  for (const auto& c : cases) {
    for (auto [base, expected] : {std::pair{12, c.at12}, {24, c.at24}, {13, c.at13}}) {
      doc->Reset();
      // Has to come before the block is made, since its height is checked straight after it is
      // added, with no layout in between.
      doc->BaseFontSize = base;
      TSectionBase* block = Add(c.make());
      EXPECT_EQ(block->BlockHeight, expected) << c.name << " at " << base;
      EXPECT_EQ(LayOut(300), expected) << c.name << " at " << base;
    }
    // New defaults rescale a block already in the document.
    doc->SetDefaults("Arial", "Courier New", false, plat::clWhite, plat::clRed, plat::clPurple,
                     plat::clBlue, plat::clBlack, 24);
    // This block was made at size 13, and in every case that height differs from the one at 24, so
    // a height left unscaled is noticed.
    EXPECT_EQ((*doc)[0]->BlockHeight, c.at24) << c.name << " after new defaults";
  }
}

TEST_F(SimpleBlocksTest, RuleWidthAndAlignment) {
  // A coloured rule fills [left, right) on its rows; the column is 400 wide.
  const plat::TColor lime = *ParseColor("lime");
  // A centred rule starts at half the leftover room: 33% of 400 is 132, and (400 - 132) / 2 = 134,
  // ending at 266. A width of 600 would run from -100 to 500 and is cut to the column. The
  // capitals in "RIGHT" show that case does not matter.
  const struct {
    const char* name;
    std::vector<Attr> attrs;
    int left, right;
  } cases[] = {
      {"no width: inset 10 on each side", {}, 10, 390},
      {"half the column, centred", {{haWidth, "50%", 50}}, 100, 300},
      {"half, on the left", {{haWidth, "50%", 50}, {haAlign, "left", 0}}, 0, 200},
      {"half, on the right", {{haWidth, "50%", 50}, {haAlign, "RIGHT", 0}}, 200, 400},
      {"an unknown alignment keeps the centre",
       {{haWidth, "50%", 50}, {haAlign, "middle", 0}},
       100,
       300},
      {"the whole column", {{haWidth, "100%", 100}}, 0, 400},
      {"a third rounds", {{haWidth, "33%", 33}}, 134, 266},
      {"over 100 percent: as without a width", {{haWidth, "150%", 150}}, 10, 390},
      {"pixels, centred", {{haWidth, "120", 120}}, 140, 260},
      {"zero is no width", {{haWidth, "0", 0}}, 10, 390},
      {"wider than the column: clipped on both sides", {{haWidth, "600", 600}}, 0, 400},
  };
  for (const auto& c : cases) {
    doc->Reset();
    std::vector<Attr> attrs = c.attrs;
    // A colour makes the rule one solid fill, so a single search per row finds its full width; an
    // engraved rule has two colours and an open middle.
    attrs.push_back({haColor, "lime", 0});
    THorzLine* line = AddRule(attrs);
    Paint(400, 30);
    // 20 pixels high with a 2-pixel rule: rows 9 and 10.
    ASSERT_EQ(line->BlockHeight, 20);
    // The table's right bound is exclusive while Extent returns the last coloured column, hence
    // the - 1.
    EXPECT_EQ(Extent(9, lime), std::make_pair(c.left, c.right - 1)) << c.name;
    EXPECT_EQ(Extent(10, lime), std::make_pair(c.left, c.right - 1)) << c.name;
    EXPECT_EQ(Extent(8, lime), std::make_pair(-1, -1)) << c.name;
    EXPECT_EQ(Extent(11, lime), std::make_pair(-1, -1)) << c.name;
  }
}

TEST_F(SimpleBlocksTest, ARuleSpansTheRoomBesideAFloat) {
  auto text = Block();
  // The image is much taller than the single line of text, so it still reaches down beside the
  // rule that follows.
  Image(*text, TImageAlign::Left, 100, 200);
  Append(*text, "x");
  TSection* beside = Add(std::move(text));
  AddRule({{haColor, "lime", 0}, {haSize, "4", 4}});
  Paint(400, 250);
  // The rule block, 22 high, lies under the one-line text block, still
  // beside the float; its four rows start (22 - 4) / 2 below its top.
  int top = beside->BlockHeight + 9;
  // The room beside the float runs from 100 to 400, and the usual inset of 10 on each side leaves
  // columns 110 to 389.
  EXPECT_EQ(Extent(top, *ParseColor("lime")), std::make_pair(110, 389));
  EXPECT_EQ(Extent(top + 3, *ParseColor("lime")), std::make_pair(110, 389));
  EXPECT_EQ(Extent(top + 4, *ParseColor("lime")), std::make_pair(-1, -1));
}

TEST_F(SimpleBlocksTest, EngravedRuleColours) {
  const plat::TColor shadow = plat::ColorToRGB(plat::clBtnShadow);
  const plat::TColor highlight = plat::ColorToRGB(plat::clBtnHighlight);
  // If the two colours were equal, the white-page cases could not be told from the others and the
  // table would prove nothing.
  ASSERT_NE(highlight, plat::clSilver);
  const struct {
    const char* name;
    plat::TColor background;
    std::vector<Attr> attrs;
    plat::TColor upper, lower;
  } cases[] = {
      {"white page", plat::clWhite, {}, shadow, plat::clSilver},
      {"white with the palette flag",
       plat::clWhite | plat::PaletteRelative,
       {},
       shadow,
       plat::clSilver},
      {"window colour while windows are white", plat::clWindow, {}, shadow, plat::clSilver},
      {"button-face page", plat::clBtnFace, {}, shadow, highlight},
      {"yellow page", plat::clYellow, {}, shadow, highlight},
      {"NOSHADE", plat::clWhite, {{haNoshade, "", 0}}, plat::clBlack, plat::clBlack},
      {"an invalid COLOR", plat::clWhite, {{haColor, "nonsense", 0}}, shadow, plat::clSilver},
  };
  // An engraved rule is a frame whose far corner is included, so it reaches column 390 and row 11,
  // one past what a solid rule covers. The sample points avoid the corners, where two edges meet.
  for (const auto& c : cases) {
    doc->Reset();
    doc->SetBackColor(c.background);
    AddRule(c.attrs);
    const plat::Bitmap& b = Paint(400, 30);
    // Inset 10, rows 9 (top) to 11 (bottom).
    EXPECT_EQ(b.ColorAt(200, 9), c.upper) << c.name << ": top";
    EXPECT_EQ(b.ColorAt(10, 10), c.upper) << c.name << ": left";
    EXPECT_EQ(b.ColorAt(390, 10), c.lower) << c.name << ": right";
    EXPECT_EQ(b.ColorAt(200, 11), c.lower) << c.name << ": bottom";
    // Also holds for NOSHADE, which changes the colour of the edges but leaves the middle open.
    EXPECT_EQ(b.ColorAt(200, 10), plat::ColorToRGB(c.background)) << c.name << ": inside";
  }
}

}  // namespace
