// The character source of the lexer: raw reading from the page and from
// included text, line-end folding, comments, declarations and includes.

#include "parser/HtmlLexer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char kOpenCommentMessage[] = "Open Comment at End of HTML File";

}  // namespace

void THtmlLexer::BeginText(std::string text) {
  ownText_ = std::move(text);
  Begin(ownText_);
}

void THtmlLexer::BeginBorrowedText(std::string_view text) {
  std::string().swap(ownText_);
  Begin(text);
}

void THtmlLexer::EndText() {
  PageText = {};
  pagePos_ = 0;
  std::string().swap(ownText_);
}

void THtmlLexer::Begin(std::string_view text) {
  // Source indexes are 32-bit; a page that large could not be shown anyway.
  // Such a page leaves the lexer with no page rather than the last one.
  if (text.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    EndText();
    throw EParseError("Page too large");
  }
  PageText = text;
  pagePos_ = 0;
  nextBehindReport_ = kTextBehindStep;
  lineCountedTo_ = 0;
  linesBefore_ = 1;
  IncludeMode = false;
  SavedMode = false;
  IncludeText.clear();
  includePos_ = 0;
  IncludeCommand.clear();
  IncludeParams.clear();
  SourcePos = -1;
  // A page must not depend on how the previous one ended: a CR at the end
  // of the last page would otherwise swallow a LF at the start of this one.
  LastLineEnd = 0;
  KeepWhite = false;
  NoBreak = false;
  InScript = false;
  SpaceDone = false;
  commentOpen_ = false;
  inCommentBody_ = false;
  openCommentAtEnd_ = false;
  Token.Clear();
  Attributes.ClearAndFree();
  NextChar();
}

char THtmlLexer::ReadRaw() {
  if (IncludeMode) {
    if (includePos_ < IncludeText.size()) return IncludeText[includePos_++];
    // Includes start only from the page, so this always returns to it.
    IncludeMode = SavedMode;
  }
  if (pagePos_ < PageText.size()) {
    ++SourcePos;
    return PageText[pagePos_++];
  }
  return EndMarker;
}

char THtmlLexer::PeekRaw() const {
  if (IncludeMode && includePos_ < IncludeText.size()) return IncludeText[includePos_];
  if (pagePos_ < PageText.size()) return PageText[pagePos_];
  return EndMarker;
}

void THtmlLexer::Fold() {
  char c = ReadRaw();
  // The second half of a CR LF or LF CR pair.
  if ((c == '\n' && LastLineEnd == 1) || (c == '\r' && LastLineEnd == 2)) c = ReadRaw();
  if (c == '\n') {
    LastLineEnd = 2;
    c = '\r';
  } else if (c == '\r') {
    LastLineEnd = 1;
  } else {
    LastLineEnd = 0;
    if (c == '\t') c = ' ';
  }
  RawChar = c;
  UpperChar = plat::UpperAscii(c);
  if (c == EndMarker && commentOpen_) throw EParseError(kOpenCommentMessage);
}

bool THtmlLexer::FoldFromPage() {
  if (IncludeMode) return false;
  const size_t size = PageText.size();
  size_t i = pagePos_;
  if (i >= size) return false;
  char c = PageText[i];
  if ((c == '\n' && LastLineEnd == 1) || (c == '\r' && LastLineEnd == 2)) {
    if (++i >= size) return false;
    c = PageText[i];
  }
  uint8_t lineEnd = 0;
  if (c == '\n') {
    lineEnd = 2;
    c = '\r';
  } else if (c == '\r') {
    lineEnd = 1;
  } else if (c == '\t') {
    c = ' ';
  } else if (c == EndMarker || (c == '<' && !InScript && i + 1 < size && PageText[i + 1] == '!')) {
    return false;
  }
  SourcePos += static_cast<int32_t>(i + 1 - pagePos_);
  pagePos_ = i + 1;
  LastLineEnd = lineEnd;
  RawChar = c;
  UpperChar = plat::UpperAscii(c);
  return true;
}

void THtmlLexer::NextCharSlow() {
  if (inCommentBody_) {
    Fold();
    return;
  }
  if (FoldFromPage()) return;
  try {
    SkipComments();
  } catch (const EParseError&) {
    if (!commentOpen_) throw;
    // The page ends inside a comment. The run being read when the comment
    // began is still wanted, so the page ends here and the error waits for
    // the symbol after that run.
    commentOpen_ = false;
    openCommentAtEnd_ = true;
    RawChar = UpperChar = EndMarker;
  }
}

void THtmlLexer::SkipComments() {
  for (;;) {
    commentOpen_ = false;
    Fold();
    if (UpperChar != '<' || InScript || PeekRaw() != '!') return;
    Fold();  // the "!"
    commentOpen_ = true;
    Fold();
    if (RawChar == '-' && PeekRaw() == '-') {
      Fold();  // the second "-"
      Fold();
      if (IncludeHandler && RawChar == '#' && !IncludeMode)
        PerformInclude();
      else
        SkipCommentBody();
    } else {
      // A declaration such as <!DOCTYPE …> vanishes up to its ">".
      while (UpperChar != '>') {
        SkipRawUntil('>');
        Fold();
      }
    }
    // The character after the ">" is read by the next round.
  }
}

