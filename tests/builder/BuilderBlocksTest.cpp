// Which blocks a page builds: paragraphs and their spaces, headings, lists,
// stray items, divisions, block quotes, rules, preformatted lines, and the
// content that must not show (SELECT, TEXTAREA, SCRIPT, STYLE, MAP).
//
// Each case walks the builder's rules by hand. A text block that was open
// when a block-level tag came is appended even when empty, so most pages
// start with "S()": the block every parse opens before reading anything.
#include <gtest/gtest.h>

#include <string>

#include "document/EmptyText.h"
#include "document/SectionList.h"
#include "parser/PageParser.h"
#include "tests/builder/PageHarness.h"

using testing_support::BlockWith;
using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::Signature;

namespace {

struct BlockCase {
  const char* name;
  const char* page;
  const char* blocks;
};

std::ostream& operator<<(std::ostream& out, const BlockCase& c) { return out << c.name; }

class BlockSequence : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockSequence, BuildsTheseBlocks) {
  PageHarness harness;
  JsonValue dump = harness.Show(GetParam().page);
  EXPECT_EQ(Signature(dump), GetParam().blocks) << "page: " << GetParam().page;
}

// S text block, PRE preformatted line, UL/OL/DL list items, PS paragraph
// space, HS heading space, HR rule.
const BlockCase kBlockCases[] = {
    // A paragraph break appends the open block, one space, and a new block.
    {"ParagraphBetweenTexts", "a<p>b", "S(a) PS S(b)"},
    {"ParagraphAtTheStart", "<p>a<p>b", "S() PS S(a) PS S(b)"},
    // A run of P and P end tags, blank lines between them or not, is one
    // paragraph break.
    {"RunOfParagraphTags", "a<p><p>\n\n<P align=right>b", "S(a) PS S(b)"},
    {"EndTagsAndBlanksBetween", "a</p> <p> </p>\n<p>b", "S(a) PS S(b)"},
    // A BR is content: the next P gives a space again. The BR's empty block
    // gets one space so its line has height.
    {"BreakBetweenParagraphs", "a<p><br><p>b", "S(a) PS S( ) S() PS S(b)"},
    {"TwoBreaks", "a<br><br>b", "S(a) S( ) S(b)"},
    // Tags that add no content between two paragraph breaks do not earn a
    // second space.
    {"StylesBetweenParagraphs", "a<p><b></b><p>b", "S(a) PS S() S(b)"},
    {"AnchorBetweenParagraphs", "a<p><a name=x></a><font color=red><p>b", "S(a) PS S() S(b)"},
    {"RuleIsContent", "a<p><hr><p>b", "S(a) PS S() HR PS S(b)"},
    {"HeadingBetweenSpaces", "<h1>T</h1>x", "S() HS S(T) HS S(x)"},
    // "H7" is no heading level: level 0, still a heading.
    {"HeadingSeven", "<h7>T</h7>", "S() HS S(T) HS"},
    {"AddressIsItsOwnBlock", "a<address>b</address>c", "S(a) S(b) S(c)"},
    {"Rule", "a<hr>b", "S(a) HR S(b)"},

    // Lists: an item holds its text until the next item or block start.
    {"UnorderedList", "<ul><li>one<li>two</ul>after", "S() UL(one) UL(two) S(after)"},
    {"ParagraphEndsAnItem", "<ul><li>a <b>b</b><p>c</ul>", "S() UL(a b) PS S(c)"},
    {"ParagraphRightAfterItemAddsNothing", "<ul><li><p>a</ul>", "S() UL(a)"},
    {"NestedList", "<ul><li>a<ol><li>b</ol><li>c</ul>", "S() UL(a) OL(b) UL(c)"},
    {"AnyListEndClosesTheList", "<ul><li>a</ol>b", "S() UL(a) S(b)"},
    {"EmptyList", "a<ul></ul>b", "S(a) S(b)"},
    {"DefinitionList", "<dl><dt>term<dd>def</dl>", "S() DL(term) DL(def)"},
    {"RuleInsideList", "<ul><li>a<hr>b</ul>", "S() UL(a) HR S(b)"},
    // An item outside any list ends at the first symbol that is not inline
    // text, style, link or font end.
    {"StrayItemEndsAtBreak", "<li>item<br>next", "S() UL(item) S(next)"},
    {"StrayItemEndsAtFontStart", "<li>a<font size=5>b", "S() UL(a) S(b)"},
    {"StrayItemKeepsInlineContent", "<li>a <i>b</i> <a href=x>c</a>", "S() UL(a b c)"},
    // Inside a list, a division reads the rest of the list; LI there is
    // ignored and its text continues the open block.
    {"DivisionInsideList", "<ul><li>a<div>b<li>c</div>d</ul>e", "S() UL(a) S(bc) S(d) S(e)"},
    {"BlockQuote", "<blockquote>q</blockquote>x", "S() S(q) S(x)"},
    // Either division end tag ends either division.
    {"CenterEndedByDivEnd", "a<center>b</div>c", "S(a) S(b) S(c)"},

    // Preformatted text: one block per line, spaces kept, a line end right
    // after the start tag an empty first line.
    {"PreformattedLines", "<pre>\nx  y\nz</pre>w", "S() PRE() PRE(x  y) PRE(z) S(w)"},
    {"BreakThenLineEndInPre", "<pre>a<br>\nb</pre>", "S() PRE(a) PRE(b)"},
    {"BareLessThanInPre", "<pre>a < b</pre>", "S() PRE(a < b)"},
    {"BlockTagsInPreAreDropped", "<pre>x<h1>y</h1><ul><li>z</pre>", "S() PRE(xyz)"},
    {"CellEndClosesPre", "<pre>a</td>b", "S() PRE(a) S(b)"},
    {"EntityInPre", "<pre>a &amp;\tb</pre>", "S() PRE(a & b)"},

    // Options and text-area lines go into their control, whose marker (shown
    // as U+FFFC) is all the text holds of it.
    {"SelectOptions", "a<select><option>one<option selected value=x>two</select>b",
     "S(a\xEF\xBF\xBC" "b)"},
    {"TextAreaLines", "a<textarea>text <b>bold</b>\nmore</TEXTAREA>b", "S(a\xEF\xBF\xBC" "b)"},

    // Content that is read but never shown.
    {"ScriptWithoutHandler", "a<script>document.write('<p>x')</script>b", "S(ab)"},
    {"StyleBody", "a<style>p { color: red }</style>b", "S(ab)"},
    {"MapWithAreas", "a<map name=m><area href=x>text<area href=y></map>b", "S(ab)"},
    // A map is given up at its third foreign tag, which goes with it; what
    // follows is page content again.
    {"MapGivenUp", "a<map><x1><x2><x3>b</map>c", "S(abc)"},
    {"MapInPreKeepsTheTextAfterIt", "<pre>a<map><area></map>b c\nd</pre>", "S() PRE(ab c) PRE(d)"},

    // NOBR joins words with no-break spaces; WBR allows a break inside it.
    {"NoBreak", "a<nobr>b c</nobr>",
     "S(ab\xC2\xA0"
     "c)"},
    {"WordBreakInNoBreak", "<nobr>a<wbr>b</nobr>", "S(a b)"},
    {"WordBreakOutsideNoBreak", "a<wbr>b", "S(ab)"},

    // BODY discards the open block when nothing was appended yet, and is
    // ignored after the first block.
    {"BodyDiscardsLeadingText", "x<body bgcolor=red>y", "S(y)"},
    {"BodyAfterABlockIsIgnored", "<p>x<body>y", "S() PS S(xy)"},
    {"HeadElementsShowNothing",
     "<html><head><title>t</title><base href=x><meta name=a content=b></head><body>y", "S(y)"},
    {"NoFramesTextShows", "<frameset><frame src=a></frameset><noframes>n</noframes>", "S(n)"},
};

