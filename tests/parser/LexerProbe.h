#pragma once
// Test access to the lexer: the builder's view of its state, and helpers
// that read a whole page into a compact dump such as
//   hsText"A" hsText"&" hsText"B" hsEof
// (symbol names, the token text in quotes when there is one, control and
// non-ASCII characters as \xNN).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "parser/HtmlLexer.h"

class TLexerProbe : public THtmlLexer {
 public:
  using THtmlLexer::Attributes;
  using THtmlLexer::HeadingLevel;
  using THtmlLexer::IncludeCommand;
  using THtmlLexer::IncludeHandler;
  using THtmlLexer::IncludeParams;
  using THtmlLexer::InScript;
  using THtmlLexer::KeepWhite;
  using THtmlLexer::NoBreak;
  using THtmlLexer::RawChar;
  using THtmlLexer::SourcePos;
  using THtmlLexer::SpaceDone;
  using THtmlLexer::Symbol;
  using THtmlLexer::TagPos;
  using THtmlLexer::Token;
  using THtmlLexer::Viewer;
};

// One row of a table of pages and the symbols they give.
struct TLexCase {
  const char* Name;
  std::string Page;
  std::string Expected;
};

inline void PrintTo(const TLexCase& c, std::ostream* os) { *os << c.Name; }

inline std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", code);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string DumpSymbol(THtmlSymbol symbol, const std::string& text) {
  std::string out(SymbolName(symbol));
  if (!text.empty()) {
    out += '"';
    out += Escaped(text);
    out += '"';
  }
  return out;
}

// Every step must consume something, so a page of n characters has at most
// n + 1 symbols before hsEof; more means the lexer is stuck.
inline int SymbolLimit(const std::string& page) { return static_cast<int>(page.size()) + 4; }

// Reads the rest of the text with NextSymbol up to and including hsEof.
inline std::string LexRest(TLexerProbe& lexer, int limit) {
  std::string dump;
  for (int n = 0; n < limit; ++n) {
    lexer.NextSymbol();
    if (!dump.empty()) dump += ' ';
    dump += DumpSymbol(lexer.Symbol, lexer.Token.Chars());
    if (lexer.Symbol == hsEof) return dump;
  }
  ADD_FAILURE() << "no hsEof after " << limit << " symbols: " << dump;
  return dump;
}

inline std::string Lex(const std::string& page) {
  TLexerProbe lexer;
  lexer.BeginText(page);
  return LexRest(lexer, SymbolLimit(page));
}

inline std::string DumpAttributes(const TAttributeList& list) {
  std::string out;
  for (int i = 0; i < list.Count(); ++i) {
    if (!out.empty()) out += ' ';
    out += std::string(SymbolName(list[i]->Symbol)) + "=\"" + Escaped(list[i]->TextValue) +
           "\"/" + std::to_string(list[i]->NumValue);
  }
  return out;
}

inline std::vector<int32_t> PositionsOf(const TokenObj& token) {
  return {token.Positions().begin(), token.Positions().end()};
}
