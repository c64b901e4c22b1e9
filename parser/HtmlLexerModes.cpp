// The two reading modes for content that is not mark-up: TEXTAREA content,
// which only its end tag ends, and SCRIPT and STYLE bodies, which the builder
// reads with comment recognition off.

#include "parser/HtmlLexer.h"

std::string THtmlLexer::NextTextAreaSymbol() {
  Token.Clear();
  if (RawChar == EndMarker) {
    EndOfPage();
    return {};
  }
  if (RawChar == '\r') {
    Symbol = hsLineEnd;
    NextChar();
    return {};
  }
  if (RawChar == '<') {
    // Only the end tag matters; anything else is content, "<" included.
    Token.AddChar('<', SourcePos);
    NextChar();
    while (RawChar != '\t' && RawChar != '\r' && RawChar != ' ' && RawChar != '>' &&
           RawChar != EndMarker) {
      Token.AddChar(RawChar, SourcePos);
      NextChar();
    }
    Symbol = plat::EqualsIgnoreAsciiCase(Token.Chars(), "</textarea") ? hsTextareaEnd : hsUnknownTag;
    return Token.Chars();
  }
  if (RawChar == '&') {
    DecodeEntity(Token);
  } else {
    while (Token.Length() < MaxTextRun && RawChar != '\r' && RawChar != EndMarker &&
           RawChar != '&' && RawChar != '<') {
      Token.AddChar(RawChar, SourcePos);
      NextChar();
    }
  }
  Symbol = hsText;
  return Token.Chars();
}

void THtmlLexer::NextScriptSymbol() {
  // Long enough for "/SCRIPT"; the end tags must be written without spaces.
  constexpr int kMaxEndTagName = 7;
  Token.Clear();
  if (RawChar == EndMarker) {
    EndOfPage();
    return;
  }
  if (RawChar == '\r') {
    Symbol = hsLineEnd;
    NextChar();
    return;
  }
  if (RawChar == '<') {
    Token.AddChar('<', SourcePos);
    NextChar();
    for (int n = 0; n < kMaxEndTagName && (UpperChar == '/' || (UpperChar >= 'A' && UpperChar <= 'Z'));
         ++n) {
      Token.AddChar(RawChar, SourcePos);
      NextChar();
    }
    if (RawChar == '>') {
      Token.AddChar('>', SourcePos);
      NextChar();
    }
    if (plat::EqualsIgnoreAsciiCase(Token.Chars(), "</script>"))
      Symbol = hsScriptEnd;
    else if (plat::EqualsIgnoreAsciiCase(Token.Chars(), "</style>"))
      Symbol = hsStyleEnd;
    else
      Symbol = hsUnknownTag;
    return;
  }
  while (Token.Length() < MaxTextRun && RawChar != '\r' && RawChar != EndMarker && RawChar != '<') {
    Token.AddChar(RawChar, SourcePos);
    NextChar();
  }
  Symbol = hsText;
}
