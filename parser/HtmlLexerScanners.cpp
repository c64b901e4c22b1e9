// The scanners of ordinary reading: tags with their attributes, character
// entities and text runs.

#include <algorithm>
#include <limits>

#include "parser/HtmlLexer.h"
#include "platform/core/CodePage.h"

namespace {

// Longer than every known tag name.
constexpr size_t kMaxKeptTagName = 16;
// For TakeSpan: a name or value runs as far as its characters go.
constexpr size_t kAnyLength = std::numeric_limits<size_t>::max();
constexpr int kMaxNumericDigits = 5;
constexpr int kMaxEntityName = 6;

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) {
  return IsDigit(c) || IsUpperLetter(c) || (c >= 'a' && c <= 'z');
}

// Names are kept in capitals.
void AppendUpper(std::string& out, std::string_view text) {
  const size_t from = out.size();
  out.append(text);
  for (size_t i = from; i < out.size(); ++i) out[i] = plat::UpperAscii(out[i]);
}

// A decimal integer with an optional sign and nothing else; fails on an
// empty text and on values outside 32 bits.
bool ParseDecimal(std::string_view text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    v = v * 10 + (text[i] - '0');
    if (v > int64_t{1} << 31) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t DecimalOrZero(std::string_view text) {
  int32_t value = 0;
  return ParseDecimal(text, value) ? value : 0;
}

// The number of a quoted value: blanks and control characters around it do
// not count, and a single "%" at its end marks a percentage.
int32_t QuotedValueNumber(std::string_view text) {
  while (!text.empty() && static_cast<uint8_t>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<uint8_t>(text.back()) <= 32) text.remove_suffix(1);
  size_t percent = text.find('%');
  if (percent != std::string_view::npos && percent + 1 == text.size()) text.remove_suffix(1);
  return DecimalOrZero(text);
}

}  // namespace

void THtmlLexer::ScanTag() {
  TagPos = SourcePos;
  NextChar();
  bool endTag = false;
  if (UpperChar == '/') {
    endTag = true;
    NextChar();
  } else if (!IsUpperLetter(UpperChar)) {
    // "a < b": the "<" is just text.
    Symbol = hsText;
    Token.AddChar('<', TagPos);
    return;
  }

  Symbol = hsUnknownTag;
  // Only the first letters are kept: a longer name is no known tag.
  std::array<char, kMaxKeptTagName> name;
  size_t length = 0;
  auto keep = [&](char upper) {
    if (length < name.size()) name[length] = upper;
    ++length;
  };
  while (IsUpperLetter(UpperChar)) {
    keep(UpperChar);
    for (char c : TakeSpan(kAnyLength, lexer_detail::kTagNameChar)) keep(plat::UpperAscii(c));
    NextChar();
  }
  if (length > 0 && length <= name.size())
    if (const THtmlTagEntry* tag = FindTag({name.data(), length}))
      Symbol = endTag ? tag->EndSymbol : tag->StartSymbol;

  SkipBlanks();
  HeadingLevel = 0;
  if ((Symbol == hsH || Symbol == hsHEnd) && UpperChar >= '1' && UpperChar <= '6') {
    HeadingLevel = UpperChar - '0';
    NextChar();
  }

  const bool keepAttributes = AttributeKeepingTags.Contains(Symbol);
  if (keepAttributes) Attributes.ClearAndFree();
  while (ScanAttribute())
    if (keepAttributes) Attributes.Add(attribute_.Symbol, attribute_.Text, attribute_.Num);

  // Whatever junk is left in the tag is skipped.
  while (UpperChar != '>' && RawChar != EndMarker) NextChar();

  // A page that ends in <BR> or </P> still gets its last line: the builder
  // reads the ">" as a one-space text run.
  if (RawChar == '>' && AtEndOfPage() && (Symbol == hsPEnd || Symbol == hsBr)) {
    RawChar = ' ';
    UpperChar = ' ';
    return;
  }
  NextChar();
}

