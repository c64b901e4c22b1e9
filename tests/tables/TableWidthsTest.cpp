// Column widths, cell rectangles and row heights of small tables, each
// derived by hand from the width and height rules (in the comments: the
// cell room is 2 paddings + 1 spacing = 4 by default, so a slot is its
// content's width + 4; a table's spacing of 2 is added once to the grid).
//
// The pages size their content with an empty table of a given WIDTH,
// B(n) below: it measures exactly n pixels wide (at least its spacing, 2)
// and lays out 2 high (no rows, one spacing), so no case depends on the
// fonts of the machine.
#include <gtest/gtest.h>

#include <string>

#include "tests/tables/TableDump.h"

using testing_support::Columns;
using testing_support::FirstTable;
using testing_support::JsonValue;
using testing_support::PageHarness;

namespace {

std::string B(int n) { return "<table width=" + std::to_string(n) + "></table>"; }

struct WidthCase {
  const char* name;
  std::string page;
  const char* columns;  // column slot widths
  int gridWidth;
  int width;              // the whole table (caption included)
  int gridOffset;         // grid left minus table left
  int windowWidth = 600;  // 600 leaves 561 pixels of room; 639 leaves 600
};

std::ostream& operator<<(std::ostream& out, const WidthCase& c) { return out << c.name; }

class TableWidths : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TableWidths, ColumnsAreShared) {
  const WidthCase& c = GetParam();
  PageHarness harness(c.windowWidth, 400);
  JsonValue dump = harness.Show(c.page);
  const JsonValue& table = FirstTable(dump);
  EXPECT_EQ(Columns(table), c.columns);
  EXPECT_EQ(table["gridWidth"].Int(), c.gridWidth);
  EXPECT_EQ(table["width"].Int(), c.width);
  EXPECT_EQ(table["gridLeft"].Int() - table["left"].Int(), c.gridOffset);
}

const WidthCase kWidthCases[] = {
    // Pixel widths and no table width: slots are WIDTH + 4.
    {"FixedCellWidths", "<table><tr><td width=100>" + B(10) + "<td width=50>" + B(10) + "</table>",
     "104 54", 160, 160, 0},
    // W = 50% of 600 - 2 = 298, shared evenly by two slots with no stretch.
    {"HalfOf600", "<table width=50%><tr><td>" + B(1) + "<td>" + B(1) + "</table>", "149 149", 300,
     300, 0, 639},
    // 30% + 70% of what the table needs: 104 / 30% = 347 wide.
    {"PercentsAddingTo100",
     "<table><tr><td width=30%>" + B(100) + "<td width=70%>" + B(100) + "</table>", "104 243", 349,
     349, 0},
    // 20% needs 520; the free slot gets the other 50% of 520.
    {"PercentsUnder100",
     "<table><tr><td width=20%>" + B(100) + "<td width=30%>" + B(100) + "<td>" + B(100) +
         "</table>",
     "104 156 260", 522, 522, 0},
    // 120% in all: the percentages are ignored, slots take their maxima.
    {"PercentsOver100",
     "<table><tr><td width=60%>" + B(100) + "<td width=60%>" + B(100) + "</table>", "104 104", 210,
     210, 0},
    // The span's 304 is spread over 104 and 14 in proportion: 268 and 36.
    {"SpanOverFixedAndFree",
     "<table><tr><td colspan=2>" + B(300) + "<tr><td width=100>" + B(10) + "<td>" + B(10) +
         "</table>",
     "268 36", 306, 306, 0},
    // The span's 304 over 14 and 54 in proportion: 63 and 241.
    {"SpanOverFreeColumns",
     "<table><tr><td colspan=2>" + B(300) + "<tr><td>" + B(10) + "<td>" + B(50) + "</table>",
     "63 241", 306, 306, 0},
    // The minima (808) exceed the room (559): the table overflows.
    {"TooLittleRoom", "<table><tr><td>" + B(400) + "<td>" + B(400) + "</table>", "404 404", 810,
     810, 0},
    // BORDER=1 makes the spacing 4 and the cell room 6; an empty cell is
    // just that room.
    {"EmptyCellWithBorder", "<table border=1><tr><td><td>" + B(20) + "</table>", "6 26", 36, 36, 0},
    // The caption is 300 wide, the grid 16: the grid is centred under it.
    {"CaptionWiderThanGrid",
     "<table><caption>" + B(300) + "</caption><tr><td>" + B(10) + "</table>", "14", 16, 300, 142},
    // The inner table measures 44 + 64 + 2 = 110, so its slot is 114.
    {"NestedTable",
     "<table><tr><td><table><tr><td width=40>" + B(1) + "<td width=60>" + B(1) + "</table><td>" +
         B(5) + "</table>",
     "114 9", 125, 125, 0},
    // W = 298 shared by two slots of 14 and 94: each gets 95 more.
    {"PixelTableWidth", "<table width=300><tr><td>" + B(10) + "<td>" + B(90) + "</table>",
     "109 189", 300, 300, 0},
    // 25% of 398 is 100; the free slot takes the rest.
    {"PercentCellInPixelTable",
     "<table width=400><tr><td width=25%>" + B(10) + "<td>" + B(10) + "</table>", "100 298", 400,
     400, 0},
    // WIDTH=150% and WIDTH=0% leave the table without a width.
    {"TableWidthOver100Percent", "<table width=150%><tr><td>" + B(10) + "</table>", "14", 16, 16,
     0},
    {"NoRows", "<table><caption>" + B(50) + "</caption></table>", "", 2, 50, 24},
};