// Leaves the current character on the ">" that closes the comment: two
// hyphens, any further hyphens, any blanks, then ">".
void THtmlLexer::SkipCommentBody() {
  for (;;) {
    if (RawChar != '-') {
      SkipRawUntil('-');
      Fold();
      continue;
    }
    Fold();
    if (RawChar != '-') continue;
    do Fold();
    while (RawChar == '-');
    while (RawChar == ' ' || RawChar == '\r') Fold();
    if (RawChar == '>') return;
    // Not the end after all; the current character may start the next "--".
  }
}

void THtmlLexer::SkipRawUntil(char stop) {
  if (IncludeMode) return;
  const char* from = PageText.data() + pagePos_;
  const size_t left = PageText.size() - pagePos_;
  const void* found = std::memchr(from, stop, left);
  size_t count = found ? static_cast<size_t>(static_cast<const char*>(found) - from) : left;
  // The end marker ends the page wherever it stands, comments included.
  if (const void* marker = std::memchr(from, EndMarker, count))
    count = static_cast<size_t>(static_cast<const char*>(marker) - from);
  if (count == 0) return;
  pagePos_ += count;
  SourcePos += static_cast<int32_t>(count);
  // What Fold reads next is no line end, so no pair can span the gap.
  LastLineEnd = 0;
}

void THtmlLexer::SkipPageBlanks() {
  if (IncludeMode || inCommentBody_) return;
  const size_t size = PageText.size();
  size_t i = pagePos_;
  uint8_t lineEnd = LastLineEnd;
  // The second half of a CR LF or LF CR pair belongs to the line end before
  // it; whatever follows it is read as if no line end came before.
  for (; i < size; ++i) {
    const char c = PageText[i];
    if (c == ' ' || c == '\t')
      lineEnd = 0;
    else if (c == '\r')
      lineEnd = lineEnd == 2 ? 0 : 1;
    else if (c == '\n')
      lineEnd = lineEnd == 1 ? 0 : 2;
    else
      break;
  }
  SourcePos += static_cast<int32_t>(i - pagePos_);
  pagePos_ = i;
  LastLineEnd = lineEnd;
}

void THtmlLexer::EndOfPage() {
  if (openCommentAtEnd_) throw EParseError(kOpenCommentMessage);
  Symbol = hsEof;
}

bool THtmlLexer::AtCommentClose() const { return RawChar == '-' && PeekRaw() == '-'; }

void THtmlLexer::PerformInclude() {
  Fold();  // past the "#"
  IncludeCommand.clear();
  while (UpperChar >= 'A' && UpperChar <= 'Z') {
    IncludeCommand += RawChar;
    Fold();
  }
  IncludeParams.clear();
  {
    TScopedValue<bool> inBody(inCommentBody_, true);
    while (ScanAttribute())
      IncludeParams.push_back(attribute_.Name + "=\"" + attribute_.Text + "\"");
  }
  SkipCommentBody();
  IncludeText.clear();
  includePos_ = 0;
  IncludeHandler(Viewer, IncludeCommand, IncludeParams, IncludeText);
  if (!IncludeText.empty()) {
    SavedMode = IncludeMode;
    IncludeMode = true;
  }
}

void THtmlLexer::SkipBlankRun() {
  while (RawChar == ' ' || RawChar == '\r' || RawChar == '\t') {
    SkipPageBlanks();
    NextChar();
  }
}

void THtmlLexer::ReportTextBehind() {
  nextBehindReport_ = pagePos_ + kTextBehindStep;
  if (OnTextBehind) OnTextBehind(pagePos_ - kTextBehindKept);
}

void THtmlLexer::NextSymbol() {
  // Reading one of these means content stands since the last paragraph space.
  static constexpr THtmlSymbolSet kContentSymbols{hsBr,   hsH,     hsHr,       hsImg,   hsText,
                                                  hsTable, hsInput, hsTextarea, hsSelect};
  Token.Clear();
  if (pagePos_ >= nextBehindReport_) ReportTextBehind();
  if (RawChar == EndMarker) {
    EndOfPage();
  } else if (UpperChar == '<') {
    ScanTag();
  } else if (UpperChar == '&') {
    DecodeEntity(Token);
    Symbol = hsText;
  } else if (!ScanText()) {
    Symbol = hsOtherChar;
    Token.AddChar(RawChar, SourcePos);
    NextChar();
  }
  if (kContentSymbols.Contains(Symbol)) SpaceDone = false;
}

int THtmlLexer::LineAt(int32_t sourceIndex) {
  if (sourceIndex < 0) return 1;
  const size_t target = std::min(static_cast<size_t>(sourceIndex), PageText.size());
  if (target < lineCountedTo_) {
    lineCountedTo_ = 0;
    linesBefore_ = 1;
  }
  for (size_t i = lineCountedTo_; i < target; ++i) {
    const char c = PageText[i];
    if (c == '\n' || (c == '\r' && (i + 1 >= PageText.size() || PageText[i + 1] != '\n')))
      ++linesBefore_;
  }
  lineCountedTo_ = target;
  return linesBefore_;
}