bool THtmlLexer::ScanAttribute() {
  attribute_.Symbol = haUnknown;
  attribute_.Name.clear();
  attribute_.Text.clear();
  attribute_.Num = 0;
  SkipBlanks();
  if (!IsUpperLetter(UpperChar)) return false;
  while (IsUpperLetter(UpperChar) || UpperChar == '-') {
    attribute_.Name += UpperChar;
    AppendUpper(attribute_.Name, TakeSpan(kAnyLength, lexer_detail::kAttributeNameChar));
    NextChar();
  }
  attribute_.Symbol = FindAttribute(attribute_.Name);
  SkipBlanks();
  // A bare BORDER means a border of one pixel.
  attribute_.Num = attribute_.Symbol == haBorder ? 1 : 0;
  if (UpperChar != '=') return true;
  NextChar();
  SkipBlanks();
  if (RawChar == '"' || RawChar == '\'')
    ReadQuotedValue();
  else if (UpperChar == '+' || UpperChar == '-' || IsDigit(UpperChar))
    ReadNumberValue();
  else
    ReadBareValue();
  return true;
}

// Entities are decoded here and nowhere else in a tag. A line end inside the
// quotes is dropped, joining the two lines; a missing closing quote runs the
// value to the end of the page.
void THtmlLexer::ReadQuotedValue() {
  const char quote = RawChar;
  const auto& plain = quote == '"' ? lexer_detail::kDoubleQuotedChar : lexer_detail::kSingleQuotedChar;
  NextChar();
  while (RawChar != quote && RawChar != EndMarker) {
    if (RawChar == '\r') {
      NextChar();
    } else if (RawChar == '&') {
      // Decoded apart from Token: an include comment inside a text run
      // reads its parameters while Token holds the run.
      valueEntity_.Clear();
      DecodeEntity(valueEntity_);
      attribute_.Text += valueEntity_.Chars();
    } else {
      attribute_.Text += RawChar;
      attribute_.Text += TakeSpan(kAnyLength, plain);
      NextChar();
    }
  }
  if (RawChar == quote) NextChar();
  attribute_.Num = QuotedValueNumber(attribute_.Text);
}

// WIDTH=50%, SIZE=+1: upper case throughout, so WIDTH=50px reads as "50PX",
// which is no number.
void THtmlLexer::ReadNumberValue() {
  if (UpperChar == '+' || UpperChar == '-') {
    attribute_.Text += UpperChar;
    NextChar();
  }
  while (RawChar != '\t' && RawChar != '\r' && RawChar != EndMarker && RawChar != ' ' &&
         RawChar != '%' && RawChar != '>') {
    // An include comment closed right after its value (n=5-->) must not run on.
    if (inCommentBody_ && AtCommentClose()) break;
    attribute_.Text += UpperChar;
    AppendUpper(attribute_.Text, TakeSpan(kAnyLength, lexer_detail::kNumberValueChar));
    NextChar();
  }
  SkipBlanks();
  attribute_.Num = DecimalOrZero(attribute_.Text);
  if (RawChar == '%') {
    attribute_.Text += '%';
    NextChar();
  }
}

void THtmlLexer::ReadBareValue() {
  while (RawChar != '\t' && RawChar != '\r' && RawChar != EndMarker && RawChar != ' ' &&
         RawChar != '>') {
    if (inCommentBody_ && AtCommentClose()) break;
    attribute_.Text += RawChar;
    attribute_.Text += TakeSpan(kAnyLength, lexer_detail::kBareValueChar);
    NextChar();
  }
}

