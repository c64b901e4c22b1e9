// The TEXTAREA and script reading modes. Each page is the content that
// follows the start tag, read as the builder reads it: symbol after symbol
// until the end tag or the end of the page.

#include <gtest/gtest.h>

#include <string>

#include "tests/parser/LexerProbe.h"

namespace {

// One row for either mode: the text to read and the dump it must give, with symbols separated by
// one blank and the closing symbol included.
struct TModeCase {
  const char* Name;
  std::string Content;
  std::string Expected;
};

// GoogleTest finds this overload through the namespace of TModeCase, so it has to stay beside the
// type; failures then show the row's name.
void PrintTo(const TModeCase& c, std::ostream* os) { *os << c.Name; }

class TextAreaMode : public testing::TestWithParam<TModeCase> {};

TEST_P(TextAreaMode, ReadsContent) {
  const std::string& content = GetParam().Content;
  TLexerProbe lexer;
  lexer.BeginText(content);
  std::string dump;
  // The bound turns a lexer that stops advancing into a failed comparison of the dump instead of
  // an endless loop.
  for (int n = 0; n < SymbolLimit(content); ++n) {
    std::string text = lexer.NextTextAreaSymbol();
    // The returned text and the token agree, so the token's indexes fit.
    EXPECT_EQ(text, lexer.Token.Chars());
    if (!dump.empty()) dump += ' ';
    dump += DumpSymbol(lexer.Symbol, text);
    // Checked after the symbol is added, so the dump also shows how the reading ended.
    if (lexer.Symbol == hsEof || lexer.Symbol == hsTextareaEnd) break;
  }
  EXPECT_EQ(dump, GetParam().Expected);
}

// The end tag's token stops before its ">", and so does that of any other tag, whose ">" then
// opens the next text: "<b>bold" gives "<b" and ">bold". A decoded entity is a text symbol of its
// own, whereas a comment vanishes without splitting the text around it. A name must match in full,
// so "</textareas" stays content.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextAreaMode,
    testing::Values(
        TModeCase{"Lines", "ab\r\ncd</textarea>",
                  R"(hsText"ab" hsLineEnd hsText"cd" hsTextareaEnd"</textarea")"},
        TModeCase{"BlankLines", "\n\nx</textarea>",
                  R"(hsLineEnd hsLineEnd hsText"x" hsTextareaEnd"</textarea")"},
        TModeCase{"SpacesAndCaseKept", "  Two  Words </TextArea>",
                  R"(hsText"  Two  Words " hsTextareaEnd"</TextArea")"},
        TModeCase{"EndTagWithBlankBeforeClose", "x</TEXTAREA >",
                  R"(hsText"x" hsTextareaEnd"</TEXTAREA")"},
        TModeCase{"TagsAreContent", "<b>bold</b></textarea>",
                  R"(hsUnknownTag"<b" hsText">bold" hsUnknownTag"</b" hsText">" hsTextareaEnd"</textarea")"},
        TModeCase{"LongerNameIsContent", "</textareas></textarea>",
                  R"(hsUnknownTag"</textareas" hsText">" hsTextareaEnd"</textarea")"},
        TModeCase{"Entities", "a &lt; b</textarea>",
                  R"(hsText"a " hsText"<" hsText" b" hsTextareaEnd"</textarea")"},
        TModeCase{"CommentsRemoved", "a<!-- x -->b</textarea>",
                  R"(hsText"ab" hsTextareaEnd"</textarea")"},
        TModeCase{"PageEndsInsideLessThan", "x</tex", R"(hsText"x" hsUnknownTag"</tex" hsEof)"},
        TModeCase{"PageEndsAfterLessThan", "x<", R"(hsText"x" hsUnknownTag"<" hsEof)"},
        TModeCase{"PageEndsInText", "x", R"(hsText"x" hsEof)"}));

// A line of 150 characters comes as 100 and then 50, with no hsLineEnd between them, so a caller
// must join text symbols until a line end or the end tag. The second piece starts at index 100,
// because indexes count through the page and not from the start of each piece.
TEST(TextAreaModeRuns, LongLineArrivesInPiecesOfAHundred) {
  TLexerProbe lexer;
  lexer.BeginText(std::string(150, 'y') + "</textarea>");
  EXPECT_EQ(lexer.NextTextAreaSymbol().size(), 100u);
  EXPECT_EQ(lexer.NextTextAreaSymbol().size(), 50u);
  EXPECT_EQ(lexer.Token.Position(0), 100);
  lexer.NextTextAreaSymbol();
  EXPECT_EQ(lexer.Symbol, hsTextareaEnd);
}

class ScriptMode : public testing::TestWithParam<TModeCase> {};

// Unlike the TEXTAREA loop, this one sets InScript itself before the first symbol and takes the
// text from Token. Either end tag, script or style, stops the reading, whichever element the body
// belongs to.
TEST_P(ScriptMode, ReadsBody) {
  const std::string& content = GetParam().Content;
  TLexerProbe lexer;
  lexer.BeginText(content);
  lexer.InScript = true;
  std::string dump;
  for (int n = 0; n < SymbolLimit(content); ++n) {
    lexer.NextScriptSymbol();
    if (!dump.empty()) dump += ' ';
    dump += DumpSymbol(lexer.Symbol, lexer.Token.Chars());
    if (lexer.Symbol == hsEof || lexer.Symbol == hsScriptEnd || lexer.Symbol == hsStyleEnd) break;
  }
  EXPECT_EQ(dump, GetParam().Expected);
}

// Apart from line ends, the token texts joined together give back the content unchanged: comments
// and entities are not interpreted here. The end tag must be exact up to its ">", in any case of
// letters. "</script >" therefore yields "</script" as an unknown tag and " >b" as text, and
// "</scripts>" is cut after "</script", leaving "s>" as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptMode,
    testing::Values(
        TModeCase{"Lines", "x=1;\r\ny=2;</script>",
                  R"(hsText"x=1;" hsLineEnd hsText"y=2;" hsScriptEnd"</script>")"},
        TModeCase{"EndTagAnyCase", "a</ScRiPt>", R"(hsText"a" hsScriptEnd"</ScRiPt>")"},
        TModeCase{"StyleEnd", "p {}</STYLE>", R"(hsText"p {}" hsStyleEnd"</STYLE>")"},
        TModeCase{"BlankBeforeCloseIsNoEnd", "a</script >b",
                  R"(hsText"a" hsUnknownTag"</script" hsText" >b" hsEof)"},
        TModeCase{"LongerNameIsNoEnd", "a</scripts>",
                  R"(hsText"a" hsUnknownTag"</script" hsText"s>" hsEof)"},
        TModeCase{"LessThanInCode", "if (a<b) c();",
                  R"(hsText"if (a" hsUnknownTag"<b" hsText") c();" hsEof)"},
        TModeCase{"OtherTagIsText", "<b>x", R"(hsUnknownTag"<b>" hsText"x" hsEof)"},
        TModeCase{"CommentOpenerIsText", "a<!-- b -->",
                  R"(hsText"a" hsUnknownTag"<" hsText"!-- b -->" hsEof)"},
        TModeCase{"EntitiesAreText", "a&amp;b", R"(hsText"a&amp;b" hsEof)"}));

}  // namespace
