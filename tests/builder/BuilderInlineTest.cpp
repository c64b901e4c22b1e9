// The fonts, styles and links text is built with: the font stack (FONT,
// BASEFONT, BIG, SMALL, TT and kin, headings, ADDRESS, PRE), the style set
// (B, I, U, S and kin, whose end tags clear whatever opened them), SUB and
// SUP, and links with their runs across blocks.
//
// Size values are points at a base size of 12; the viewer's default size is
// 12, so the dump's point sizes equal them. Normal sizes 1..7 are 8, 10,
// 12, 14, 18, 24, 36; inside PRE, FONT uses 7, 8, 10, 12, 15, 20, 30.
#include <gtest/gtest.h>

#include <string>

#include "tests/builder/PageHarness.h"

using testing_support::JsonValue;
using testing_support::PageHarness;
using testing_support::RunOf;

namespace {

struct RunCase {
  const char* name;
  const char* page;
  const char* word;   // the run holding this word's first character
  const char* field;  // a field of the dump's run
  const char* value;  // its expected value as text
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

std::string AsText(const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Bool:
      return v.Bool() ? "true" : "false";
    case JsonValue::Type::Number:
      return std::to_string(v.Int());
    case JsonValue::Type::String:
      return v.Str();
    default:
      return "?";
  }
}

class RunFacts : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunFacts, RunHasTheValue) {
  const RunCase& c = GetParam();
  PageHarness harness;
  JsonValue dump = harness.Show(c.page);
  EXPECT_EQ(AsText(RunOf(dump, c.word)[c.field]), c.value) << "page: " << c.page;
}

std::string TwentyFourFonts() {
  std::string s;
  for (int i = 0; i < 24; ++i) s += "<font>";
  return s;
}
const std::string kFullStack = TwentyFourFonts();
const std::string kHeadingOnFullStack = kFullStack + "<h1>X</h1>";
const std::string kTtOnFullStack = kFullStack + "a<tt>X</tt>";
const std::string kLinkOnFullStack = kFullStack + "<a href=l>X</a>";