INSTANTIATE_TEST_SUITE_P(Pages, BlockSequence, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nesting level, indent and alignment of the block holding a word.
struct PlaceCase {
  const char* name;
  const char* page;
  const char* word;
  int level;
  int indent;
  const char* align;
  int lineLeft;  // -1: not checked (centred or right-aligned lines)
};

std::ostream& operator<<(std::ostream& out, const PlaceCase& c) { return out << c.name; }

class BlockPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BlockPlace, LevelIndentAndAlignment) {
  const PlaceCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  const JsonValue& block = BlockWith(dump, c.word);
  EXPECT_EQ(block["level"].Int(), c.level);
  EXPECT_EQ(block["indent"].Int(), c.indent);
  EXPECT_EQ(block["align"].Str(), c.align);
  if (c.lineLeft >= 0) {
    ASSERT_GE(block["lines"].size(), 1u);
    EXPECT_EQ(block["lines"][0]["left"].Int(), c.lineLeft);
  }
}

// The viewer's side margin is 10; each list level indents 35, an item
// outside any list 15.
const PlaceCase kPlaceCases[] = {
    {"PlainText", "abc", "abc", 0, 0, "left", 10},
    {"ParagraphAlignCenter", "<p align=center>c", "c", 0, 0, "center", -1},
    {"LastParagraphOfARunWins", "a<p align=right><p align=left><p align=CENTER>b", "b", 0, 0,
     "center", -1},
    {"UnknownAlignIsTheCurrentOne", "<p align=middle>b", "b", 0, 0, "left", 10},
    {"ParagraphInCenterKeepsCentre", "<center><p>b</center>", "b", 0, 0, "center", -1},
    {"ParagraphEndTakesTheCurrentAlignment", "<center>a</p>b</center>", "b", 0, 0, "center", -1},
    {"ParagraphAlignInsideCenter", "<center><p align=left>b</center>", "b", 0, 0, "left", 10},
    {"DivisionRight", "<div align=right>r</div>l", "r", 0, 0, "right", -1},
    {"AfterDivisionLeftAgain", "<div align=right>r</div>l", "l", 0, 0, "left", 10},
    {"DivisionWithoutAlignKeepsCentre", "<center><div>d</div></center>", "d", 0, 0, "center", -1},
    {"InnerDivision", "<center>a<div align=right>b</div>c</center>d", "b", 0, 0, "right", -1},
    {"BackToOuterDivision", "<center>a<div align=right>b</div>c</center>d", "c", 0, 0, "center",
     -1},
    {"AfterBothDivisions", "<center>a<div align=right>b</div>c</center>d", "d", 0, 0, "left", 10},
    {"HeadingAlign", "<h2 align=center>h</h2>", "h", 0, 0, "center", -1},
    {"BreakKeepsTheBlockAlignment", "<p align=right>a<br>b", "b", 0, 0, "right", -1},
    {"BlockQuote", "<blockquote>q</blockquote>", "q", 1, 35, "left", 45},
    {"ListItem", "<ul><li>a</ul>", "a", 1, 35, "left", 45},
    {"NestedItem", "<ul><li>a<ul><li>b</ul></ul>", "b", 2, 70, "left", 80},
    {"TextAfterNestedListInItem", "<ul><li>a<ul><li>b</ul>c</ul>", "c", 1, 35, "left", 45},
    {"DefinitionTerm", "<dl><dt>t<dd>d</dl>", "t", 0, 0, "left", 10},
    {"DefinitionData", "<dl><dt>t<dd>d</dl>", "d", 1, 35, "left", 45},
    {"DivisionInsideItem", "<ul><li>a<div>b</div></ul>", "b", 1, 35, "left", 45},
    {"StrayItem", "<li>s", "s", 1, 15, "left", 25},
    {"ListIndentBackAfterStrayItem", "<li>s<br><ul><li>n</ul>", "n", 1, 35, "left", 45},
    {"ListItemsAreLeftAligned", "<center><ul><li>a</ul></center>", "a", 1, 35, "left", 45},
};

