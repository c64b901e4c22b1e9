// The line of each tag, as an editor numbers the page's lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/parser/LexerProbe.h"

namespace {

// The line of every tag of the page, in page order.
std::vector<int> TagLines(const std::string& page) {
  TLexerProbe lexer;
  lexer.BeginText(page);
  std::vector<int> lines;
  for (lexer.NextSymbol(); lexer.Symbol != hsEof; lexer.NextSymbol())
    if (lexer.Symbol != hsText && lexer.Symbol != hsLineEnd) lines.push_back(lexer.TagLine());
  return lines;
}

TEST(TagLines, LineEndsCountAsEditorsCountThem) {
  struct Case {
    const char* name;
    std::string page;
    std::vector<int> lines;
  };
  const std::vector<Case> cases = {
      {"one line", "<b>x</b>", {1, 1}},
      {"LF", "<b>\nx\n</b>", {1, 3}},
      {"CR LF is one end", "<b>\r\nx\r\n</b>", {1, 3}},
      {"a lone CR is one end", "<b>\rx\r</b>", {1, 3}},
      // The lexer folds LF CR into one line end, editors see two.
      {"LF CR is two ends", "<b>\n\r</b>", {1, 3}},
      {"blank lines", "\n\n\n<p>", {4}},
      {"comments count their lines", "<!-- a\nb\nc -->\n<p>", {4}},
      {"a tag over lines is on the line of its <", "<img\nsrc=x\nalt=y>\n<p>", {1, 4}},
      {"preformatted text", "<pre>\na\nb\n</pre>", {1, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(TagLines(c.page), c.lines) << c.name;
}

// Lines are counted on from the last answer; asking again for an earlier
// place (a builder that looks back) starts over and still answers right.
TEST(TagLines, AnswersForAnyPlaceInAnyOrder) {
  TLexerProbe lexer;
  lexer.BeginText("a\nb\r\nc\rd");
  EXPECT_EQ(lexer.LineAt(7), 4);
  EXPECT_EQ(lexer.LineAt(2), 2);
  EXPECT_EQ(lexer.LineAt(0), 1);
  EXPECT_EQ(lexer.LineAt(5), 3);
  EXPECT_EQ(lexer.LineAt(1000), 4);
  // A new page starts at line 1 again.
  lexer.BeginText("<p>");
  EXPECT_EQ(lexer.LineAt(0), 1);
}

}  // namespace
