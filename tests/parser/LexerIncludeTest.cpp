// Include comments: <!--#command name=value --> hands the command and its
// parameters to the include handler, whose text is read in place of the
// comment.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/parser/LexerProbe.h"

namespace {

struct TIncludeCall {
  TPageView* Sender;
  std::string Command;
  std::vector<std::string> Params;
};

class LexerInclude : public testing::Test {
 protected:
  // Answers each command with the text registered for it ("" for others).
  void Install() {
    lexer_.IncludeHandler = [this](TPageView* sender, const std::string& command,
                                   std::vector<std::string> params, std::string& text) {
      calls_.push_back({sender, command, std::move(params)});
      auto it = answers_.find(command);
      if (it != answers_.end()) text = it->second;
    };
  }
  std::string LexPage(const std::string& page) {
    lexer_.BeginText(page);
    return LexRest(lexer_, SymbolLimit(page) + 100);
  }

  TLexerProbe lexer_;
  std::map<std::string, std::string> answers_;
  std::vector<TIncludeCall> calls_;
};

TEST_F(LexerInclude, TextIsReadInPlaceOfTheComment) {
  answers_["insert"] = "[X]";
  Install();
  int sender = 0;
  lexer_.Viewer = reinterpret_cast<TPageView*>(&sender);
  const std::string page = "a<!--#insert file=\"x.htm\" size=5 -->b";
  lexer_.BeginText(page);
  lexer_.NextSymbol();
  EXPECT_EQ(DumpSymbol(lexer_.Symbol, lexer_.Token.Chars()), R"(hsText"a[X]b")");
  // Included characters take the index of the last page character read, the
  // comment's ">" at 35; they do not move the page on.
  EXPECT_EQ(PositionsOf(lexer_.Token), (std::vector<int32_t>{0, 35, 35, 35, 36}));
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].Sender, reinterpret_cast<TPageView*>(&sender));
  EXPECT_EQ(calls_[0].Command, "insert");
  EXPECT_EQ(calls_[0].Params, (std::vector<std::string>{"FILE=\"x.htm\"", "SIZE=\"5\""}));
}

TEST_F(LexerInclude, ParametersAreReadAsTagAttributes) {
  Install();
  struct {
    std::string Page;
    std::string Command;
    std::vector<std::string> Params;
  } const cases[] = {
      {"<!--#Exec-->", "Exec", {}},
      {"<!--#i cgi=/a/b.cgi flag -->", "i", {"CGI=\"/a/b.cgi\"", "FLAG=\"\""}},
      {"<!--#i t='a&amp;b' w=50% -->", "i", {"T=\"a&b\"", "W=\"50%\""}},
      {"<!--#i data-x=\"two\r\nlines\" -->", "i", {"DATA-X=\"twolines\""}},
      // Closed right after a value: the value stops before the "-->".
      {"<!--#i file=a.htm-->", "i", {"FILE=\"a.htm\""}},
      {"<!--#i n=5-->", "i", {"N=\"5\""}},
      {"<!--#i file=a--b.htm -->", "i", {"FILE=\"a\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Page);
    calls_.clear();
    EXPECT_EQ(LexPage(c.Page + "z"), R"(hsText"z" hsEof)");
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].Command, c.Command);
    EXPECT_EQ(calls_[0].Params, c.Params);
  }
}

TEST_F(LexerInclude, IncludedMarkUpIsLexed) {
  answers_["i"] = "<b class=x>bold&amp;</b>";
  Install();
  EXPECT_EQ(LexPage("<p align=left><!--#i -->."),
            R"(hsP hsB hsText"bold" hsText"&" hsBEnd hsText"." hsEof)");
  // Included tags behave like page tags: B keeps nothing.
  EXPECT_EQ(DumpAttributes(lexer_.Attributes), R"(haAlign="left"/0)");
}

TEST_F(LexerInclude, NoIncludeInsideIncludedText) {
  answers_["i"] = "x<!--#i -->y";
  Install();
  EXPECT_EQ(LexPage("<!--#i -->z"), R"(hsText"xyz" hsEof)");
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(LexerInclude, ConsecutiveIncludes) {
  answers_["a"] = "1";
  answers_["b"] = "2";
  Install();
  EXPECT_EQ(LexPage("<!--#a --><!--#b -->|<!--#a -->"), R"(hsText"12|1" hsEof)");
  EXPECT_EQ(calls_.size(), 3u);
}

TEST_F(LexerInclude, EmptyAnswerLeavesOnlyTheCommentOut) {
  Install();
  EXPECT_EQ(LexPage("a<!--#unknown x=1 -->b"), R"(hsText"ab" hsEof)");
  EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(LexerInclude, WithoutHandlerItIsAPlainComment) {
  EXPECT_EQ(LexPage("a<!--#insert file=x -->b"), R"(hsText"ab" hsEof)");
}

// An entity in a parameter is decoded while the surrounding text run is
// still being collected; the run must survive it.
TEST_F(LexerInclude, EntityInParameterKeepsTheTextRun) {
  answers_["i"] = "[X]";
  Install();
  EXPECT_EQ(LexPage("ab<!--#i t=\"&amp;\" -->cd"), R"(hsText"ab[X]cd" hsEof)");
  EXPECT_EQ(calls_.at(0).Params, std::vector<std::string>{"T=\"&\""});
}

// A comment inside the parameters is part of the open include comment, not
// a comment of its own.
TEST_F(LexerInclude, NoCommentInsideParameters) {
  answers_["i"] = "[X]";
  Install();
  EXPECT_EQ(LexPage("<!--#i a=\"<!--#i b -->\" -->z"), R"(hsText"[X]z" hsEof)");
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].Params, std::vector<std::string>{"A=\"<!--#i b -->\""});
}

TEST_F(LexerInclude, IncludeAtEndOfPage) {
  answers_["i"] = "tail &hellip;";
  Install();
  const std::string page = "<!--#i -->";
  lexer_.BeginText(page);
  lexer_.NextSymbol();
  lexer_.NextSymbol();
  EXPECT_EQ(DumpSymbol(lexer_.Symbol, lexer_.Token.Chars()), R"(hsText"...")");
  // Included text has no page characters of its own: every index stays on
  // the page, at its last character.
  EXPECT_EQ(PositionsOf(lexer_.Token), (std::vector<int32_t>{9, 9, 9}));
  lexer_.NextSymbol();
  EXPECT_EQ(lexer_.Symbol, hsEof);
}

TEST_F(LexerInclude, OpenIncludeCommentRaises) {
  Install();
  for (const char* page : {"<!--#i file=\"x", "<!--#i x", "<!--#i", "<!--#"}) {
    SCOPED_TRACE(page);
    EXPECT_THROW(LexPage(page), EParseError);
    EXPECT_TRUE(calls_.empty());
  }
}

}  // namespace
