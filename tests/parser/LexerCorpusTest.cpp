// Real pages from the shared corpus: each must read to its end, with every
// character pointing back into the page.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/parser/LexerProbe.h"

namespace {

namespace fs = std::filesystem;

bool IsPage(const fs::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".htm" || ext == ".html";
}

// Reads the page as the builder does: TEXTAREA content and script bodies in
// their own modes, PRE with blanks kept.
void ReadLikeTheBuilder(const std::string& page) {
  TLexerProbe lexer;
  lexer.BeginText(page);
  const int32_t size = static_cast<int32_t>(page.size());
  auto checkPositions = [&] {
    for (int32_t p : lexer.Token.Positions()) ASSERT_TRUE(p >= 0 && p < size) << p;
  };
  for (int n = 0; n < SymbolLimit(page); ++n) {
    lexer.NextSymbol();
    checkPositions();
    if (lexer.Symbol == hsEof) return;
    if (lexer.Symbol == hsPre) lexer.KeepWhite = true;
    if (lexer.Symbol == hsPreEnd) lexer.KeepWhite = false;
    if (lexer.Symbol == hsTextarea) {
      do {
        lexer.NextTextAreaSymbol();
        checkPositions();
      } while (lexer.Symbol != hsEof && lexer.Symbol != hsTextareaEnd);
    }
    if (lexer.Symbol == hsScript || lexer.Symbol == hsStyle) {
      lexer.InScript = true;
      do {
        lexer.NextScriptSymbol();
        checkPositions();
      } while (lexer.Symbol != hsEof && lexer.Symbol != hsScriptEnd &&
               lexer.Symbol != hsStyleEnd);
      lexer.InScript = false;
    }
  }
  ADD_FAILURE() << "no hsEof";
}

TEST(LexerCorpus, RealPagesReadToTheirEnd) {
  const fs::path root = fs::path(TOLVANE_CORPUS_DIR) / "pages";
  if (!fs::is_directory(root)) GTEST_SKIP() << "no corpus at " << root;
  int pages = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !IsPage(entry.path())) continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
      ReadLikeTheBuilder(page);
    } catch (const EParseError&) {
      // A comment left open: a clear error is a valid answer.
    }
    ++pages;
  }
  EXPECT_GT(pages, 0) << "the corpus holds no pages";
}

}  // namespace
