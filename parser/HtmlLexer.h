#pragma once
// THtmlLexer: the lower half of the page parser. It reads the page text one
// character at a time and hands the document builder (TPageParser, which
// derives from it) one symbol at a time: tags with their attributes, text
// runs, decoded character entities and stray control characters. Where
// plain characters follow one another on the page (words, blanks, names,
// values, comment bodies) it takes them in one piece, with the same result
// and the same source indexes as reading them one by one.
//
// On the way it folds every line end (CR LF, LF CR, CR, LF) into one
// carriage return and tabs into spaces, removes comments and declarations
// wherever they stand (a comment inside a word joins the word), and lets the
// include event splice text into the page at an include comment
// ("<!--#command name=value -->"). Every character it delivers carries the
// index of the page character it came from; included text carries the index
// of the page character read just before it.
//
// Besides ordinary reading it has two modes for content that is not
// mark-up: TEXTAREA content, and the bodies of SCRIPT and STYLE.
//
// Every symbol consumes at least one character, text runs stop at 100
// characters and names are looked up in fixed tables, so reading a page is
// linear in its length and ends in hsEof (or EParseError for a comment left
// open at the end).

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "markup/Attributes.h"
#include "markup/HtmlSymbols.h"
#include "markup/TextMarks.h"
#include "markup/TokenObj.h"
#include "parser/HtmlVocabulary.h"
#include "parser/ParseError.h"
#include "platform/core/Ascii.h"
#include "platform/core/ScopeGuard.h"

class TPageView;

// Fired at an include comment. The handler owns params (NAME="value" lines,
// names in upper case) and may set includeText, which is then read before
// the rest of the page.
using TIncludeEvent = std::function<void(TPageView* sender, const std::string& command,
                                         std::vector<std::string> params,
                                         std::string& includeText)>;

class THtmlLexer {
 public:
  // What the reading functions give once the text is used up, and keep
  // giving. A byte 26 inside the page ends it too, as it did under DOS.
  static constexpr char EndMarker = 26;
  static constexpr int MaxTextRun = 100;

  THtmlLexer() = default;
  THtmlLexer(const THtmlLexer&) = delete;
  THtmlLexer& operator=(const THtmlLexer&) = delete;
  virtual ~THtmlLexer() = default;

  // Starts reading a page: stores it, resets the reading state (white-space
  // modes, include state, attributes) and reads the first character. Raises
  // EParseError for a page of 2 GB or more, whose source indexes would not
  // fit. A comment that never closes raises EParseError from the symbol
  // that would have been hsEof, after the text read before the comment.
  void BeginText(std::string text);
  // The same for a page the caller keeps: the lexer reads it in place (a
  // page can be megabytes; the viewer keeps its text anyway). The text must
  // stay alive and unchanged until EndText or the next BeginText.
  void BeginBorrowedText(std::string_view text);
  // Lets go of the page text (and of the copy BeginText made).
  void EndText();

  // Advances to the next character, removing comments and declarations and
  // performing includes; sets RawChar and UpperChar.
  void NextChar();
  // Advances while RawChar is a space or a line end.
  void SkipBlanks() {
    if (RawChar == ' ' || RawChar == '\r' || RawChar == '\t') SkipBlankRun();
  }
  // Reads the next symbol into Symbol, Token, Attributes, TagPos and
  // HeadingLevel.
  void NextSymbol();
  // Reads the next symbol of TEXTAREA content: hsText, hsLineEnd,
  // hsTextareaEnd, hsUnknownTag (a "<…" that is content after all) or hsEof.
  // Returns the symbol's text (Token holds it too, with source indexes).
  std::string NextTextAreaSymbol();
  // Reads the next symbol of a SCRIPT or STYLE body: hsText, hsLineEnd,
  // hsScriptEnd, hsStyleEnd, hsUnknownTag (Token holds the "<…" read) or
  // hsEof.
  void NextScriptSymbol();

  // Told now and then, as reading moves through the page, how much of its
  // start lies behind (every kTextBehindStep characters, keeping the last
  // kTextBehindKept): the lexer does not read that part again, except to
  // count lines for LineAt. May be empty. Not told more often: giving pages
  // back costs some tens of microseconds a time.
  std::function<void(size_t behind)> OnTextBehind;
  static constexpr size_t kTextBehindStep = 256 * 1024;
  static constexpr size_t kTextBehindKept = 64 * 1024;

  // The line (counted from 1) of the page character at a source index, as
  // editors count lines: CR LF, a lone LF and a lone CR each end one. The
  // count goes on from the last answer, so asking in page order costs one
  // pass over the page in all, and reading costs nothing when nobody asks.
  int LineAt(int32_t sourceIndex);
  // The line of the "<" of the last tag.
  int TagLine() { return LineAt(TagPos); }

  static uint8_t CharsetFromContent(std::string_view content, uint8_t defaultCharset) {
    return ::CharsetFromContent(content, defaultCharset);
  }

