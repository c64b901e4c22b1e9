// Reading the page in runs. Where a run of plain characters follows, the
// lexer takes it from the page in one piece instead of a character at a
// time; included text is still read a character at a time. So every page
// here is read twice, once directly and once as the text of an include
// comment, and both readings must give the same symbols, texts, attribute
// lists, heading levels and errors. The direct reading must also point
// every character and every tag at the page character it came from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/LexerProbe.h"

namespace {

enum class TWhiteMode { Fold, Keep, NoBreak };

struct TRunCase {
  const char* Name;
  std::string Page;
};

void PrintTo(const TRunCase& c, std::ostream* os) { *os << c.Name; }

// The reading of a whole page, one symbol per line, tags with their heading
// level and attribute list; an error ends it.
struct TReading {
  std::string Dump;
  std::vector<std::string> Texts;                   // of every text symbol
  std::vector<std::vector<int32_t>> TextPositions;  // of their characters
  std::vector<int32_t> TagPositions;                // of every tag symbol
};

TReading Read(const std::string& page, TWhiteMode mode, bool asInclude) {
  TLexerProbe lexer;
  TReading reading;
  std::string text;
  if (asInclude) {
    lexer.IncludeHandler = [&page](TPageView*, const std::string&, std::vector<std::string>,
                                   std::string& included) { included = page; };
    text = "<!--#page -->";
  } else {
    text = page;
  }
  lexer.BeginText(text);
  lexer.KeepWhite = mode == TWhiteMode::Keep;
  lexer.NoBreak = mode == TWhiteMode::NoBreak;
  try {
    for (int n = 0; n <= SymbolLimit(page); ++n) {
      lexer.NextSymbol();
      reading.Dump += DumpSymbol(lexer.Symbol, lexer.Token.Chars());
      if (lexer.Symbol == hsText) {
        reading.Texts.push_back(lexer.Token.Chars());
        reading.TextPositions.push_back(PositionsOf(lexer.Token));
      } else if (lexer.Symbol != hsEof && lexer.Symbol != hsOtherChar) {
        reading.TagPositions.push_back(lexer.TagPos);
        reading.Dump += " h" + std::to_string(lexer.HeadingLevel) + " {" +
                        DumpAttributes(lexer.Attributes) + "}";
      }
      reading.Dump += '\n';
      if (lexer.Symbol == hsEof) return reading;
    }
    reading.Dump += "no end\n";
  } catch (const EParseError& e) {
    reading.Dump += std::string("error: ") + e.what() + '\n';
  }
  return reading;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Every text character points at the page character it came from (a folded
// blank run at its first blank), later characters at later page characters;
// every tag at its "<".
void ExpectPositionsPointIntoThePage(const std::string& page, const TReading& reading,
                                     TWhiteMode mode) {
  for (int32_t p : reading.TagPositions) {
    ASSERT_LT(static_cast<size_t>(p), page.size());
    EXPECT_EQ(page[static_cast<size_t>(p)], '<') << "tag at " << p;
  }
  // Entities give characters the page does not hold; only the order is
  // checked then.
  const bool literal = page.find('&') == std::string::npos;
  int32_t last = -1;
  for (size_t t = 0; t < reading.Texts.size(); ++t) {
    const std::string& text = reading.Texts[t];
    const std::vector<int32_t>& positions = reading.TextPositions[t];
    for (size_t i = 0; i < text.size(); ++i) {
      const int32_t p = positions[i];
      ASSERT_GT(p, last) << "positions must rise through the page";
      ASSERT_LT(static_cast<size_t>(p), page.size());
      last = p;
      if (!literal) continue;
      const char c = page[static_cast<size_t>(p)];
      // Outside preformatted text blanks fold to one space (or the no-break
      // mark); within it a line end reads as a carriage return, a tab as a
      // space.
      char expected = c;
      if (mode != TWhiteMode::Keep && IsBlank(c)) {
        expected = mode == TWhiteMode::NoBreak ? kNoBreakMark : ' ';
        if (p > 0) {
          EXPECT_FALSE(IsBlank(page[static_cast<size_t>(p) - 1])) << "blank run at " << p;
        }
      } else if (c == '\n') {
        expected = '\r';
      } else if (c == '\t') {
        expected = ' ';
      }
      EXPECT_EQ(Escaped(std::string(1, text[i])), Escaped(std::string(1, expected)))
          << "character " << i << " of " << Escaped(text) << " points at " << p;
    }
  }
}

class LexerRuns : public testing::TestWithParam<TRunCase> {};

TEST_P(LexerRuns, ReadAsCharacterByCharacter) {
  const std::string& page = GetParam().Page;
  for (TWhiteMode mode : {TWhiteMode::Fold, TWhiteMode::Keep, TWhiteMode::NoBreak}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const TReading direct = Read(page, mode, false);
    EXPECT_EQ(direct.Dump, Read(page, mode, true).Dump);
    ExpectPositionsPointIntoThePage(page, direct, mode);
  }
}

const std::string kWords99(99, 'w');

INSTANTIATE_TEST_SUITE_P(
    Blanks, LexerRuns,
    testing::Values(
        TRunCase{"SpacesAndTab", "a \t b  c\td"},
        TRunCase{"CrLfPairs", "a\r\n\r\nb \r\n c"},
        TRunCase{"LfCrPairs", "a\n\r\n\rb"},
        TRunCase{"UnpairedLineEnds", "a\r\r\n\nb\n\nc\r\rd"},
        TRunCase{"RunAtEndOfPage", "a \r\n"},
        TRunCase{"RunBeforeComment", "a  <!-- c -->  b"},
        TRunCase{"RunBeforeTag", "a \r\n<b>b</b> \t"},
        TRunCase{"RunBeforeEndMarker", "a  \x1A b"},
        TRunCase{"RunBeforeControl", "a  \x01 b"},
        TRunCase{"WordsUpToTheLimit", kWords99 + " word and more words"},
        TRunCase{"SpaceAtTheLimit", kWords99.substr(1) + " word"},
        TRunCase{"BlanksAtTheLimit", kWords99 + "  \r\n word"},
        TRunCase{"LongSentence", "the disc menu installs a program " + kWords99 + " and so on"}));

INSTANTIATE_TEST_SUITE_P(
    Names, LexerRuns,
    testing::Values(
        TRunCase{"TagNameCase", "<TaBlE BoRdEr=1><tD>x</Td></TABLE>"},
        TRunCase{"CommentSplitsTagName", "<TA<!-- c -->BLE border=1>x"},
        TRunCase{"CommentSplitsAttributeName", "<td WID<!-- c -->TH=5>x"},
        TRunCase{"LongUnknownTagNames",
                 "<abcdefghijklmnopq>x</abcdefghijklmnop><blockquotes>y</blockquote>"},
        TRunCase{"TagNameAtEndOfPage", "x<table"},
        TRunCase{"HeadingLevel", "<h2 align=center>T</h2 ><H7>u"},
        TRunCase{"HyphenatedAndLongAttributeNames",
                 "<meta http-equiv=refresh x-very-long-attribute-name-past-any=1 "
                 "marginheight=3 content=\"5\">"}));

INSTANTIATE_TEST_SUITE_P(
    Values, LexerRuns,
    testing::Values(
        TRunCase{"BlanksAroundEquals", "<table  border = 1\r\n\twidth=\"50%\"  >x"},
        TRunCase{"OtherQuoteInside", "<img alt=\"it's\" src='a\"b'>"},
        TRunCase{"LineEndsAndTabInQuotes", "<img alt=\"a\r\nb\tc\rd\ne\">"},
        TRunCase{"CommentInQuotes", "<img alt=\"x<!-- c -->y\">"},
        TRunCase{"EntitiesInQuotes", "<img alt=\"a&amp;b&lt;&#65;&bogus\">"},
        TRunCase{"MissingCloseQuote", "<img alt=\"open to the end"},
        TRunCase{"EndMarkerInQuotes", "<img alt=\"ab\x1A cd\">"},
        TRunCase{"BareValues", "<img src=a.gif align=left alt=x>"},
        TRunCase{"CommentInBareValue", "<img src=a<!-- c -->b.gif>"},
        TRunCase{"BareValueAtEndOfPage", "<img src=abc"},
        TRunCase{"NumberValues", "<td width=50% height=50px size=+1 colspan=-2>"},
        TRunCase{"NumberValueBeforeBlanks", "<td width = 50 %><td width=12\r\n>"},
        TRunCase{"CommentInNumberValue", "<img width=5<!-- c -->0>"},
        TRunCase{"NumberValueAtEndOfPage", "<img width=123"}));

INSTANTIATE_TEST_SUITE_P(
    Comments, LexerRuns,
    testing::Values(
        TRunCase{"HyphensInside", "a<!-- x - y -- z --->b"},
        TRunCase{"LineEndsBeforeClose", "a<!-- x\r\n--\r\n >b"},
        TRunCase{"OnlyHyphens", "a<!-------->b"},
        TRunCase{"LineEndsInside", "a<!--\r\n\r\n-\n-->\r\nb"},
        TRunCase{"EndMarkerInside", "a<!-- x\x1A -->b"},
        TRunCase{"OpenAtEnd", "a<!-- open"},
        TRunCase{"Declaration", "a<!DOCTYPE x\r\ny>b"},
        TRunCase{"DeclarationOpenAtEnd", "a<!DOCTYPE"},
        TRunCase{"DeclarationWithEndMarker", "a<!DOCTYPE x\x1A>b"}));

// A folded blank run keeps the index of its first blank; the character
// after it, and after a comment, its own.
TEST(LexerRunPositions, GapsAfterBlanksAndComments) {
  const TReading reading = Read("a \r\n\r\n b<!-- c -->c  \td", TWhiteMode::Fold, false);
  ASSERT_EQ(reading.TextPositions.size(), 1u);
  EXPECT_EQ(reading.TextPositions[0], (std::vector<int32_t>{0, 1, 7, 18, 19, 22}));
}

TEST(LexerTextBehind, ToldAsReadingMovesOnKeepingTheLastStretch) {
  constexpr size_t kStep = THtmlLexer::kTextBehindStep;
  constexpr size_t kKept = THtmlLexer::kTextBehindKept;
  std::string page;
  while (page.size() < 2 * kStep + kStep / 2) page += "<P>some words of <B>text</B>\n";
  TLexerProbe lexer;
  std::vector<std::pair<size_t, int32_t>> told;  // what was told, and where reading stood
  lexer.OnTextBehind = [&](size_t behind) { told.emplace_back(behind, lexer.SourcePos); };
  auto readAll = [&](std::string_view text) {
    lexer.BeginBorrowedText(text);
    do lexer.NextSymbol();
    while (lexer.Symbol != hsEof);
  };
  readAll(page);
  ASSERT_EQ(told.size(), 2u);
  for (size_t i = 0; i < told.size(); ++i) {
    const auto [behind, at] = told[i];
    // Never text not read yet, nor the last stretch read; at least every
    // step read so far, less that stretch.
    EXPECT_LE(behind + kKept, static_cast<size_t>(at) + 1) << i;
    EXPECT_GE(behind + kKept, (i + 1) * kStep) << i;
    if (i > 0) {
      EXPECT_GT(behind, told[i - 1].first) << i;
    }
  }
  // A page shorter than a step is never told about: every page counts
  // from its own start.
  told.clear();
  readAll(std::string_view(page).substr(0, kStep - 1));
  EXPECT_TRUE(told.empty());
}

}  // namespace