const RunCase kRunCases[] = {
    // FONT SIZE: a signed value is relative to the base size number (3), an
    // unsigned one absolute, both kept within 1..7.
    {"FontPlusOne", "<font size=+1>X</font>", "X", "sizeValue", "14"},
    {"FontPlusNine", "<font size=+9>X", "X", "sizeValue", "36"},
    {"FontZero", "<font size=0>X", "X", "sizeValue", "8"},
    {"FontMinusOne", "<font size=-1>X", "X", "sizeValue", "10"},
    {"NestedRelativeSizesDoNotAdd", "<font size=5><font size=+1>X", "X", "sizeValue", "14"},
    {"BaseFontMovesRelativeSizes", "<basefont size=5><font size=-1>X", "X", "sizeValue", "14"},
    {"BaseFontAtTheStartSetsTheSize", "<basefont size=5>X", "X", "sizeValue", "18"},
    {"BaseFontLaterKeepsTheText", "a<p><basefont size=5>X", "X", "sizeValue", "12"},
    {"BaseFontLaterStillMovesRelativeSizes", "a<p><basefont size=5>X<font size=+1>Y", "Y",
     "sizeValue", "24"},
    {"FontEndPops", "<font size=5>a</font>X", "X", "sizeValue", "12"},
    {"StrayFontEndsAreHarmless", "</font></font><font size=6>X", "X", "sizeValue", "24"},
    // BIG and SMALL step through the size numbers and stop at the ends.
    {"Big", "<big>X", "X", "sizeValue", "14"},
    {"Small", "<small>X", "X", "sizeValue", "10"},
    {"BigTwice", "<big><big>X", "X", "sizeValue", "18"},
    {"BigAtSevenStays", "<font size=7><big>X", "X", "sizeValue", "36"},
    {"SmallAtOneStays", "<font size=1><small>X", "X", "sizeValue", "8"},
    {"BigEndPops", "<big>a</big>X", "X", "sizeValue", "12"},
    {"BigOnTeletype", "<tt><big>X", "X", "sizeValue", "12"},
    {"BigOnTeletypeKeepsTheFace", "<tt><big>X", "X", "font", "Courier New"},
    // FACE: the first name of a list, trimmed; nothing left means no face.
    {"FirstFaceOfAList", "<font face=\"Arial, Helvetica\">X", "X", "font", "Arial"},
    {"TrimmedFace", "<font face=\"  Courier New  \">X", "X", "font", "Courier New"},
    {"EmptyFirstFace", "<font face=\" , Arial\">X", "X", "font", "Times New Roman"},
    {"FontColor", "<font color=red>X", "X", "color", "#ff0000"},
    {"FontHexColor", "<font color=\"#00ff80\">X", "X", "color", "#00ff80"},
    // An unreadable colour leaves the text colour, the button text (black).
    {"BadFontColor", "<font color=nonsense>X", "X", "color", "#000000"},
    {"LaterAttributeWins", "<font size=2 size=6>X", "X", "sizeValue", "24"},
    // Teletype and its kin: the fixed face at size value 10.
    {"TeletypeFace", "<tt>X</tt>", "X", "font", "Courier New"},
    {"CodeSize", "<code>X", "X", "sizeValue", "10"},
    {"KeyboardFixed", "<kbd>X", "X", "fixed", "true"},
    {"SampleFixed", "<samp>X", "X", "fixed", "true"},
    {"AfterTeletype", "<tt>a</tt>X", "X", "font", "Times New Roman"},
    // Styles.
    {"Bold", "<b>X", "X", "bold", "true"},
    {"Strong", "<strong>X", "X", "bold", "true"},
    {"Italic", "<i>X", "X", "italic", "true"},
    {"Emphasis", "<em>X", "X", "italic", "true"},
    {"Cite", "<cite>X", "X", "italic", "true"},
    {"Var", "<var>X", "X", "italic", "true"},
    {"Underline", "<u>X", "X", "underline", "true"},
    {"S", "<s>X", "X", "strike", "true"},
    {"Strike", "<strike>X", "X", "strike", "true"},
    {"StylesCombine", "<b><i><u>X", "X", "italic", "true"},
    {"StyleSurvivesAFontChange", "<b><font size=5>X", "X", "bold", "true"},
    {"StyleSurvivesABlockChange", "<b>a<p>X", "X", "bold", "true"},
    // End tags clear the style whatever opened it: nesting is not counted.
    {"StrongEndClearsBold", "<b>a<strong>b</strong>X", "X", "bold", "false"},
    {"BoldEndWithStrongOpen", "<b>a<strong>b</b>X", "X", "bold", "false"},
    {"EmEndClearsItalic", "<i>a</em>X", "X", "italic", "false"},
    {"Subscript", "<sub>X", "X", "shift", "1"},
    {"SubscriptSize", "<sub>X", "X", "sizeValue", "9"},
    {"Superscript", "<sup>X", "X", "shift", "2"},
    {"SubscriptOfLargeText", "<font size=7><sub>X", "X", "sizeValue", "27"},
    {"SuperscriptEnds", "<sup>a</sup>X", "X", "sizeValue", "12"},
    {"NewBlockEndsSubscript", "<sub>a<p>X", "X", "shift", "0"},
    // Headings and addresses push their own font.
    {"HeadingOne", "<h1>X", "X", "sizeValue", "24"},
    {"HeadingOneBold", "<h1>X", "X", "bold", "true"},
    {"HeadingThree", "<h3>X", "X", "sizeValue", "14"},
    {"HeadingSix", "<h6>X", "X", "sizeValue", "8"},
    {"HeadingSevenSize", "<h7>X", "X", "sizeValue", "12"},
    {"HeadingSevenNotBold", "<h7>X", "X", "bold", "false"},
    {"HeadingInLargeFont", "<font size=5><h1>X", "X", "sizeValue", "24"},
    {"AfterHeading", "<h1>a</h1>X", "X", "bold", "false"},
    {"AddressItalic", "<address>X", "X", "italic", "true"},
    {"AfterAddress", "<address>a</address>X", "X", "italic", "false"},
    // A full stack (25 fonts): a heading is ignored, TT does nothing, a link
    // changes the top font.
    {"HeadingOnFullStack", kHeadingOnFullStack.c_str(), "X", "bold", "false"},
    {"TeletypeOnFullStack", kTtOnFullStack.c_str(), "X", "font", "Times New Roman"},
    {"LinkOnFullStack", kLinkOnFullStack.c_str(), "X", "underline", "true"},
    // Links.
    {"LinkAddress", "<a href=\"p.htm\" target=f>X</a>", "X", "link", "p.htm"},
    {"LinkTarget", "<a href=\"p.htm\" target=f>X</a>", "X", "target", "f"},
    {"LinkUnderlined", "<a href=p.htm>X</a>", "X", "underline", "true"},
    {"LinkColour", "<a href=p.htm>X</a>", "X", "color", "#0000ff"},
    {"BodyLinkColour", "<body link=red><a href=p.htm>X</a>", "X", "color", "#ff0000"},
    {"AfterLink", "<a href=p.htm>a</a>X", "X", "link", ""},
    {"AfterLinkNotUnderlined", "<a href=p.htm>a</a>X", "X", "underline", "false"},
    {"NameOnlyIsNoLink", "<a name=n>X</a>", "X", "underline", "false"},
    {"SecondHrefEndsTheFirst", "<a href=one>a<a href=two>X", "X", "link", "two"},
    {"EmptyHrefEndsTheLink", "<a href=one>a<a href=\"\">X", "X", "link", ""},
    {"LinkContinuesInTheNextBlock", "<a href=l>one<p>X</a>", "X", "link", "l"},
    {"LinkContinuesUnderlined", "<a href=l>one<p>X</a>", "X", "underline", "true"},
    {"LinkEndsInTheNextBlock", "<a href=l>one<p>two</a> X", "X", "link", ""},
    {"LinkContinuesIntoListItems", "<a href=l><ul><li>X</ul>", "X", "link", "l"},
    {"LinkAcrossAFontChange", "<a href=l>a<b>X", "X", "link", "l"},
    // Preformatted text.
    {"PreFace", "<pre>X</pre>", "X", "font", "Courier New"},
    {"PreSize", "<pre>X</pre>", "X", "sizeValue", "10"},
    {"FontInPreUsesItsOwnSizes", "<pre><font size=5>X</font></pre>", "X", "sizeValue", "15"},
    {"BigIsIgnoredInPre", "<pre><big>X</big></pre>", "X", "sizeValue", "10"},
    {"BoldInPre", "<pre><b>X</b></pre>", "X", "bold", "true"},
    {"LinkInPre", "<pre>a <a href=x>X</a></pre>", "X", "link", "x"},
    {"AfterPre", "<pre>a</pre>X", "X", "font", "Times New Roman"},
    {"FontsOpenInPreGoWithIt", "<pre><font size=5>a</pre>X", "X", "sizeValue", "12"},
    {"FontEndInPreDoesNotPopThePreFont", "<pre>a</font>X</pre>", "X", "font", "Courier New"},
    // Text read by form controls does not change the page's fonts.
    {"TagsInTextAreaAreText", "<textarea><b>t</b></textarea>X", "X", "bold", "false"},
};

