// Tags, attribute values, heading levels and the attribute list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/LexerProbe.h"

namespace {

// Each row pairs a page with the dump of every symbol it yields, so a new case is one more row in
// a suite below and needs no new test body.
class LexTags : public testing::TestWithParam<TLexCase> {};

// The whole dump is compared as one string, closing hsEof included, so a lost, extra or reordered
// symbol anywhere in the page fails the row.
TEST_P(LexTags, GivesSymbols) { EXPECT_EQ(Lex(GetParam().Page), GetParam().Expected); }

// A tag name is read as letters only and matched in either letter case. In "<b2>x" the name ends
// at the 2, giving hsB, and the rest is skipped up to ">". A "<" not followed by a letter or "/"
// is a text run of its own, so "<1>" gives "<" and then "1>". Tags that have no end form give
// hsUnknownTag for "</li>" and the like, the same symbol an unknown name gets.
INSTANTIATE_TEST_SUITE_P(
    Names, LexTags,
    testing::Values(
        TLexCase{"AnyLetterCase", "<HTML><Title>x</tItLe>", R"(hsHtml hsTitle hsText"x" hsTitleEnd hsEof)"},
        TLexCase{"EndsOfLongNames", "<blockquote></BLOCKQUOTE></nobr></style>",
                 "hsBlockquote hsBlockquoteEnd hsNobrEnd hsStyleEnd hsEof"},
        TLexCase{"StartOnlyTagsHaveNoEnd", "<li></li></br></img></meta>",
                 "hsLi hsUnknownTag hsUnknownTag hsUnknownTag hsUnknownTag hsEof"},
        TLexCase{"TagsThatReadAsAttributes", "<selected><wrap></wrap>",
                 "haSelected haWrap hsUnknownTag hsEof"},
        TLexCase{"UnknownTag", "<blink>x</blink>", R"(hsUnknownTag hsText"x" hsUnknownTag hsEof)"},
        TLexCase{"EndTagWithoutName", "</>x</ p>", R"(hsUnknownTag hsText"x" hsUnknownTag hsEof)"},
        TLexCase{"DigitsEndTheName", "<b2>x", R"(hsB hsText"x" hsEof)"},
        TLexCase{"LessThanBeforeSpace", "a < b", R"(hsText"a " hsText"<" hsText" b" hsEof)"},
        TLexCase{"LessThanBeforeDigit", "<1>", R"(hsText"<" hsText"1>" hsEof)"},
        TLexCase{"LessThanAtEnd", "x<", R"(hsText"x" hsText"<" hsEof)"},
        TLexCase{"UnclosedTag", "<table", "hsTable hsEof"},
        TLexCase{"JunkSkippedToClose", "<p =x \"y\">z", R"(hsP hsText"z" hsEof)"},
        TLexCase{"TableFamily", "<table><tr><td><th></th></td></tr></table>",
                 "hsTable hsTr hsTd hsTh hsThEnd hsTdEnd hsTrEnd hsTableEnd hsEof"}));

// The closing ">" of a final BR or P end tag reads as a one-space text run,
// so the last line of the page is not lost.
INSTANTIATE_TEST_SUITE_P(
    FinalBreak, LexTags,
    testing::Values(TLexCase{"Br", "a<br>", R"(hsText"a" hsBr hsText" " hsEof)"},
                    TLexCase{"BrWithAttribute", "a<BR clear=all>", R"(hsText"a" hsBr hsText" " hsEof)"},
                    TLexCase{"PEnd", "a</p>", R"(hsText"a" hsPEnd hsText" " hsEof)"},
                    TLexCase{"PStartIsNot", "a<p>", R"(hsText"a" hsP hsEof)"},
                    TLexCase{"OtherTagIsNot", "a<b>", R"(hsText"a" hsB hsEof)"},
                    TLexCase{"UnclosedBrIsNot", "a<br", R"(hsText"a" hsBr hsEof)"},
                    TLexCase{"NotLastCharacter", "<br>x", R"(hsBr hsText"x" hsEof)"}));

// In "a<br>" the "<" stands at 1 and the ">" at 4. The tag reports 1 through TagPos, while the
// space made from its close reports 4, so the two indexes must stay apart.
TEST(LexerTags, FinalBreakSpaceCarriesIndexOfClose) {
  TLexerProbe lexer;
  lexer.BeginText("a<br>");
  // The first call yields the text "a" and the second the BR.
  lexer.NextSymbol();
  lexer.NextSymbol();
  ASSERT_EQ(lexer.Symbol, hsBr);
  EXPECT_EQ(lexer.TagPos, 1);
  lexer.NextSymbol();
  EXPECT_EQ(PositionsOf(lexer.Token), std::vector<int32_t>{4});
}

// The rows are brace-initialised by position, so the order of these fields must match the order of
// values in each row.
struct THeadingCase {
  // Holds exactly one tag and nothing after it, because the test expects hsEof as the very next
  // symbol.
  std::string Page;
  THtmlSymbol Symbol;
  // Zero stands for no level: a heading without a usable digit, or a tag that is no heading at
  // all.
  int Level;
  std::string Attributes;
};

// The level digit may follow the name directly or after blanks and line ends, and an end tag
// carries a level too. In "<hr2 size=3>" the letters "hr" already form the name, so the 2 is no
// level. It ends the attribute list instead, and size is not reported.
TEST(LexerTags, HeadingLevels) {
  const THeadingCase cases[] = {
      {"<h2 align=center>", hsH, 2, R"(haAlign="center"/0)"},
      {"</H2>", hsHEnd, 2, ""},
      {"<h 3>", hsH, 3, ""},
      {"<h\r\n6>", hsH, 6, ""},
      {"<h>", hsH, 0, ""},
      // A digit outside 1 to 6 is not read and ends the attribute list.
      {"<h7 align=center>", hsH, 0, ""},
      {"<h0>", hsH, 0, ""},
      {"<hr2 size=3>", hsHr, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    // A fresh lexer for each row keeps the level and attributes of the row before out of the
    // result.
    TLexerProbe lexer;
    lexer.BeginText(c.Page);
    lexer.NextSymbol();
    EXPECT_EQ(lexer.Symbol, c.Symbol);
    EXPECT_EQ(lexer.HeadingLevel, c.Level);
    EXPECT_EQ(DumpAttributes(lexer.Attributes), c.Attributes);
    // Reaching hsEof here shows that the unread part of the tag was skipped. In "<h7
    // align=center>" the leftover "7 align=center" must not turn up as text.
    lexer.NextSymbol();
    EXPECT_EQ(lexer.Symbol, hsEof);
  }
}

// A tag that is no heading resets the level to 0, so a reader must take HeadingLevel before it
// asks for the next tag.
TEST(LexerTags, HeadingLevelIsClearedByNextTag) {
  TLexerProbe lexer;
  lexer.BeginText("<h4><b>");
  lexer.NextSymbol();
  EXPECT_EQ(lexer.HeadingLevel, 4);
  lexer.NextSymbol();
  EXPECT_EQ(lexer.HeadingLevel, 0);
}

struct TAttributeCase {
  const char* Name;
  // Must end with the ">" that closes the tag, since the test appends a letter straight after it.
  std::string Tag;
  // Each attribute is dumped as its symbol, the characters in quotes, a slash and the numeric
  // reading, in page order with one space between.
  std::string Attributes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TAttributeCase. Without it a failing row would be shown by its raw bytes and not by its name.
void PrintTo(const TAttributeCase& c, std::ostream* os) { *os << c.Name; }

class AttributeValues : public testing::TestWithParam<TAttributeCase> {};

TEST_P(AttributeValues, AreReadAsWritten) {
  TLexerProbe lexer;
  // The added "x" is a sentinel that shows where the lexer stopped: reading too far would swallow
  // it, and stopping early would leave tag characters in front of it.
  lexer.BeginText(GetParam().Tag + "x");
  lexer.NextSymbol();
  EXPECT_EQ(DumpAttributes(lexer.Attributes), GetParam().Attributes);
  // The tag is consumed exactly up to its ">".
  lexer.NextSymbol();
  EXPECT_EQ(DumpSymbol(lexer.Symbol, lexer.Token.Chars()), R"(hsText"x")");
}

// The number is 0 unless the whole value reads as a signed 32-bit integer, with an optional "%" at
// its end: "50%" gives 50, "5%0" gives 0, and 99999999999 is too large and gives 0. A border
// without a value counts as 1. Quoted values have entities decoded and line ends dropped, while
// bare values keep "&amp;" as written. A name ends at a digit, so "data-x1=5" leaves an unknown
// name without a value, and the 1 ends the list. Duplicates are both kept, in order.
INSTANTIATE_TEST_SUITE_P(
    Forms, AttributeValues,
    testing::Values(
        TAttributeCase{"BareBorderIsOne", "<table border>", R"(haBorder=""/1)"},
        TAttributeCase{"BorderNumber", "<table border=3>", R"(haBorder="3"/3)"},
        TAttributeCase{"QuotedZeroBorder", "<table border=\"0\">", R"(haBorder="0"/0)"},
        TAttributeCase{"PercentBare", "<td width=50%>", R"(haWidth="50%"/50)"},
        TAttributeCase{"PercentDoubleQuoted", "<td width=\"50%\">", R"(haWidth="50%"/50)"},
        TAttributeCase{"PercentSingleQuoted", "<td width='50%'>", R"(haWidth="50%"/50)"},
        TAttributeCase{"PercentAfterBlank", "<td width = 50 %>", R"(haWidth="50%"/50)"},
        TAttributeCase{"PlusSign", "<font size=+1>", R"(haSize="+1"/1)"},
        TAttributeCase{"MinusSign", "<font size=-2>", R"(haSize="-2"/-2)"},
        TAttributeCase{"QuotedSign", "<font size=\"+2\">", R"(haSize="+2"/2)"},
        TAttributeCase{"NumberWithUnitIsUpperCased", "<td width=50px>", R"(haWidth="50PX"/0)"},
        TAttributeCase{"SignAlone", "<font size=->", R"(haSize="-"/0)"},
        TAttributeCase{"Largest", "<img width=2147483647>", R"(haWidth="2147483647"/2147483647)"},
        TAttributeCase{"Smallest", "<img width=-2147483648>", R"(haWidth="-2147483648"/-2147483648)"},
        TAttributeCase{"TooLargeIsZero", "<img width=99999999999>", R"(haWidth="99999999999"/0)"},
        TAttributeCase{"BareKeepsCase", "<img src=Pics/A.gif>", R"(haSrc="Pics/A.gif"/0)"},
        TAttributeCase{"KeywordKeepsCase", "<p align=Center>", R"(haAlign="Center"/0)"},
        TAttributeCase{"BareEmpty", "<img alt=>", R"(haAlt=""/0)"},
        TAttributeCase{"QuotedTrimmedForNumber", "<img alt=\" 12 \">", R"(haAlt=" 12 "/12)"},
        TAttributeCase{"QuotedPercentInside", "<td width=\"5%0\">", R"(haWidth="5%0"/0)"},
        TAttributeCase{"QuotedPercentAlone", "<td width=\"%\">", R"(haWidth="%"/0)"},
        TAttributeCase{"QuotedLineEndDropped", "<img alt=\"two\r\n lines\">",
                       R"(haAlt="two lines"/0)"},
        TAttributeCase{"QuotedLoneLfDropped", "<img alt=\"a\nb\">", R"(haAlt="ab"/0)"},
        TAttributeCase{"QuotedEntityDecoded", "<a href=\"a?x=1&amp;y=2\">",
                       R"(haHref="a?x=1&y=2"/0)"},
        TAttributeCase{"QuotedEntityQuote", "<img alt=\"say &quot;hi&quot;\">",
                       R"(haAlt="say "hi""/0)"},
        TAttributeCase{"BareEntityKept", "<a href=a?x=1&amp;y=2>", R"(haHref="a?x=1&amp;y=2"/0)"},
        TAttributeCase{"OtherQuoteInside", "<input value='a\"b'>", R"(haValue="a"b"/0)"},
        TAttributeCase{"TabsAsBlanks", "<td\twidth\t=\t10\tnowrap>",
                       R"(haWidth="10"/10 haNowrap=""/0)"},
        TAttributeCase{"OrderAndDuplicates", "<td width=10 align=left width=20>",
                       R"(haWidth="10"/10 haAlign="left"/0 haWidth="20"/20)"},
        TAttributeCase{"UnknownName", "<p foo=1 align=left>", R"(haUnknown="1"/1 haAlign="left"/0)"},
        TAttributeCase{"HyphenatedName", "<meta http-equiv=Refresh content=\"5\">",
                       R"(haHttpEquiv="Refresh"/0 haContent="5"/5)"},
        TAttributeCase{"DigitEndsName", "<p data-x1=5>", R"(haUnknown=""/0)"},
        TAttributeCase{"TextAttribute", "<body text=#000080 link=navy>",
                       R"(hsText="#000080"/0 haLink="navy"/0)"},
        TAttributeCase{"JunkEndsList", "<p align=left ?? align=right>", R"(haAlign="left"/0)"}));

// With no closing quote the value takes in the ">" and all text behind it, so the page ends inside
// the tag. This is accepted without an error, unlike a comment left open.
TEST(LexerTags, MissingQuoteRunsToEndOfPage) {
  TLexerProbe lexer;
  lexer.BeginText("<img alt=\"caption> more text");
  lexer.NextSymbol();
  EXPECT_EQ(lexer.Symbol, hsImg);
  EXPECT_EQ(DumpAttributes(lexer.Attributes), R"(haAlt="caption> more text"/0)");
  lexer.NextSymbol();
  EXPECT_EQ(lexer.Symbol, hsEof);
}

// Tags outside the keeping set read their attributes and drop them; the
// list keeps what the last keeping tag put there.
TEST(LexerTags, AttributesSurviveNonKeepingTags) {
  struct {
    std::string Page;
    // One dump for each NextSymbol call, text runs included. In the second page BR empties the
    // list because it is a keeping tag without attributes, and the list then stays empty because
    // CENTER does not keep its align.
    std::vector<std::string> AfterEachSymbol;
  } const cases[] = {
      {"<p align=center>x</p><b class=k>",
       {R"(haAlign="center"/0)", R"(haAlign="center"/0)", R"(haAlign="center"/0)",
        R"(haAlign="center"/0)"}},
      {"<font color=red><i style=x><br><center align=right>",
       {R"(haColor="red"/0)", R"(haColor="red"/0)", "", ""}},
      {"<td width=5></td><wrap off><unknown a=1>",
       {R"(haWidth="5"/5)", R"(haWidth="5"/5)", R"(haUnknown=""/0)", R"(haUnknown=""/0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    // One lexer reads the whole page, since the test is about what the list carries over from
    // symbol to symbol.
    TLexerProbe lexer;
    lexer.BeginText(c.Page);
    for (const std::string& expected : c.AfterEachSymbol) {
      lexer.NextSymbol();
      EXPECT_EQ(DumpAttributes(lexer.Attributes), expected) << SymbolName(lexer.Symbol);
    }
  }
}

// The comment before IMG is removed from the text but still counts in the index: it fills 8 to 17,
// which puts the "<" of IMG at 18.
TEST(LexerTags, TagPosIsIndexOfLessThan) {
  TLexerProbe lexer;
  lexer.BeginText("ab<p>c\r\n<!-- x --><img src=x>");
  // The entry -1 means not checked, as no tag has been read yet. The third entry is 2 again
  // because a text run leaves TagPos at the tag before it.
  const int32_t expected[] = {-1, 2, 2, 18};  // text, P, text, IMG
  for (int32_t tagPos : expected) {
    lexer.NextSymbol();
    if (tagPos >= 0) {
      EXPECT_EQ(lexer.TagPos, tagPos) << SymbolName(lexer.Symbol);
    }
  }
  // Guards the table above: if the page split into other symbols, the indexes would have been
  // compared with the wrong ones.
  EXPECT_EQ(lexer.Symbol, hsImg);
}

// The first call takes "a " at 0 and 1, so the "<" that became text must report 2.
TEST(LexerTags, StrayLessThanCarriesItsIndex) {
  TLexerProbe lexer;
  lexer.BeginText("a < b");
  lexer.NextSymbol();
  lexer.NextSymbol();
  EXPECT_EQ(PositionsOf(lexer.Token), std::vector<int32_t>{2});
}

// The builder's paragraph-space flag goes off only at content.
TEST(LexerTags, ContentSymbolsClearSpaceDone) {
  struct {
    std::string Page;
    // Refers to the first symbol of the page only. A stray "<" counts as content because it is
    // text, while paragraph tags, a control character and the end of the page leave the flag
    // alone.
    bool ClearsFlag;
  } const cases[] = {
      {"<br>", true},          {"<h1>", true},      {"<hr>", true},       {"<img>", true},
      {"x", true},             {"&amp;", true},     {"<table>", true},    {"<input>", true},
      {"<textarea>", true},    {"<select>", true},  {"< x", true},        {"<p>", false},
      {"</p>", false},         {"<b>", false},      {"</h1>", false},     {"<tr>", false},
      {"<blink>", false},      {"\x01", false},     {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    TLexerProbe lexer;
    lexer.BeginText(c.Page);
    // Set right before the single symbol under test, so a cleared flag can be put down to that one
    // NextSymbol call.
    lexer.SpaceDone = true;
    lexer.NextSymbol();
    EXPECT_EQ(lexer.SpaceDone, !c.ClearsFlag) << SymbolName(lexer.Symbol);
  }
}

// The second page is an end tag on purpose. It does not keep attributes and so would leave an old
// list standing, which means a count of 0 can come only from BeginText.
TEST(LexerTags, BeginTextStartsAFreshAttributeList) {
  TLexerProbe lexer;
  lexer.BeginText("<p align=right>");
  lexer.NextSymbol();
  // Without an attribute in the list at this point, the final check would pass for nothing.
  ASSERT_EQ(lexer.Attributes.Count(), 1);
  lexer.BeginText("</p>");
  lexer.NextSymbol();
  EXPECT_EQ(lexer.Attributes.Count(), 0);
}

}  // namespace