 protected:
  // Reading modes and nesting depths must not stay changed when an
  // EParseError passes through.
  template <typename T>
  using TScopedValue = plat::TScopedValue<T>;

  THtmlSymbol Symbol = hsEof;  // the current symbol
  bool KeepWhite = false;      // preformatted: spaces and line ends stay in text runs
  bool InScript = false;       // comment recognition off (script and style bodies)
  int32_t TagPos = 0;          // source index of the "<" of the last tag
  char RawChar = EndMarker;    // current character after line-end and tab folding
  char UpperChar = EndMarker;  // RawChar with a to z in capitals
  int32_t SourcePos = -1;      // index of the last character taken from the page
  uint8_t LastLineEnd = 0;     // last character read: 0 other, 1 CR, 2 LF
  int HeadingLevel = 0;        // digit after "H" or "/H"; 0 when none
  TokenObj Token;              // text of the current symbol with source indexes
  TAttributeList Attributes;   // attributes of the last attribute-keeping tag
  bool NoBreak = false;        // inside NOBR: folded white space becomes kNoBreakMark
  std::string_view PageText;   // the page being read: ownText_ or the caller's
  bool IncludeMode = false;    // characters come from IncludeText
  bool SavedMode = false;      // mode to return to when IncludeText is used up
  std::string IncludeText;
  std::string IncludeCommand;  // command word of the last include comment
  std::vector<std::string> IncludeParams;
  // The builder's paragraph-space flag: a paragraph space was just emitted
  // and no content has followed. NextSymbol clears it at every content
  // symbol, so the builder never has to look at symbols it passes by.
  bool SpaceDone = false;
  TIncludeEvent IncludeHandler;  // may be empty: include comments are then plain comments
  TPageView* Viewer = nullptr;   // sender of the include event; may be null

  // Adds to `out`, in one piece, at most `room` of the page characters that
  // follow the current one, as long as `take` marks them: the characters
  // NextChar would deliver one by one, with the same bookkeeping, RawChar
  // left at the last one taken. `take` must mark only characters NextChar
  // passes unchanged. Takes nothing from included text or a comment body.
  void TakeRun(TokenObj& out, size_t room, const std::array<bool, 256>& take);
  // The same run as TakeRun, consumed and handed back as page text: empty
  // in included text and in a comment body, where NextChar does more.
  std::string_view TakeSpan(size_t room, const std::array<bool, 256>& take);
  // Steps over the plain page characters up to `end` (no line end, tab or
  // comment among them), keeping the bookkeeping NextChar keeps, and hands
  // them back.
  std::string_view ConsumeTo(size_t end);

 private:
  struct TScannedAttribute {
    THtmlSymbol Symbol = haUnknown;
    std::string Name;
    std::string Text;
    int32_t Num = 0;
  };

  char ReadRaw();
  char PeekRaw() const;
  void Fold();
  // Steps over the page characters before the next stop (or end marker)
  // for Fold, which then reads the stop: comment and declaration bodies
  // are thrown away, so nothing before the stop needs folding.
  void SkipRawUntil(char stop);
  // Steps over the page's spaces, tabs and line ends after the current
  // character, leaving the line-end state NextChar needs for what follows.
  void SkipPageBlanks();
  void SkipBlankRun();
  void NextCharSlow();
  // Fold and SkipComments for one page character that starts no comment
  // or declaration (line ends, tabs, a "<" of a tag): false, having read
  // nothing, when the character needs them after all.
  bool FoldFromPage();
  void SkipComments();
  void SkipCommentBody();
  // hsEof, or the error of a comment the page left open.
  void EndOfPage();
  void PerformInclude();
  bool AtCommentClose() const;
  bool AtEndOfPage() const { return !IncludeMode && pagePos_ == PageText.size(); }

  void ScanTag();
  bool ScanAttribute();
  void ReadQuotedValue();
  void ReadNumberValue();
  void ReadBareValue();
  void DecodeEntity(TokenObj& out);
  bool ScanText();
  void TakePlainRun();
  // The run of words and single spaces between them that follows the
  // current character outside preformatted text, at most `room` long.
  std::string_view TakeWordSpan(size_t room);

  void Begin(std::string_view text);
  void ReportTextBehind();

  std::string ownText_;      // the copy BeginText keeps
  size_t lineCountedTo_ = 0;  // page characters before this one are counted
  int linesBefore_ = 1;       // the line of the character at lineCountedTo_
  size_t pagePos_ = 0;       // next page character to read
  size_t nextBehindReport_ = kTextBehindStep;  // OnTextBehind is told when pagePos_ passes it
  size_t includePos_ = 0;    // next IncludeText character to read
  bool commentOpen_ = false;
  // The page ended inside a comment: the next symbol at the end raises.
  bool openCommentAtEnd_ = false;
  // Reading the parameters of an include comment: the comment is still
  // open, so nothing in them may start another comment or include.
  bool inCommentBody_ = false;
  TScannedAttribute attribute_;
  TokenObj entityText_;      // every character an entity reference consumed
  TokenObj valueEntity_;     // an entity decoded inside a quoted attribute value
};

