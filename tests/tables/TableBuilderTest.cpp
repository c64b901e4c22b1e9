// Which content lands in which cell, with which alignment and styles, for
// tidy and sloppy mark-up; the grid of column slots that spans make; and
// pages whose tables ask for absurd things.
#include <gtest/gtest.h>

#include <string>

#include "tests/tables/TableDump.h"

using testing_support::FirstTable;
using testing_support::Grid;
using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::Signature;
using testing_support::Slots;

namespace {

struct GridCase {
  const char* name;
  std::string page;
  const char* grid;            // rows of cell texts, "[a|b][c]"
  const char* page_signature;  // the page's blocks ("" to skip)
};

std::ostream& operator<<(std::ostream& out, const GridCase& c) { return out << c.name; }

class TableContent : public ::testing::TestWithParam<GridCase> {};

TEST_P(TableContent, LandsInTheRightCell) {
  const GridCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  EXPECT_EQ(Grid(FirstTable(dump)), c.grid);
  if (*c.page_signature) {
    EXPECT_EQ(Signature(dump), c.page_signature);
  }
}

const GridCase kGridCases[] = {
    {"Tidy", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "[a|b][c]", ""},
    {"CellsWithoutRow", "<table><td>a<td>b</table>", "[a|b]", ""},
    {"RowInsideRow", "<table><tr><td>a<tr><td>b</table>", "[a][b]", ""},
    // Text between table tags goes before the table, in the cell around it.
    {"TextBetweenCells", "<table><tr>x<td>a</td>y<td>b</table>", "[a|b]",
     "S() S(x) S(y) ThtmlTable"},
    {"StrayEndTags", "<table></td></tr><tr><td>a</td></td></tr></tr><td>b</table>", "[a][b]", ""},
    {"UnknownTagsBetweenCells", "<table><blink><tr><xyz><td>a</table>", "[a]", ""},
    {"NeverClosed", "<table><tr><td>a<td>b", "[a|b]", ""},
    // The inner table ends at its own end tag; the outer cell goes on.
    {"NestedTable", "<table><tr><td>a<table><tr><td>in</table>after<td>b</table>after all",
     "[aTafter|b]", ""},
    // A list ended by the next TD takes the TD with it: what follows stays
    // in the same cell.
    {"ListEndedByCell", "<table><tr><td><ul><li>x<td>y</ul></table>", "[xy]", ""},
    {"TextAfterTable", "<table><tr><td>a</table>b", "[a]", "S() ThtmlTable S(b)"},
};

INSTANTIATE_TEST_SUITE_P(Pages, TableContent, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Alignment, bold and no-break inside cells: the first text block of a
// cell, its line alignment and its first run.
struct StyleCase {
  const char* name;
  std::string page;
  int row, cell;
  const char* align;
  bool bold;
  int sizeValue;
};

std::ostream& operator<<(std::ostream& out, const StyleCase& c) { return out << c.name; }

class CellStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CellStyle, FollowsRowCellAndHeader) {
  const StyleCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  const JsonValue& cell = FirstTable(dump)["rows"][c.row][c.cell];
  const JsonValue* text = nullptr;
  for (const JsonValue& block : cell["blocks"].Items())
    if (!text && block.Has("text") && !block["text"].Str().empty()) text = &block;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ((*text)["align"].Str(), c.align);
  EXPECT_EQ((*text)["runs"][0]["bold"].Bool(), c.bold);
  EXPECT_EQ((*text)["runs"][0]["sizeValue"].Int(), c.sizeValue);
}

const StyleCase kStyleCases[] = {
    {"HeaderIsBoldAndCentred", "<table><tr><th>h<td>d</table>", 0, 0, "center", true, 12},
    {"DataIsPlainAndLeft", "<table><tr><th>h<td>d</table>", 0, 1, "left", false, 12},
    {"RowAlignment", "<table><tr align=right><td>d<th>h</table>", 0, 1, "right", true, 12},
    {"CellAlignmentWins", "<table><tr align=right><td align=CENTER>d</table>", 0, 0, "center",
     false, 12},
    {"BoldEndsWithTheCell", "<table><tr><td><b>bold<td>plain</table>", 0, 1, "left", false, 12},
    {"FontEndsWithTheCell", "<table><tr><td><font size=7>big<td>small</table>", 0, 1, "left", false,
     12},
    // Data cells drop bold, also the bold around the table.
    {"BoldAroundTheTableIsDropped", "<b><table><tr><td>x</table></b>", 0, 0, "left", false, 12},
    {"CaptionIsCentred", "<table><caption>c</caption><tr><td>x</table>", 0, 0, "left", false, 12},
};

INSTANTIATE_TEST_SUITE_P(Pages, CellStyle, ::testing::ValuesIn(kStyleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableCaption, AboveUnlessAlignedToTheBottom) {
  struct Case {
    const char* align;
    bool above;
  };
  for (Case c : {Case{"", true}, Case{" align=top", true}, Case{" align=BOTTOM", false},
                 Case{" align=left", true}}) {
    SCOPED_TRACE(c.align);
    PageHarness harness;
    JsonValue dump = harness.Show(std::string("<table><caption") + c.align +
                                  ">cap</caption><tr><td>cell</table>");
    const JsonValue& table = FirstTable(dump);
    const JsonValue& caption = table["caption"];
    EXPECT_EQ(caption["above"].Bool(), c.above);
    EXPECT_EQ(caption["blocks"][0]["align"].Str(), "center");
    if (c.above) {
      EXPECT_EQ(caption["top"].Int(), table["top"].Int());
      EXPECT_EQ(table["gridTop"].Int(), table["top"].Int() + caption["height"].Int());
    } else {
      EXPECT_EQ(table["gridTop"].Int(), table["top"].Int());
      EXPECT_EQ(caption["top"].Int(), table["gridTop"].Int() + table["gridHeight"].Int());
    }
  }
}

// NOWRAP keeps a cell's words on one line unless the cell has a WIDTH.
TEST(CellWrapping, NowrapWithoutWidthDoesNotBreak) {
  struct Case {
    const char* cell;
    bool oneLine;
  };
  for (Case c :
       {Case{"<td nowrap>", true}, Case{"<td nowrap width=30>", false}, Case{"<td>", false}}) {
    SCOPED_TRACE(c.cell);
    PageHarness harness(200, 300);
    JsonValue dump = harness.Show(std::string("<table width=60><tr>") + c.cell +
                                  "one two three four five six</table>");
    const JsonValue& block = FirstTable(dump)["rows"][0][0]["blocks"][0];
    EXPECT_EQ(block["lines"].size() == 1, c.oneLine) << block["lines"].size();
  }
}

// Colours: a cell's own, else its row's, else the table's, else the cell
// that holds the table.
TEST(CellColours, InheritedFromRowTableAndOuterCell) {
  PageHarness harness;
  JsonValue dump = harness.Show(
      "<table bgcolor=red><tr bgcolor=lime><td>row<td bgcolor=blue>own</tr>"
      "<tr><td>table<td><table><tr><td>outer</table></table>");
  const JsonValue& table = FirstTable(dump);
  EXPECT_EQ(table["rows"][0][0]["background"].Str(), "#00ff00");
  EXPECT_EQ(table["rows"][0][1]["background"].Str(), "#0000ff");
  EXPECT_EQ(table["rows"][1][0]["background"].Str(), "#ff0000");
  const JsonValue& inner = *testing_support::FindTable(table["rows"][1][1]["blocks"]);
  EXPECT_EQ(inner["rows"][0][0]["background"].Str(), "#ff0000");
}

// Spans become column slots: each cell's slot and what survives of its
// spans.
struct SpanCase {
  const char* name;
  std::string page;
  const char* slots;  // "" to leave unchecked
  int columns;
};

std::ostream& operator<<(std::ostream& out, const SpanCase& c) { return out << c.name; }

class TableSpans : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TableSpans, MakeColumnSlots) {
  const SpanCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  const JsonValue& table = FirstTable(dump);
  if (*c.slots) {
    EXPECT_EQ(Slots(table), c.slots);
  }
  EXPECT_EQ(static_cast<int>(table["columns"].size()), c.columns);
  EXPECT_TRUE(harness.System().boxes.empty());
}

std::string Cells(int n, const std::string& cell = "<td>x") {
  std::string s;
  for (int i = 0; i < n; ++i) s += cell;
  return s;
}

const SpanCase kSpanCases[] = {
    {"TwoByTwoAtTopLeft",
     "<table><tr><td colspan=2 rowspan=2>a<td>b<tr><td>c<tr><td>d<td>e<td>f</table>",
     "[0 2][2][0 1 2]", 3},
    {"SpansOfNothing",
     "<table><tr><td colspan=0>a<td colspan=-1>b<td colspan=x>c<td rowspan=0>d<td rowspan=1>e"
     "</table>",
     "[0 1 2 3 4]", 5},
    // The row span is cut to the rows that exist; the cell below moves right.
    {"RowSpanPastTheEnd", "<table><tr><td rowspan=99999>a<td>b<tr><td>c</table>", "[0 1][1]", 2},
    {"RowsOfDifferentLengths", "<table><tr><td>a<tr><td>b<td>c<td>d</table>", "[0][0 1 2]", 3},
    {"TwoHundredColumns", "<table><tr>" + Cells(200) + "</table>", "", 200},
    // A huge column span is cut at the last slot a table may have.
    {"HugeColumnSpan", "<table><tr><td colspan=100000>a<tr><td>b</table>", "[0][0]", 200},
    {"SpanCutAtTheLastSlot", "<table><tr><td colspan=150>a<td colspan=51>b</table>", "[0 150]",
     200},
};

INSTANTIATE_TEST_SUITE_P(Pages, TableSpans, ::testing::ValuesIn(kSpanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// More than 200 column slots cannot be laid out: one error box, the table
// is dropped, the text around it stays. A cell that a span from above
// pushes past the last slot counts too.
TEST(TableLimits, TooManyColumnsDropsTheTable) {
  for (const std::string& row : {Cells(201), std::string("<td colspan=150>a<td colspan=50>b<td>c"),
                                 std::string("<td colspan=100000>a<td>b"),
                                 std::string("<td colspan=100000 rowspan=3>a<tr><td>b")}) {
    SCOPED_TRACE(row);
    PageHarness harness;
    JsonValue dump = harness.Show("before<table><tr>" + row + "</table>after");
    EXPECT_EQ(Signature(dump), "S(before) S(after)");
    ASSERT_EQ(harness.System().boxes.size(), 1u);
    EXPECT_EQ(harness.System().boxes[0].text, "Table has too many Columns");
  }
}

// A table too wide inside another: the outer table is the one dropped.
TEST(TableLimits, TooManyColumnsInANestedTableDropsTheOuterTable) {
  PageHarness harness;
  JsonValue dump = harness.Show("a<table><tr><td>in<table><tr>" + Cells(201) + "</table></table>b");
  EXPECT_EQ(Signature(dump), "S(a) S(b)");
  EXPECT_EQ(harness.System().boxes.size(), 1u);
}

// Pages asking for absurd sizes and structures lay out soundly: a table
// is there, its numbers are sane, and no error box appears.
TEST(TableBadInput, AbsurdAttributesLayOutSoundly) {
  const std::string pages[] = {
      "<table width=-5><tr><td>x</table>",
      "<table width=1e9><tr><td>x</table>",
      "<table width=1000000000 height=1000000000><tr><td width=1000000000 "
      "height=1000000000>x<tr><td height=1000000000>y</table>",
      "<table width=500%><tr><td width=500%>x</table>",
      "<table cellspacing=100 cellpadding=-3 border=99999><tr><td>x</table>",
      "<table><tr><td colspan=100000 rowspan=99999>x</table>",
      "<table><tr><td rowspan=99999>x<td>y<tr><td>z<tr><td>w</table>",
      "<table hspace=-2147483648 vspace=2147483647 align=left><tr><td>x</table>",
      "<table height=110%><tr><td>x</table>",
  };
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    PageHarness harness;
    JsonValue dump = harness.Show(page);
    const JsonValue& table = FirstTable(dump);
    EXPECT_GE(table["gridWidth"].Int(), 0);
    EXPECT_GE(table["extent"].Int(), 0);
    EXPECT_LT(table["extent"].Int(), 1LL << 30);
    EXPECT_LT(table["gridWidth"].Int(), 1LL << 30);
    EXPECT_TRUE(harness.System().boxes.empty());
  }
}

// Deep nesting stops at the builder's nesting limit: the deeper TABLE tags
// are passed over and their cells join the innermost table.
TEST(TableBadInput, NestingAThousandDeep) {
  std::string page;
  for (int i = 0; i < 1000; ++i) page += "<table><tr><td>";
  page += "deep";
  for (int i = 0; i < 1000; ++i) page += "</td></tr></table>";
  page += "after";
  PageHarness harness;
  JsonValue dump = harness.Show(page);
  int depth = 0;
  const JsonValue* blocks = &dump["blocks"];
  while (const JsonValue* table = testing_support::FindTable(*blocks)) {
    ++depth;
    blocks = &(*table)["rows"][0][0]["blocks"];
  }
  EXPECT_GT(depth, 100);
  EXPECT_LE(depth, 200);
  EXPECT_EQ(testing_support::BlockWith(dump, "after")["text"].Str(), "after");
}

TEST(TableBadInput, ManyCellsInOneRowAreRefusedOnce) {
  std::string page = "<table><tr>";
  for (int i = 0; i < 100000; ++i) page += "<td>";
  page += "</table>end";
  PageHarness harness;
  JsonValue dump = harness.Show(page);
  EXPECT_EQ(harness.System().boxes.size(), 1u);
  EXPECT_EQ(testing_support::BlockWith(dump, "end")["text"].Str(), "end");
}

}  // namespace
