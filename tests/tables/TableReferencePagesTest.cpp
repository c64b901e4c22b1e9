// Table mark-up written differently that must lay out the same: the whole
// dump of each page of a group equals the first page's.
//
// Why each group is one layout:
// - BORDER=0 is no border and adds no spacing;
// - CELLSPACING is at most 40 and CELLPADDING at most 50; negative values
//   keep the defaults (2 and 1);
// - a COLSPAN or ROWSPAN of 1, 0, a negative number or text is a span of 1;
// - VALIGN=baseline is top, and an unknown VALIGN keeps the row's (middle);
// - a cell without a row gets an implied row, with no alignment and middle
//   vertical alignment, as a plain TR gives;
// - a table WIDTH above 100% or of 0% is no width at all;
// - HEIGHT in percent counts only for a table in the page itself: inside a
//   cell, 50% is read as 50 pixels;
// - keywords are read in any letter case;
// - the end tags of cells and rows change nothing that the next start tag
//   would not.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ReferencePages.h"

using testing_support::ReferenceGroup;

namespace {

class TableReferencePages : public testing_support::ReferencePagesTest {};

TEST_P(TableReferencePages, LayOutTheSame) { testing_support::ExpectSameLayout(GetParam()); }

const ReferenceGroup kGroups[] = {
    {"BorderZero", {"<table><tr><td>a<td>b</table>", "<table border=0><tr><td>a<td>b</table>"}},
    {"SpacingLimits",
     {"<table cellspacing=40 cellpadding=50><tr><td>a</table>",
      "<table cellspacing=100 cellpadding=999><tr><td>a</table>"}},
    {"NegativeSpacingKeepsDefaults",
     {"<table><tr><td>a</table>", "<table cellspacing=-3 cellpadding=-3><tr><td>a</table>",
      "<table cellspacing=2 cellpadding=1><tr><td>a</table>"}},
    {"SpansOfOne",
     {"<table><tr><td>a<td>b<tr><td>c</table>",
      "<table><tr><td colspan=1 rowspan=1>a<td colspan=0 rowspan=-2>b<tr><td colspan=x>c</table>"}},
    {"VerticalAlignKeywords",
     {"<table><tr><td height=40>a<td valign=top>b</table>",
      "<table><tr><td height=40>a<td valign=BASELINE>b</table>"}},
    {"ImpliedRow",
     {"<table><tr><td>a<td>b</table>", "<table><td>a<td>b</table>",
      "<table><tr valign=middle><td valign=nonsense>a<td>b</table>"}},
    {"WidthOutOfRange",
     {"<table><tr><td>a</table>", "<table width=150%><tr><td>a</table>",
      "<table width=0%><tr><td>a</table>"}},
    {"NestedHeightInPercent",
     {"<table><tr><td><table height=50><tr><td>a</table></table>",
      "<table><tr><td><table height=50%><tr><td>a</table></table>"}},
    {"KeywordsInAnyCase",
     {"<table align=center><tr align=right><td valign=bottom>a</table>",
      "<table align=CENTER><tr align=Right><td valign=BOTTOM>a</table>"}},
    {"EndTagsChangeNothing",
     {"<table><tr><td>a<td>b<tr><td>c</table>",
      "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>"}},
};

INSTANTIATE_TEST_SUITE_P(Groups, TableReferencePages, ::testing::ValuesIn(kGroups),
                         testing_support::GroupName);

}  // namespace