INSTANTIATE_TEST_SUITE_P(Pages, BlockPlace, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// List items: kind of marker and the numbers of ordered items.
struct ListCase {
  const char* name;
  const char* page;
  const char* markers;  // each item's markerText, or its marker kind
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.name; }

class ListMarkers : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListMarkers, NumbersAndBullets) {
  PageHarness harness;
  JsonValue dump = harness.Show(GetParam().page);
  std::string markers;
  for (const JsonValue& block : dump["blocks"].Items()) {
    if (!block.Has("marker")) continue;
    if (!markers.empty()) markers += ' ';
    markers += block.Has("markerText") ? block["markerText"].Str() : block["marker"].Str();
  }
  EXPECT_EQ(markers, GetParam().markers) << "page: " << GetParam().page;
}

const ListCase kListCases[] = {
    {"Ordered", "<ol><li>a<li>b</ol>", "1. 2."},
    {"StartAndLetters", "<ol start=5 type=a><li>a<li>b<li>c</ol>", "e. f. g."},
    {"NegativeStartIgnored", "<ol start=-1><li>a</ol>", "1."},
    {"StartZero", "<ol start=0><li>a<li>b</ol>", "0. 1."},
    {"RomanStopsAtTwenty", "<ol type=I start=19><li>a<li>b<li>c</ol>", "XIX. XX. XX."},
    {"LowerRoman", "<ol type=i start=4><li>a</ol>", "iv."},
    {"LettersStopAtZ", "<ol type=A start=26><li>a<li>b</ol>", "Z. Z."},
    {"NestedListsCountApart", "<ol><li>a<ol><li>b</ol><li>c</ol>", "1. 1. 2."},
    {"EachListStartsAgain", "<ol><li>a</ol><ol><li>b</ol>", "1. 1."},
    {"UnorderedKinds", "<ul><li>a</ul><menu><li>b</menu><dir><li>c</dir>", "bullet bullet bullet"},
    {"PlainList", "<ul plain><li>a<li>b</ul>", "none none"},
    {"DefinitionItemsHaveNone", "<dl><dt>a<dd>b</dl>", "none none"},
    {"StrayItemIsABullet", "<li>a", "bullet"},
    {"OrderedItemEndedByUnorderedEnd", "<ol><li>a</ul><li>b", "1. bullet"},
};

