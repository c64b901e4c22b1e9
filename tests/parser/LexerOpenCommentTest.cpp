// A page that ends inside a comment: everything read before the comment
// began still comes out, then the error.
#include <gtest/gtest.h>

#include "parser/ParseError.h"
#include "tests/parser/LexerProbe.h"

namespace {

class LexerOpenComment : public ::testing::TestWithParam<TLexCase> {};

// The dump lives outside the try block so that what was read before the throw can still be
// compared.
TEST_P(LexerOpenComment, KeepsTheTextBeforeThenRaises) {
  const TLexCase& c = GetParam();
  TLexerProbe lexer;
  std::string dump;
  bool raised = false;
  try {
    lexer.BeginText(c.Page);
    for (int n = 0; n < SymbolLimit(c.Page); ++n) {
      lexer.NextSymbol();
      // Reaching the end normally leaves raised false, which fails the test.
      if (lexer.Symbol == hsEof) break;
      if (!dump.empty()) dump += ' ';
      // Runs only when NextSymbol has returned, so text before the comment must be delivered by
      // one call and the error raised by a later one.
      dump += DumpSymbol(lexer.Symbol, lexer.Token.Chars());
    }
  } catch (const EParseError& e) {
    raised = true;
    EXPECT_STREQ(e.what(), "Open Comment at End of HTML File");
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(dump, c.Expected);
}

// "--" without ">" leaves a comment open, and a declaration without ">" raises the same error. A
// closed comment does not split the text, hence "ab" as one symbol.
INSTANTIATE_TEST_SUITE_P(
    Pages, LexerOpenComment,
    ::testing::Values(TLexCase{"TextRightBefore", "<p>Before</p>After<!-- open",
                               R"(hsP hsText"Before" hsPEnd hsText"After")"},
                      TLexCase{"BlankBefore", "One two <!-- open --", R"(hsText"One two ")"},
                      TLexCase{"Declaration", "Title<!DOCTYPE html", R"(hsText"Title")"},
                      TLexCase{"AfterAClosedOne", "a<!-- x -->b<!-- y", R"(hsText"ab")"},
                      TLexCase{"OpenInclude", "Text<!--#i file=\"x", R"(hsText"Text")"},
                      TLexCase{"NothingBefore", "<!-- never closed", ""},
                      TLexCase{"AfterATag", "<b><!-- open", "hsB"}));

}  // namespace