INSTANTIATE_TEST_SUITE_P(Pages, RunFacts, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Links, OneRectanglePerLinkPieceOfALine) {
  PageHarness harness;
  JsonValue dump =
      harness.Show("a <a href=one>first</a> b <a href=two>second</a><a href=two>more</a>");
  const JsonValue& block = dump["blocks"][0];
  const JsonValue& links = block["links"];
  // Two links to "two" that touch make one piece.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0]["address"].Str(), "one");
  EXPECT_EQ(links[1]["address"].Str(), "two");
  const JsonValue& line = block["lines"][0];
  for (const JsonValue& link : links.Items()) {
    EXPECT_EQ(link["top"].Int(), line["top"].Int());
    EXPECT_EQ(link["height"].Int(), line["height"].Int());
    EXPECT_GT(link["width"].Int(), 0);
  }
  // "a " comes before the first link, " b " between them.
  EXPECT_GT(links[0]["left"].Int(), line["left"].Int());
  EXPECT_GT(links[1]["left"].Int(), links[0]["left"].Int() + links[0]["width"].Int());
  EXPECT_EQ(links[1]["left"].Int() + links[1]["width"].Int(),
            line["left"].Int() + line["width"].Int());
}

TEST(Links, ALinkThatWrapsHasAPiecePerLine) {
  PageHarness harness(200, 300);
  JsonValue dump =
      harness.Show("<a href=long>a link with enough words to wrap over several narrow lines</a>");
  const JsonValue& block = dump["blocks"][0];
  ASSERT_GE(block["lines"].size(), 2u);
  ASSERT_EQ(block["links"].size(), block["lines"].size());
  for (size_t i = 0; i < block["lines"].size(); ++i) {
    EXPECT_EQ(block["links"][i]["address"].Str(), "long");
    EXPECT_EQ(block["links"][i]["top"].Int(), block["lines"][i]["top"].Int());
    EXPECT_EQ(block["links"][i]["left"].Int(), block["lines"][i]["left"].Int());
  }
}

TEST(Anchors, NamesAreUpperCasedWithoutHashAndPointAtTheirBlock) {
  PageHarness harness;
  JsonValue dump = harness.Show("a<p><a name=\"#Top\">b</a><p><a name=low href=x>c</a>");
  const JsonValue& anchors = dump["anchors"];
  ASSERT_EQ(anchors.size(), 2u);
  // Sorted by name.
  EXPECT_EQ(anchors[0]["name"].Str(), "LOW");
  EXPECT_EQ(anchors[1]["name"].Str(), "TOP");
  const JsonValue& blocks = dump["blocks"];
  EXPECT_EQ(blocks[static_cast<size_t>(anchors[0]["block"].Int())]["text"].Str(), "c");
  EXPECT_EQ(blocks[static_cast<size_t>(anchors[1]["block"].Int())]["text"].Str(), "b");
}

TEST(Anchors, AnAnchorWhoseBlockBodyDiscardsIsForgotten) {
  // BODY throws away the open block; an anchor in it must not point at a
  // block that no longer exists.
  PageHarness harness;
  JsonValue dump = harness.Show("<a name=gone>x</a><body>y");
  EXPECT_EQ(dump["anchors"].size(), 0u);
  EXPECT_EQ(harness.View().AnchorNames.count("GONE"), 0u);
}

TEST(Anchors, AnEmptyNameAddsNothing) {
  PageHarness harness;
  JsonValue dump = harness.Show("<a name=\"\">x</a>");
  EXPECT_EQ(dump["anchors"].size(), 0u);
}

TEST(NoBreak, ALongNoBreakRunStaysOnOneLine) {
  PageHarness harness(150, 300);
  JsonValue dump = harness.Show("<nobr>one two three four five six seven</nobr>");
  EXPECT_EQ(dump["blocks"][0]["lines"].size(), 1u);
  JsonValue broken = harness.Show("<nobr>one two three<wbr>four five six seven</nobr>");
  EXPECT_EQ(broken["blocks"][0]["lines"].size(), 2u);
}

}  // namespace
