// Pointing into tables, selecting and searching across their cells, and
// what a table paints: checked headless on the raster surface, at the
// places the layout dump gives.
#include <gtest/gtest.h>

#include <string>

#include "document/SectionList.h"
#include "platform/core/Color.h"
#include "tests/support/DumpBlocks.h"
#include "tests/tables/TableDump.h"

using testing_support::FirstTable;
using testing_support::ForEachBlock;
using testing_support::JsonValue;
using testing_support::PageHarness;

namespace {

// The dump rectangle of the first link to address, anywhere in the page.
const JsonValue* LinkRect(const JsonValue& dump, const std::string& address) {
  const JsonValue* found = nullptr;
  ForEachBlock(dump["blocks"], [&](const JsonValue& block) {
    if (!block.Has("links")) return;
    for (const JsonValue& link : block["links"].Items())
      if (!found && link["address"].Str() == address) found = &link;
  });
  return found;
}

// The first text block holding word, anywhere in the page.
const JsonValue* TextBlock(const JsonValue& dump, const std::string& word) {
  const JsonValue* found = nullptr;
  ForEachBlock(dump["blocks"], [&](const JsonValue& block) {
    if (!found && block.Has("text") && block["text"].Str().find(word) != std::string::npos)
      found = &block;
  });
  return found;
}

const char kLinksPage[] =
    "<table border=1 cellpadding=4><caption><a href=cap.htm>caption link</a></caption>"
    "<tr><td><a href=a.htm>first</a><td rowspan=2 valign=bottom><a href=b.htm>tall</a>"
    "<tr><td><table><tr><td><a href=inner.htm>inner</a></table>"
    "</table>"
    "<table><tr><td>x</td></tr><caption align=bottom><a href=low.htm>bottom caption</a>"
    "</caption></table>"
    "<table align=right><tr><td><a href=float.htm>floating</a></table>after";

TEST(TablePointing, ALinkInAnyCellIsClicked) {
  for (const char* address : {"a.htm", "b.htm", "inner.htm", "cap.htm", "low.htm", "float.htm"}) {
    SCOPED_TRACE(address);
    PageHarness harness;
    std::string clicked;
    harness.View().OnHotSpotClick = [&](TPageView*, const std::string& src, bool& handled) {
      clicked = src;
      handled = true;
    };
    JsonValue dump = harness.Show(kLinksPage);
    const JsonValue* rect = LinkRect(dump, address);
    ASSERT_NE(rect, nullptr);
    const JsonValue& panel = dump["page"]["panel"];
    int x =
        static_cast<int>(panel["left"].Int() + (*rect)["left"].Int() + (*rect)["width"].Int() / 2);
    int y =
        static_cast<int>(panel["top"].Int() + (*rect)["top"].Int() + (*rect)["height"].Int() / 2);
    harness.System().Click(harness.Form(), x, y);
    EXPECT_EQ(clicked, address);
    // Left of the text, in the cell's padding, is no link.
    clicked.clear();
    harness.System().Advance(2000);
    harness.System().Click(harness.Form(),
                           static_cast<int>(panel["left"].Int() + (*rect)["left"].Int() - 2), y);
    EXPECT_EQ(clicked, "");
  }
}

// Dragging from the first cell to the last selects the cells between in
// document order; copying gives their text in that order.
TEST(TableSelection, DragAcrossCellsCopiesInDocumentOrder) {
  PageHarness harness;
  JsonValue dump = harness.Show(
      "<p>before</p><table><caption>title</caption><tr><td>alpha<td>beta<tr><td>gamma"
      "<td>delta</table><p>after</p>");
  const JsonValue& panel = dump["page"]["panel"];
  auto point = [&](const std::string& word, bool end) {
    const JsonValue& line = (*TextBlock(dump, word))["lines"][0];
    int x = static_cast<int>(line["left"].Int() + (end ? line["width"].Int() - 1 : 1));
    int y = static_cast<int>(line["top"].Int() + line["height"].Int() / 2);
    return plat::TPoint{static_cast<int>(panel["left"].Int()) + x,
                        static_cast<int>(panel["top"].Int()) + y};
  };
  plat::TPoint from = point("title", false), to = point("delta", true);
  harness.System().MouseMove(harness.Form(), from.X, from.Y);
  harness.System().MouseDown(harness.Form(), from.X, from.Y);
  harness.System().MouseMove(harness.Form(), to.X, to.Y, plat::ssLeft);
  harness.System().MouseUp(harness.Form(), to.X, to.Y);
  std::string text = harness.View().GetSelectedText();
  size_t title = text.find("title"), alpha = text.find("alpha"), beta = text.find("beta"),
         gamma = text.find("gamma"), delta = text.find("delta");
  ASSERT_NE(delta, std::string::npos) << text;
  EXPECT_LT(title, alpha);
  EXPECT_LT(alpha, beta);
  EXPECT_LT(beta, gamma);
  EXPECT_LT(gamma, delta);
  EXPECT_EQ(text.find("before"), std::string::npos) << text;
  EXPECT_EQ(text.find("after"), std::string::npos) << text;
}

// A click in a cell puts the caret into that cell's text; caret positions
// run on through the table in document order, and a search finds text in
// any cell.
TEST(TableSelection, CaretAndSearchReachEveryCell) {
  PageHarness harness;
  JsonValue dump =
      harness.Show("<table><tr><td>alpha<td>beta<tr><td><table><tr><td>gamma</table></table>omega");
  const JsonValue& panel = dump["page"]["panel"];
  TSectionList& document = harness.View().Document();
  for (const char* word : {"alpha", "beta", "gamma", "omega"}) {
    SCOPED_TRACE(word);
    const JsonValue& block = *TextBlock(dump, word);
    long long first = block["first"].Int() + static_cast<long long>(block["text"].Str().find(word));
    EXPECT_EQ(document.FindText(0, word, false), first);
    const JsonValue& line = block["lines"][0];
    int x = static_cast<int>(panel["left"].Int() + line["left"].Int() + 1);
    int y = static_cast<int>(panel["top"].Int() + line["top"].Int() + line["height"].Int() / 2);
    harness.System().Advance(2000);
    harness.System().Click(harness.Form(), x, y);
    EXPECT_GE(document.SelStart, block["first"].Int());
    EXPECT_LT(document.SelStart, block["first"].Int() + block["count"].Int());
  }
}

// What is painted: cell colours, the border colour in the spacing, and
// the bevelled frames, read back from the raster surface.
class TablePixels : public ::testing::Test {
 protected:
  plat::TColor At(int x, int y) {
    return plat::ColorToRGB(picture_.ColorAt(panelLeft_ + x, panelTop_ + y));
  }
  JsonValue Show(const std::string& page) {
    JsonValue dump = harness_.Show(page);
    picture_ = harness_.System().RenderFresh(harness_.Form());
    panelLeft_ = static_cast<int>(dump["page"]["panel"]["left"].Int());
    panelTop_ = static_cast<int>(dump["page"]["panel"]["top"].Int());
    return dump;
  }
  static int I(const JsonValue& v) { return static_cast<int>(v.Int()); }

