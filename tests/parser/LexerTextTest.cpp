// Text runs, character entities, line ends and comments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/LexerProbe.h"

namespace {

// The name differs from the fixture of the tag tests because GoogleTest wants one fixture class
// per suite name within a program.
class LexPage : public testing::TestWithParam<TLexCase> {};

TEST_P(LexPage, GivesSymbols) { EXPECT_EQ(Lex(GetParam().Page), GetParam().Expected); }

// Each decoded entity is a text run of its own, so "A&amp;B" gives three runs. A name ends at the
// first character that is no letter: a semicolon is consumed, while the space in "&copy 2024"
// stays and opens the next run. In the raw expected strings "\xA9" is four visible characters
// written by the dump, but in an ordinary page string such an escape is one byte.
INSTANTIATE_TEST_SUITE_P(
    Entities, LexPage,
    testing::Values(
        TLexCase{"AmpBetweenLetters", "A&amp;B", R"(hsText"A" hsText"&" hsText"B" hsEof)"},
        TLexCase{"NamesAreCaseSensitive", "&AMP;", R"(hsText"&AMP;" hsEof)"},
        TLexCase{"UpperCaseLatin", "&Agrave;&agrave;&AElig;",
                 R"(hsText"\xC0" hsText"\xE0" hsText"\xC6" hsEof)"},
        TLexCase{"WithoutSemicolon", "&copy 2024", R"(hsText"\xA9" hsText" 2024" hsEof)"},
        TLexCase{"LatinRangeEnds", "&nbsp;&yuml;&times;&divide;",
                 R"(hsText"\xA0" hsText"\xFF" hsText"\xD7" hsText"\xF7" hsEof)"},
        TLexCase{"SpecialEight", "&lt;&gt;&quot;&rsquo;&ndash;&trade;",
                 R"(hsText"<" hsText">" hsText""" hsText"'" hsText"-" hsText"\x99" hsEof)"},
        TLexCase{"Hellip", "&hellip;", R"(hsText"..." hsEof)"},
        // Seven letters are read before the scanner gives up; the eighth
        // follows as text, so the page shows what was written.
        TLexCase{"EightLetterName", "&abcdefgh;", R"(hsText"&abcdefg" hsText"h;" hsEof)"},
        TLexCase{"UnknownName", "&bogus; x", R"(hsText"&bogus;" hsText" x" hsEof)"},
        TLexCase{"LoneAmpersand", "a & b", R"(hsText"a " hsText"&" hsText" b" hsEof)"},
        TLexCase{"EmptyName", "&;", R"(hsText"&;" hsEof)"},
        TLexCase{"AmpersandAtEnd", "x&", R"(hsText"x" hsText"&" hsEof)"},
        TLexCase{"EntityLtIsNoTag", "&lt;b&gt;", R"(hsText"<" hsText"b" hsText">" hsEof)"}));

// Codes 0, 13 and 31 stay as the text that was written, whereas 9 becomes a space and 10 is kept.
// Codes above Latin-1 are mapped to the one-byte code page, so 8364 becomes \x80, and a code with
// no place there, such as 256, becomes "?". Five digits are the most that are decoded: the sixth
// makes the reference plain text, and its semicolon falls into the next run.
INSTANTIATE_TEST_SUITE_P(
    NumericReferences, LexPage,
    testing::Values(
        TLexCase{"Letter", "&#65;", R"(hsText"A" hsEof)"},
        TLexCase{"LeadingZeros", "&#00065;", R"(hsText"A" hsEof)"},
        TLexCase{"NoSemicolon", "&#65x", R"(hsText"A" hsText"x" hsEof)"},
        TLexCase{"TabIsSpace", "&#9;", R"(hsText" " hsEof)"},
        TLexCase{"LineFeedKept", "&#10;", R"(hsText"\x0A" hsEof)"},
        TLexCase{"CarriageReturnStays", "&#13;", R"(hsText"&#13;" hsEof)"},
        TLexCase{"ZeroStays", "&#0;", R"(hsText"&#0;" hsEof)"},
        TLexCase{"ThirtyOneStays", "&#31;", R"(hsText"&#31;" hsEof)"},
        TLexCase{"Space", "&#32;", R"(hsText" " hsEof)"},
        TLexCase{"TopOfLatin1", "&#255;", R"(hsText"\xFF" hsEof)"},
        TLexCase{"Euro", "&#8364;", R"(hsText"\x80" hsEof)"},
        TLexCase{"OeLigature", "&#338;", R"(hsText"\x8C" hsEof)"},
        TLexCase{"NotInCodePage", "&#256;", R"(hsText"?" hsEof)"},
        // Beyond 16 bits: not the character of the low 16 bits (that would
        // make &#65601; an "A").
        TLexCase{"BeyondSixteenBits", "&#65601;", R"(hsText"?" hsEof)"},
        TLexCase{"SixDigitsStay", "&#123456;", R"(hsText"&#123456" hsText";" hsEof)"},
        TLexCase{"NoDigits", "&#;", R"(hsText"&#;" hsEof)"},
        TLexCase{"HexIsNotRead", "&#x41;", R"(hsText"&#" hsText"x41;" hsEof)"}));

// Blanks on both sides of a comment still fold into one space, since the comment is gone before
// folding. The page with byte 26 is written as two adjacent literals because "\x1Acd" would be
// read as a single hex escape, c and d being hex digits.
INSTANTIATE_TEST_SUITE_P(
    WhiteSpace, LexPage,
    testing::Values(
        TLexCase{"RunIsOneSpace", "a  \t\r\n  \n b", R"(hsText"a b" hsEof)"},
        TLexCase{"LeadingBlanks", "\r\n  x", R"(hsText" x" hsEof)"},
        TLexCase{"TrailingBlanks", "x \r\n", R"(hsText"x " hsEof)"},
        TLexCase{"CommentInsideBlanks", "a <!-- c --> b", R"(hsText"a b" hsEof)"},
        TLexCase{"ControlCharacter", "a\x01z", R"(hsText"a" hsOtherChar"\x01" hsText"z" hsEof)"},
        TLexCase{"FormFeed", "\x0C", R"(hsOtherChar"\x0C" hsEof)"},
        TLexCase{"DelAndHighBytesAreText", "\x7F\xE9t\xE9", R"(hsText"\x7F\xE9t\xE9" hsEof)"},
        // A byte 26 ends the page wherever it stands.
        TLexCase{"EndMarkerByte", "ab\x1A" "cd", R"(hsText"ab" hsEof)"},
        TLexCase{"Empty", "", "hsEof"}));

// A comment closes at two hyphens followed by ">", with blanks and line ends allowed between them.
// In "a<!-- x -- y -->b" the first pair is followed by a letter and closes nothing. In
// "a<!-->b-->c" the close must bring hyphens of its own, so the "b" belongs to the comment and
// only "ac" remains. A declaration without the two opening hyphens ends at its first ">".
INSTANTIATE_TEST_SUITE_P(
    Comments, LexPage,
    testing::Values(
        TLexCase{"JoinsWord", "wo<!-- x -->rd", R"(hsText"word" hsEof)"},
        TLexCase{"Doctype", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">x",
                 R"(hsText"x" hsEof)"},
        TLexCase{"EmptyDeclaration", "a<!>b", R"(hsText"ab" hsEof)"},
        TLexCase{"SingleHyphenIsDeclaration", "a<!-x>b", R"(hsText"ab" hsEof)"},
        TLexCase{"HyphenPairInsideBody", "a<!-- x -- y -->b", R"(hsText"ab" hsEof)"},
        TLexCase{"BlanksBeforeClose", "a<!-- x --  \r\n >b", R"(hsText"ab" hsEof)"},
        TLexCase{"ExtraHyphens", "a<!-- x ---->b", R"(hsText"ab" hsEof)"},
        TLexCase{"ShortestComment", "a<!---->b", R"(hsText"ab" hsEof)"},
        // The hyphens of "<!--" do not close it.
        TLexCase{"OpeningHyphensDoNotCount", "a<!-->b-->c", R"(hsText"ac" hsEof)"},
        TLexCase{"InsideEntity", "&am<!-- -->p;", R"(hsText"&" hsEof)"},
        TLexCase{"InsideTag", "<p <!-- c --> align=x>", R"(hsP hsEof)"},
        TLexCase{"BackToBack", "<!-- a --><!-- b -->x", R"(hsText"x" hsEof)"}));

// Comments are removed even inside quoted values, so the last page opens
// one too.
TEST(LexerComments, OpenAtEndRaises) {
  // The pages stop at different stages: in the body, after the closing hyphens, after a later
  // hyphen pair, inside a declaration, and right after "<!".
  for (const char* page : {"a<!-- never closed", "<!-- x --", "x <!DOCTYPE html", "a<!-- x -- y",
                           "a<!", "<p title=\"<!--\">"}) {
    SCOPED_TRACE(page);
    TLexerProbe lexer;
    try {
      // Kept inside the try block, so the error counts whether it comes from here or from a later
      // symbol.
      lexer.BeginText(page);
      // The loop is bounded so that a lexer that neither raises nor advances fails the test
      // instead of hanging it.
      for (int n = 0; n < SymbolLimit(page); ++n) lexer.NextSymbol();
      ADD_FAILURE() << "no error";
    } catch (const EParseError& e) {
      EXPECT_STREQ(e.what(), "Open Comment at End of HTML File");
    }
  }
}

// In script mode the "<" is handed out alone and the rest, "-->" included, follows as ordinary
// text. Nothing is removed, and no open-comment error can arise from such a page.
TEST(LexerComments, ScriptModeKeepsCommentOpenerAsText) {
  TLexerProbe lexer;
  lexer.BeginText("a<!-- b -->c");
  lexer.InScript = true;
  EXPECT_EQ(LexRest(lexer, 10), R"(hsText"a" hsText"<" hsText"!-- b -->c" hsEof)");
}

// Line ends are read with KeepWhite so that each one is visible as \x0D.
struct TFoldCase {
  const char* Name;
  std::string Page;
  // Written in the escaped form the dump uses, hence the doubled backslash: "\\x0D" means one
  // carriage return in the token.
  std::string Chars;
};

void PrintTo(const TFoldCase& c, std::ostream* os) { *os << c.Name; }

class LineEndFolding : public testing::TestWithParam<TFoldCase> {};

// The page must fit into one text run, because the test reads a single symbol and then expects
// hsEof.
TEST_P(LineEndFolding, GivesOneCarriageReturnPerLineEnd) {
  TLexerProbe lexer;
  lexer.BeginText(GetParam().Page);
  // Without this flag blanks and line ends fold into one space, and one line end could not be told
  // from two.
  lexer.KeepWhite = true;
  lexer.NextSymbol();
  EXPECT_EQ(lexer.Symbol, hsText);
  EXPECT_EQ(Escaped(lexer.Token.Chars()), GetParam().Chars);
  lexer.NextSymbol();
  EXPECT_EQ(lexer.Symbol, hsEof);
}

// Two different line-end characters in a row form one line end, in either order, and two equal
// ones form two. Pairing goes from left to right and uses each character once: LF CR LF CR is two
// pairs, and CR LF LF is a pair and a lone LF, so both give two.
INSTANTIATE_TEST_SUITE_P(
    Pairs, LineEndFolding,
    testing::Values(TFoldCase{"CrLf", "a\r\nb", "a\\x0Db"}, TFoldCase{"LfCr", "a\n\rb", "a\\x0Db"},
                    TFoldCase{"Cr", "a\rb", "a\\x0Db"}, TFoldCase{"Lf", "a\nb", "a\\x0Db"},
                    TFoldCase{"CrLfLf", "a\r\n\nb", "a\\x0D\\x0Db"},
                    TFoldCase{"CrCr", "a\r\rb", "a\\x0D\\x0Db"},
                    TFoldCase{"LfLf", "a\n\nb", "a\\x0D\\x0Db"},
                    TFoldCase{"CrLfCrLf", "a\r\n\r\nb", "a\\x0D\\x0Db"},
                    TFoldCase{"LfCrLfCr", "a\n\r\n\rb", "a\\x0D\\x0Db"},
                    TFoldCase{"TabIsSpace", "a\t b", "a  b"}));

// Each blank keeps its own index and the tab turns into a space. A CR LF pair reports the index of
// its first character, here 3.
TEST(LexerText, KeepWhiteKeepsEveryBlankWithItsIndex) {
  TLexerProbe lexer;
  lexer.BeginText("a \t\r\n\n b");
  lexer.KeepWhite = true;
  lexer.NextSymbol();
  EXPECT_EQ(Escaped(lexer.Token.Chars()), "a  \\x0D\\x0D b");
  // The second line end is the lone LF at 5; the LF at 4 belonged to the CR.
  EXPECT_EQ(PositionsOf(lexer.Token), (std::vector<int32_t>{0, 1, 2, 3, 5, 6, 7}));
}

// A whole run of blanks becomes one \x05 that carries the index of the first blank. The run at 1
// to 4 is reported as 1, and the run at 6 and 7 as 6.
TEST(LexerText, NoBreakFoldsBlanksIntoNoBreakMark) {
  TLexerProbe lexer;
  lexer.BeginText("a \r\n b  c");
  lexer.NoBreak = true;
  lexer.NextSymbol();
  EXPECT_EQ(Escaped(lexer.Token.Chars()), "a\\x05b\\x05c");
  EXPECT_EQ(PositionsOf(lexer.Token), (std::vector<int32_t>{0, 1, 5, 6, 8}));
}

// The comment fills 2 to 11, so the "r" behind it reports 12 although it is the third character of
// the token.
TEST(LexerText, CommentJoinKeepsSourceIndexes) {
  TLexerProbe lexer;
  lexer.BeginText("wo<!-- x -->rd");
  lexer.NextSymbol();
  EXPECT_EQ(PositionsOf(lexer.Token), (std::vector<int32_t>{0, 1, 12, 13}));
}

// Positions refer to the page as written, not to the decoded text. The three dots of "&hellip;"
// count up from the ampersand, while a name that is not known stays as text, and each of its
// characters keeps its own index.
TEST(LexerText, EntityCharacterCarriesIndexOfAmpersand) {
  struct {
    std::string Page;
    // Counted from zero, so the loop below makes one call more than this number.
    int SymbolIndex;
    std::vector<int32_t> Positions;
  } const cases[] = {
      {"A&amp;B", 1, {1}},
      {"xy&copy;z", 1, {2}},
      {"x&#8364;", 1, {1}},
      {"&hellip;", 0, {0, 1, 2}},
      {"ab&bogus;", 1, {2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    TLexerProbe lexer;
    lexer.BeginText(c.Page);
    for (int i = 0; i <= c.SymbolIndex; ++i) lexer.NextSymbol();
    EXPECT_EQ(PositionsOf(lexer.Token), c.Positions);
  }
}

// A run is cut after 100 characters and goes on in the next symbol, so one word can span several
// hsText symbols. The 250 characters arrive as 0 to 99, 100 to 199 and 200 to 249, with no index
// lost or repeated at a cut.
TEST(LexerText, LongRunsArriveInPiecesOfAHundred) {
  const std::string page(250, 'x');
  TLexerProbe lexer;
  lexer.BeginText(page);
  // Index in the page at which the next piece must begin.
  int32_t next = 0;
  for (int expected : {100, 100, 50}) {
    lexer.NextSymbol();
    ASSERT_EQ(lexer.Symbol, hsText);
    ASSERT_EQ(lexer.Token.Length(), expected);
    EXPECT_EQ(lexer.Token.Position(0), next);
    EXPECT_EQ(lexer.Token.Position(expected - 1), next + expected - 1);
    next += expected;
  }
  lexer.NextSymbol();
  EXPECT_EQ(lexer.Symbol, hsEof);
}

// A page must read the same whatever page the lexer read before it.
TEST(LexerText, NewPageDoesNotInheritHalfALineEnd) {
  TLexerProbe lexer;
  lexer.BeginText("first page\r");
  // Reads the first page to its end so that the trailing CR has really been consumed before the
  // next page starts.
  LexRest(lexer, 10);
  // Goes to the same lexer on purpose. If the CR were still waiting for its partner, this LF would
  // be taken as the second half of a pair and the expected \x0D would be missing.
  lexer.BeginText("\nsecond");
  lexer.KeepWhite = true;
  lexer.NextSymbol();
  EXPECT_EQ(Escaped(lexer.Token.Chars()), "\\x0Dsecond");
}

// Every prefix of a page full of awkward constructs must come to hsEof (or
// the open-comment error) within one symbol per character, in every mode.
TEST(LexerText, EveryPrefixEnds) {
  // Cutting this page after each character in turn stops the lexer inside entities, quoted values,
  // line-end pairs, end tags and comments.
  const std::string page =
      "<!DOCTYPE x><html><!-- c --><body text=#fff link='red' x=\"a&amp;\r\nb\">"
      "a&#8364;&copy&abcdefgh;&#1234567;<h 2 align=center>T</h2><p>\r\n\t<td width=50% "
      "size=+1 w=50px b=\"5%\">x</td><textarea>a</tex<br><script>if(a<b)</script >"
      "</script><!--#inc f=\"v\" --><pre> a\n\rb </pre>&#9;&hellip;\x01\x1F<br>";
  // The upper bound is included, so both the empty page and the complete one are tried.
  for (size_t n = 0; n <= page.size(); ++n) {
    const std::string prefix = page.substr(0, n);
    SCOPED_TRACE(prefix);
    // Mode 0 reads plain symbols, mode 1 reads text-area symbols with KeepWhite and NoBreak set,
    // and mode 2 reads script symbols with InScript set.
    for (int mode = 0; mode < 3; ++mode) {
      TLexerProbe lexer;
      // The handler returns markup through the reference, so inserted text brings a tag and an
      // entity of its own. Its 8 characters are fewer than the 18 of the directive it answers,
      // which keeps the bound of one symbol per character valid.
      lexer.IncludeHandler = [](TPageView*, const std::string&, std::vector<std::string>,
                                std::string& text) { text = "<b>&amp;"; };
      try {
        lexer.BeginText(prefix);
        lexer.KeepWhite = mode == 1;
        lexer.NoBreak = mode == 1;
        lexer.InScript = mode == 2;
        bool ended = false;
        // A lexer that stops advancing uses up the limit and fails the check below, and does not
        // hang the test run.
        for (int i = 0; i < SymbolLimit(prefix) && !ended; ++i) {
          if (mode == 2)
            lexer.NextScriptSymbol();
          else if (mode == 1)
            lexer.NextTextAreaSymbol();
          else
            lexer.NextSymbol();
          ended = lexer.Symbol == hsEof;
        }
        EXPECT_TRUE(ended) << "mode " << mode;
      } catch (const EParseError&) {
        // Prefixes that stop inside a comment.
      }
    }
  }
}

}  // namespace