namespace lexer_detail {
// Characters NextChar can take without looking further: everything but the
// line ends, the tab, "<" (a comment may start) and the end marker.
constexpr std::array<bool, 256> kPlainChar = [] {
  std::array<bool, 256> plain{};
  for (int c = 0; c < 256; ++c)
    plain[c] = c != '\r' && c != '\n' && c != '\t' && c != '<' && c != THtmlLexer::EndMarker;
  return plain;
}();
// Characters a text run takes as they are, with no folding or look-ahead:
// everything above the space except "&" and "<" (blanks are handled
// apart, since outside PRE a run of them becomes one space).
constexpr std::array<bool, 256> kRunChar = [] {
  std::array<bool, 256> run{};
  for (int c = 33; c < 256; ++c) run[c] = c != '&' && c != '<';
  return run;
}();
// Characters preformatted text takes as they are: every one NextChar
// delivers unchanged except "&", which starts an entity.
constexpr std::array<bool, 256> kPreRunChar = [] {
  std::array<bool, 256> run = kPlainChar;
  run['&'] = false;
  return run;
}();
// Characters of the names in a tag: letters, and the hyphen of
// attribute names such as HTTP-EQUIV.
constexpr std::array<bool, 256> kTagNameChar = [] {
  std::array<bool, 256> name{};
  for (int c = 'A'; c <= 'Z'; ++c) name[c] = name[c - 'A' + 'a'] = true;
  return name;
}();
constexpr std::array<bool, 256> kAttributeNameChar = [] {
  std::array<bool, 256> name = kTagNameChar;
  name['-'] = true;
  return name;
}();
// Characters a quoted attribute value takes as they are: plain ones except
// "&" and its own quote.
constexpr std::array<bool, 256> QuotedValueChars(char quote) {
  std::array<bool, 256> value = kPlainChar;
  value['&'] = false;
  value[static_cast<uint8_t>(quote)] = false;
  return value;
}
constexpr std::array<bool, 256> kDoubleQuotedChar = QuotedValueChars('"');
constexpr std::array<bool, 256> kSingleQuotedChar = QuotedValueChars('\'');
// Characters of a bare value, and of a number value, which also ends at "%".
constexpr std::array<bool, 256> kBareValueChar = [] {
  std::array<bool, 256> value = kPlainChar;
  value[' '] = value['>'] = false;
  return value;
}();
constexpr std::array<bool, 256> kNumberValueChar = [] {
  std::array<bool, 256> value = kBareValueChar;
  value['%'] = false;
  return value;
}();
// Preformatted text runs keep their spaces.
constexpr std::array<bool, 256> kPreTextChar = [] {
  std::array<bool, 256> run = kRunChar;
  run[' '] = true;
  return run;
}();
// Where the bytes of page[from, end) that `take` accepts end: `end` when it
// accepts all. Eight at a time while all eight are taken, with no branch
// between them; text runs are long.
inline size_t SpanEnd(const char* page, size_t from, size_t end, const std::array<bool, 256>& take) {
  size_t i = from;
  for (; end - i >= 8; i += 8) {
    const auto* p = reinterpret_cast<const uint8_t*>(page + i);
    unsigned all = 1;
    for (int k = 0; k < 8; ++k) all &= take[p[k]];
    if (!all) break;
  }
  while (i < end && take[static_cast<uint8_t>(page[i])]) ++i;
  return i;
}
}  // namespace lexer_detail

inline void THtmlLexer::NextChar() {
  // Nearly every character of a page is plain text read from the page; they
  // need none of the line-end, comment and include work.
  if (!IncludeMode && !inCommentBody_ && pagePos_ < PageText.size()) {
    const char c = PageText[pagePos_];
    if (lexer_detail::kPlainChar[static_cast<uint8_t>(c)]) {
      ++pagePos_;
      ++SourcePos;
      LastLineEnd = 0;
      RawChar = c;
      UpperChar = plat::UpperAscii(c);
      return;
    }
  }
  NextCharSlow();
}

inline std::string_view THtmlLexer::TakeSpan(size_t room, const std::array<bool, 256>& take) {
  if (IncludeMode || inCommentBody_) return {};
  const size_t start = pagePos_;
  const size_t end = start + std::min(room, PageText.size() - start);
  return ConsumeTo(lexer_detail::SpanEnd(PageText.data(), start, end, take));
}

inline std::string_view THtmlLexer::ConsumeTo(size_t end) {
  const size_t start = pagePos_;
  if (end == start) return {};
  pagePos_ = end;
  SourcePos += static_cast<int32_t>(end - start);
  LastLineEnd = 0;
  RawChar = PageText[end - 1];
  UpperChar = plat::UpperAscii(RawChar);
  return PageText.substr(start, end - start);
}