INSTANTIATE_TEST_SUITE_P(Pages, TableWidths, ::testing::ValuesIn(kWidthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Cell rectangles (relative to the grid's corner: left, top, width,
// height) and the height of the table, for row heights, row spans, a given
// table height and vertical alignment. A cell's box starts one spacing
// (2) right of and below its slot and ends at the slot's far edges; a row
// of B(n) cells is 2 + 4 = 6 high, and a slot of B(1) is 2 + 4 = 6 wide.
struct HeightCase {
  const char* name;
  std::string page;
  std::vector<std::string> rects;  // row by row, cell by cell
  int tableHeight;
};

std::ostream& operator<<(std::ostream& out, const HeightCase& c) { return out << c.name; }

class TableHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(TableHeights, RowsAreSized) {
  const HeightCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  const JsonValue& table = FirstTable(dump);
  std::vector<std::string> rects;
  for (size_t r = 0; r < table["rows"].size(); ++r)
    for (size_t i = 0; i < table["rows"][r].size(); ++i)
      rects.push_back(testing_support::CellRect(table, static_cast<int>(r), static_cast<int>(i)));
  EXPECT_EQ(rects, c.rects);
  EXPECT_EQ(table["height"].Int(), c.tableHeight);
}

const HeightCase kHeightCases[] = {
    // HEIGHT=100 needs 98 inside the paddings; the row is 102 high.
    {"CellHeight",
     "<table><tr><td height=100>" + B(1) + "<td>" + B(1) + "</table>",
     {"2,2,4,100", "8,2,4,100"},
     104},
    // The spanning cell needs 103 over two rows of 6: 91 more, 45 each and
    // the remainder 1 to the last row (51 and 52).
    {"RowSpanExcess",
     "<table><tr><td rowspan=2 height=101>" + B(1) + "<td>" + B(1) + "<tr><td>" + B(1) + "</table>",
     {"2,2,4,101", "8,2,4,49", "8,53,4,50"},
     105},
    // HEIGHT=101 over rows of 6 and 6: 44 more each but the last, which
    // takes the rounding (50 and 51).
    {"TableHeight",
     "<table height=101><tr><td>" + B(1) + "<tr><td>" + B(1) + "</table>",
     {"2,2,4,48", "2,52,4,49"},
     103},
    {"EmptyTable", "<table></table>", {}, 2},
};

INSTANTIATE_TEST_SUITE_P(Pages, TableHeights, ::testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// VALIGN: in a row 23 high (HEIGHT=21 beside it) a content 2 high has 17
// pixels to spare; middle puts it 8 down (rounded down), bottom 17.
TEST(TableHeights, VerticalAlignmentPushesContentDown) {
  struct Case {
    const char* valign;
    int offset;
  };
  for (Case c :
       {Case{"top", 0}, Case{"middle", 8}, Case{"bottom", 17}, Case{"baseline", 0}, Case{"", 8}}) {
    SCOPED_TRACE(c.valign);
    PageHarness harness;
    std::string valign = *c.valign ? std::string(" valign=") + c.valign : "";
    JsonValue dump =
        harness.Show("<table><tr><td height=21>" + B(1) + "<td" + valign + ">" + B(1) + "</table>");
    const JsonValue& table = FirstTable(dump);
    const JsonValue& cell = table["rows"][0][1];
    // Content starts a padding inside the box, which starts a spacing in.
    EXPECT_EQ(cell["blocks"][0]["top"].Int() - table["gridTop"].Int(), 3 + c.offset);
  }
}

// ALIGN=LEFT or RIGHT: the table floats, takes no height in the flow, and
// keeps its width + HSPACE + 1 free beside the text that follows.
TEST(TableFloats, TextFlowsBesideAFloatingTable) {
  PageHarness harness;
  JsonValue dump =
      harness.Show("<table align=left width=200 hspace=5><tr><td>" + B(1) + "</table>words beside");
  const JsonValue& table = FirstTable(dump);
  EXPECT_EQ(table["height"].Int(), 0);
  EXPECT_TRUE(table["floating"].Bool());
  EXPECT_EQ(table["width"].Int(), 200);
  const JsonValue& text = testing_support::BlockWith(dump, "beside");
  EXPECT_EQ(text["top"].Int(), table["top"].Int());
  EXPECT_EQ(text["lines"][0]["left"].Int(), 10 + 206);

  dump = harness.Show("<table align=right width=200><tr><td>" + B(1) + "</table>words beside");
  const JsonValue& right = FirstTable(dump);
  EXPECT_EQ(right["height"].Int(), 0);
  EXPECT_EQ(right["left"].Int(), 10 + 561 - 200);
  EXPECT_EQ(testing_support::BlockWith(dump, "beside")["lines"][0]["left"].Int(), 10);
}

// ALIGN=CENTER centres the box in the room; a plain table stands left.
TEST(TableFloats, CentredTable) {
  PageHarness harness;
  JsonValue dump = harness.Show("<table align=center width=201><tr><td>" + B(1) + "</table>");
  const JsonValue& table = FirstTable(dump);
  EXPECT_EQ(table["left"].Int(), 10 + (561 - 201) / 2);
  EXPECT_EQ(table["height"].Int(), 8);
}

}  // namespace