  PageHarness harness_;
  plat::Bitmap picture_;
  int panelLeft_ = 0, panelTop_ = 0;
};

TEST_F(TablePixels, CellColoursAndBorderColour) {
  JsonValue dump = Show(
      "<table bordercolor=red cellspacing=6><tr><td bgcolor=lime>green<td bgcolor=blue></td>"
      "<td>plain</table>");
  const JsonValue& table = FirstTable(dump);
  const JsonValue& green = table["rows"][0][0];
  const JsonValue& empty = table["rows"][0][1];
  const JsonValue& plain = table["rows"][0][2];
  // Inside the coloured cell, near its corner (away from the text).
  EXPECT_EQ(At(I(green["left"]), I(green["top"])), plat::clLime);
  EXPECT_EQ(At(I(green["left"]) + I(green["width"]) - 1, I(green["top"]) + I(green["height"]) - 1),
            plat::clLime);
  // The spacing left of and above the cell shows the border colour.
  EXPECT_EQ(At(I(green["left"]) - 1, I(green["top"])), plat::clRed);
  EXPECT_EQ(At(I(green["left"]), I(green["top"]) - 1), plat::clRed);
  // An empty cell draws nothing: the border colour fills its slot.
  EXPECT_EQ(At(I(empty["left"]) + 2, I(empty["top"]) + 2), plat::clRed);
  // A cell without a colour shows the page through.
  EXPECT_EQ(At(I(plain["left"]), I(plain["top"])),
            plat::ColorToRGB(harness_.View().Document().BackColor));
}

TEST_F(TablePixels, BevelledBorders) {
  JsonValue dump = Show("<table border=1 bgcolor=white><tr><td>a<td>b</table>");
  const JsonValue& table = FirstTable(dump);
  int gridLeft = I(table["gridLeft"]), gridTop = I(table["gridTop"]);
  int gridRight = gridLeft + I(table["gridWidth"]) - 1;
  int gridBottom = gridTop + I(table["gridHeight"]) - 1;
  const JsonValue& cell = table["rows"][0][0];
  int cellLeft = I(cell["left"]), cellTop = I(cell["top"]);
  int cellRight = cellLeft + I(cell["width"]), cellBottom = cellTop + I(cell["height"]);
  plat::TColor light = At(gridLeft, gridTop), dark = At(gridRight, gridBottom);
  EXPECT_NE(light, dark);
  // The table's frame is raised: light top and left, dark bottom and right.
  EXPECT_EQ(At(gridLeft, gridBottom - 1), light);
  EXPECT_EQ(At(gridRight, gridTop + 1), dark);
  // A cell's frame, just outside its box, is sunken: the other way round.
  EXPECT_EQ(At(cellLeft - 1, cellTop - 1), dark);
  EXPECT_EQ(At(cellRight, cellBottom), light);
  // Inside the box: the background the table handed to its cells.
  EXPECT_EQ(At(cellLeft, cellTop), plat::clWhite);
}

// A table scrolled out of view paints nothing, yet keeps its place.
TEST_F(TablePixels, ScrolledAwayTablePaintsNothing) {
  std::string filler;
  for (int i = 0; i < 80; ++i) filler += "<p>line " + std::to_string(i);
  JsonValue dump = Show("<table><tr><td bgcolor=red height=50>cell</table>" + filler);
  harness_.View().ScrollToY(2000);
  picture_ = harness_.System().RenderFresh(harness_.Form());
  for (int y = 0; y < 300; y += 5)
    for (int x = 0; x < 500; x += 5) ASSERT_NE(At(x, y), plat::clRed) << x << "," << y;
}

}  // namespace