// Decodes the reference at the current "&" into out. Whatever cannot be
// decoded comes out as the characters read, each with its own index, so the
// page shows what was written.
void THtmlLexer::DecodeEntity(TokenObj& out) {
  entityText_.Clear();
  const int32_t p = SourcePos;
  auto consume = [this] {
    entityText_.AddChar(RawChar, SourcePos);
    NextChar();
  };
  auto emitLiteral = [&] { out.AddToken(entityText_); };

  consume();  // the "&"
  if (RawChar == '#') {
    consume();
    int digits = 0;
    int32_t v = 0;
    while (IsDigit(RawChar)) {
      v = v * 10 + (RawChar - '0');
      consume();
      if (++digits > kMaxNumericDigits) return emitLiteral();
    }
    if (RawChar == ';') consume();
    if (digits == 0) return emitLiteral();
    if (v > 255) {
      // A UTF-16 code unit in the system's code page. Code points beyond
      // 16 bits and characters the code page lacks show as "?".
      int byte = v <= 0xFFFF ? plat::UnicodeToByte(plat::kAnsiCodePage, static_cast<char32_t>(v))
                             : -1;
      out.AddChar(byte < 0 ? '?' : static_cast<char>(byte), p);
    } else if (v == 9) {
      out.AddChar(' ', p);
    } else if (v == 10 || v >= 32) {
      out.AddChar(static_cast<char>(v), p);
    } else {
      emitLiteral();
    }
    return;
  }

  std::string name;
  while (IsAsciiAlnum(RawChar)) {
    name += RawChar;
    consume();
    if (static_cast<int>(name.size()) > kMaxEntityName) return emitLiteral();
  }
  if (RawChar == ';') consume();
  const THtmlEntityEntry* entity = FindEntity(name);
  if (!entity) return emitLiteral();
  // The three full stops of "hellip" point at the "&", "h" and "e", so a
  // selection can tell them apart. An entity read from included text has
  // no page characters of its own: never point past what was read.
  const int32_t last = entityText_.Position(entityText_.Length() - 1);
  for (size_t i = 0; i < entity->Text.size(); ++i)
    out.AddChar(entity->Text[i], std::min(p + static_cast<int32_t>(i), last));
}

// Takes the plain characters that follow the current one on the page in
// one piece. They are exactly what NextChar would deliver one by one (no
// line end, tab, "<" or control character among them), so only the
// bookkeeping of the last one matters.
void THtmlLexer::TakePlainRun() {
  const auto room = static_cast<size_t>(MaxTextRun - Token.Length());
  if (KeepWhite) {
    TakeRun(Token, room, lexer_detail::kPreTextChar);
  } else if (NoBreak) {
    // Every space becomes the no-break mark, so words go one at a time.
    TakeRun(Token, room, lexer_detail::kRunChar);
  } else {
    const std::string_view run = TakeWordSpan(room);
    if (!run.empty())
      Token.AddRun(run.data(), static_cast<int>(run.size()),
                   SourcePos - static_cast<int32_t>(run.size()) + 1);
  }
}

void THtmlLexer::TakeRun(TokenObj& out, size_t room, const std::array<bool, 256>& take) {
  const std::string_view run = TakeSpan(room, take);
  if (!run.empty())
    out.AddRun(run.data(), static_cast<int>(run.size()),
               SourcePos - static_cast<int32_t>(run.size()) + 1);
}

std::string_view THtmlLexer::TakeWordSpan(size_t room) {
  if (IncludeMode || inCommentBody_) return {};
  const size_t start = pagePos_;
  const size_t size = PageText.size();
  const size_t end = start + std::min(room, size - start);
  const char* page = PageText.data();
  size_t i = start;
  // A space is taken only before another run character: a longer blank run,
  // or one before something NextChar must look at (a comment may follow),
  // is left to ScanText, which folds it.
  auto isRunChar = [page](size_t at) { return lexer_detail::kRunChar[static_cast<uint8_t>(page[at])]; };
  for (;;) {
    i = lexer_detail::SpanEnd(page, i, end, lexer_detail::kRunChar);
    if (i < end && page[i] == ' ' && i + 1 < size && isRunChar(i + 1))
      ++i;
    else
      break;
  }
  return ConsumeTo(i);
}

bool THtmlLexer::ScanText() {
  while (Token.Length() < MaxTextRun) {
    const uint8_t c = static_cast<uint8_t>(RawChar);
    if ((c < 32 && c != '\r') || c == '&' || c == '<') break;
    if (KeepWhite || (c != ' ' && c != '\r')) {
      Token.AddChar(RawChar, SourcePos);
      TakePlainRun();
      NextChar();
    } else {
      // A run of blanks and line ends is one space.
      Token.AddChar(NoBreak ? kNoBreakMark : ' ', SourcePos);
      SkipBlanks();
    }
  }
  if (Token.Empty()) return false;
  Symbol = hsText;
  return true;
}