INSTANTIATE_TEST_SUITE_P(Pages, ListMarkers, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlockHeights, SpacingBlocksFollowTheRules) {
  // Base font size 12: a paragraph space is 14, a level-1 heading space 16, a
  // level-3 one 10, any other level 8; a rule is 20 + SIZE - 2.
  PageHarness harness;
  JsonValue dump = harness.Show("a<p>b<h1>c</h1><h3>d</h3><h4>e</h4><hr size=5><hr size=21>");
  std::vector<std::pair<std::string, long long>> heights;
  for (const JsonValue& block : dump["blocks"].Items())
    if (block["kind"].Str() != "TSection")
      heights.emplace_back(block["kind"].Str(), block["height"].Int());
  std::vector<std::pair<std::string, long long>> expected = {
      {"TParagraphSpace", 14}, {"THeadingSpace", 16}, {"THeadingSpace", 16},
      {"THeadingSpace", 10},   {"THeadingSpace", 10}, {"THeadingSpace", 8},
      {"THeadingSpace", 8},    {"THorzLine", 23},     {"THorzLine", 20}};
  EXPECT_EQ(heights, expected);
}

TEST(BlockHeights, BlocksFollowEachOtherWithoutGaps) {
  PageHarness harness;
  JsonValue dump =
      harness.Show("<h1>Title</h1><p>one<br>two<ul><li>three</ul><pre>four\nfive</pre>");
  long long y = dump["page"]["topMargin"].Int();
  for (const JsonValue& block : dump["blocks"].Items()) {
    EXPECT_EQ(block["top"].Int(), y) << block["kind"].Str();
    if (block.Has("lines"))
      for (const JsonValue& line : block["lines"].Items()) {
        EXPECT_GE(line["top"].Int(), block["top"].Int());
        EXPECT_LE(line["top"].Int() + line["height"].Int(),
                  block["top"].Int() + block["height"].Int());
      }
    y += block["height"].Int();
  }
}

TEST(DeepNesting, AbsurdNestingBuildsWithoutExhaustingTheStack) {
  // Each nested list is a recursion of the builder; past the limit further
  // list tags are ignored and the items stay at the deepest level.
  std::string lists;
  for (int i = 0; i < 20000; ++i) lists += "<ul><li>";
  PageHarness harness;
  JsonValue dump = harness.Show(lists + "deep");
  EXPECT_EQ(BlockWith(dump, "deep")["level"].Int(), TPageParser::kMaxNesting);

  // Divisions and quotes recurse too (a list inside a division starts again
  // at level 1).
  std::string mixed;
  for (int i = 0; i < 20000; ++i) mixed += i % 2 ? "<div align=right>" : "<blockquote><center>";
  dump = harness.Show(mixed + "deep");
  EXPECT_EQ(BlockWith(dump, "deep")["text"].Str(), "deep");
}

// The white space around a table's rows and cells goes to the cell around
// the table, one empty block each time. The document keeps one block for
// such a run; the dump still shows every copy, and counts them in the
// indexes it gives anchors.
TEST(EmptyBlockRuns, OneBlockStandsForTheRunAndTheDumpShowsEveryCopy) {
  PageHarness harness;
  JsonValue dump = harness.Show(
      "<p>before<table> <tr> <td>a</td> <td>b</td> </tr>\n<tr> <td>c</td> </tr> </table>"
      "<a name=\"after\">after</a>");
  EXPECT_EQ(Signature(dump), "S() PS S(before) S() S() S() S() S() S() S() S() ThtmlTable S(after)");

  int copies = 0, blocks = 0;
  for (TSectionBase* block : harness.View().Document()) {
    ++blocks;
    if (auto* empty = dynamic_cast<TEmptyText*>(block); empty && empty->Copies() > 1)
      copies += empty->Copies();
  }
  EXPECT_EQ(copies, 8) << "the run before the table is one block";
  EXPECT_EQ(blocks, 6);

  const JsonValue& anchors = dump["anchors"];
  ASSERT_EQ(anchors.Items().size(), 1u);
  const long long index = anchors.Items()[0]["block"].Int();
  ASSERT_LT(index, static_cast<long long>(dump["blocks"].Items().size()));
  EXPECT_EQ(dump["blocks"].Items()[static_cast<size_t>(index)]["text"].Str(), "after");
}

}  // namespace
