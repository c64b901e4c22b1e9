// The inline half of the document builder: text into the open block, the
// font stack (FONT, BASEFONT, TT and kin, BIG, SMALL, SUB, SUP), styles,
// links and anchors, line breaks, no-break regions, form controls and
// preformatted text.
#include <algorithm>
#include <cctype>

#include "document/ListItems.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "markup/ParseColor.h"
#include "parser/PageParser.h"
#include "platform/core/CodePage.h"

// Level and alignment matter only when a block is created here; a block already open keeps its
// own.
void TPageParser::EnsureBlock(int level) {
  if (!CurrentSection) CurrentSection = NewSection(level, Alignment);
}

void TPageParser::Restyle() {
  if (CurrentSection) CurrentSection->BeginFontRun(Document, TopFont());
}

// Slots run from 1 to kMaxFonts, so fonts_ needs kMaxFonts + 1 entries. The copy is made before
// FontDepth moves, while the old top is still the current font. A caller that ignores a false
// result goes on to change the existing top font.
bool TPageParser::PushFont() {
  if (FontDepth >= kMaxFonts) return false;
  auto copy = std::make_unique<TMyFont>(TopFont());
  ++FontDepth;
  fonts_[static_cast<size_t>(FontDepth)] = std::move(copy);
  return true;
}

// Changes the top font in place, so a caller that wants the old font back has to push first.
void TPageParser::UseFixedFont() {
  TopFont().SetName(Document->FixedFontFace);
  TopFont().SetSizeValue(Document, 10);
  TopFont().FixedPitch = true;
}

void TPageParser::PopFont() {
  // The font at depth 1 is never removed, so surplus end tags still leave a font to write with.
  if (FontDepth <= 1) return;
  fonts_[static_cast<size_t>(FontDepth)].reset();
  --FontDepth;
}

// Changes only StyleFlags and tells whether the symbol was a style at all; applying the change to
// the open block is up to the caller, through Restyle. The flags are not counted: in B, STRONG,
// end of STRONG, bold is off although B is still open.
bool TPageParser::ApplyStyleSymbol(THtmlSymbol symbol) {
  auto set = [&](plat::TFontStyles style, bool on) {
    StyleFlags = on ? (StyleFlags | style) : (StyleFlags & ~style);
    return true;
  };
  switch (symbol) {
    case hsB:
    case hsStrong: return set(plat::fsBold, true);
    case hsBEnd:
    case hsStrongEnd: return set(plat::fsBold, false);
    case hsI:
    case hsEm:
    case hsCite:
    case hsVar: return set(plat::fsItalic, true);
    case hsIEnd:
    case hsEmEnd:
    case hsCiteEnd:
    case hsVarEnd: return set(plat::fsItalic, false);
    case hsU: return set(plat::fsUnderline, true);
    case hsUEnd: return set(plat::fsUnderline, false);
    case hsS:
    case hsStrike: return set(plat::fsStrikeOut, true);
    case hsSEnd:
    case hsStrikeEnd: return set(plat::fsStrikeOut, false);
    default: return false;
  }
}

// The result says whether the font changed and the block needs a Restyle, not whether a font was
// pushed. The table passed in is indexed from 1 to 7.
bool TPageParser::FontTag(const int* sizes, bool isBasefont) {
  bool wantSize = false, wantColor = false, wantFace = false;
  int size = 3;
  plat::TColor color = 0;
  std::string face;
  for (const TAttribute* a : Attributes) {
    if (a->Symbol == haSize) {
      int v = a->NumValue;
      // A signed size is relative to the base: with base 3, "+2" gives 5, and "-5" gives -2, which
      // is clamped to 1.
      if (a->TextValue.size() > 1 && (a->TextValue[0] == '+' || a->TextValue[0] == '-'))
        v += BaseSizeNumber;
      size = std::clamp(v, 1, 7);
      if (isBasefont) BaseSizeNumber = size;
      wantSize = true;
    } else if (a->Symbol == haColor && !isBasefont) {
      if (auto c = ParseColor(a->TextValue)) {
        color = *c;
        wantColor = true;
      }
    } else if (a->Symbol == haFace && !isBasefont && !a->TextValue.empty()) {
      std::string first = a->TextValue.substr(0, 50);
      // Only the first name of a list counts, so "Arial, Courier" gives "Arial".
      first = TrimControlChars(first.substr(0, first.find(',')));
      if (!first.empty()) {
        face = first;
        wantFace = true;
      }
    }
  }
  // BASEFONT changes the font itself only while the document is the current cell and holds no
  // block. Later on, the new BaseSizeNumber set above is its whole effect. The order of the test
  // also keeps a null CurrentCell from being used.
  if (isBasefont && (CurrentCell != Document || CurrentCell->Count() > 0)) return false;
  if (!PushFont()) return false;
  // The copy stays pushed even when no attribute was usable, so that the matching end tag pops
  // this one and not the font around it.
  if (!wantSize && !wantColor && !wantFace) return false;
  if (wantColor) TopFont().SetColor(color | plat::PaletteRelative);
  if (wantSize) TopFont().SetSizeValue(Document, sizes[size]);
  if (wantFace) TopFont().SetName(face);
  return true;
}

// Finds the current size in Sizes and moves one step, stopping at 1 and 7; a size not in the table
// counts as 3. A font is pushed even when the step changes nothing, which gives the end tag
// something to pop.
bool TPageParser::SizeStep(bool bigger) {
  int c = 3;
  for (int n = 1; n <= 7; ++n)
    if (Sizes[n] == TopFont().SizeValue) c = n;
  if (bigger && c < 7) ++c;
  if (!bigger && c > 1) --c;
  if (!PushFont()) return false;
  TopFont().SetSizeValue(Document, Sizes[c]);
  return true;
}

// One tag may carry both HREF and NAME, which are handled in the order written. The callback lets
// a caller hand over text it still holds before the link state changes.
void TPageParser::Anchor(int level, const std::function<void()>& flushBeforeHref) {
  for (const TAttribute* a : Attributes) {
    if (a->Symbol == haHref) {
      if (flushBeforeHref) flushBeforeHref();
      if (InLink) EndLink();
      // The link that was open has ended by now, so an empty HREF closes it without starting
      // another.
      if (a->TextValue.empty()) continue;
      const TAttribute* target = Attributes.Find(haTarget);
      LinkTarget.SetAddressAndTarget(a->TextValue, target ? target->TextValue : std::string());
      if (AddReference(TReferenceKind::Link, a->TextValue))
        openLinkReference_ = static_cast<int>(References->size()) - 1;
      InLink = true;
      PushFont();  // on a full stack the top font becomes the link's
      TopFont().SetStyle(TopFont().Style() | Document->LinkDecoration);
      TopFont().SetColor(Document->LinkColor | plat::PaletteRelative);
      if (CurrentSection) CurrentSection->BeginLinkRun(true, Document, TopFont(), &LinkTarget);
    } else if (a->Symbol == haName && !a->TextValue.empty()) {
      // The name is recorded with a block, so one has to exist even if no text has come yet.
      EnsureBlock(level);
      std::string name = a->TextValue;
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // "#top" is stored as "TOP".
      if (!name.empty() && name[0] == '#') name.erase(0, 1);
      if (AnchorNames) AnchorNames->emplace(name, CurrentSection.get());
      anchoredSection_ = CurrentSection.get();
    }
  }
}

// May be called with no link open: the font is popped only if InLink was set. The pop comes before
// the new run, so that the run starts in the font that was in force before the link.
void TPageParser::EndLink() {
  openLinkReference_ = -1;
  if (InLink) {
    LinkTarget.ResetAddress();
    InLink = false;
    PopFont();
  }
  if (CurrentSection) CurrentSection->BeginLinkRun(false, Document, TopFont(), nullptr);
}

void TPageParser::LineBreak(int level) {
  // The new block takes its alignment from the one being closed, and from Alignment only when none
  // is open.
  uint8_t align = CurrentSection ? CurrentSection->EnsureNotEmpty(TagPos, NoBreak) : Alignment;
  AddOpenSection();
  CurrentSection = NewSection(level, align);
  // CLEAR has to be read before NextSymbol moves on to another tag.
  CurrentSection->ApplyClearAttribute(Attributes);
  NextSymbol();
}

void TPageParser::ReadOptions(const TOptionSink& sink) {
  // No-break mode is off while options are read and comes back on every way out.
  TScopedValue<bool> noBreak(NoBreak, false);
  constexpr size_t kMaxText = 255;
  std::string text, value;
  bool selected = false, inOption = false;
  // Trims the pending text and, when something is left, hands the pending
  // option over; an option without text leaves its value for the next one.
  auto takeOption = [&] {
    text = TrimControlChars(text);
    if (text.empty()) return;
    if (inOption && sink) sink(text, value, selected);
    text.clear();
    value.clear();
    selected = false;
  };
  NextSymbol();
  for (;;) {
    switch (Symbol) {
      case hsText:
        // Text before the first OPTION or after an end of OPTION is dropped. With 250 characters
        // held, at most 5 more are taken.
        if (inOption && text.size() < kMaxText)
          text += Token.Chars().substr(0, kMaxText - text.size());
        break;
      case hsOption:
      case hsOptionEnd:
        takeOption();
        inOption = Symbol == hsOption;
        if (Symbol == hsOption) {
          selected = Attributes.Find(haSelected) != nullptr;
          if (const TAttribute* v = Attributes.Find(haValue)) value = v->TextValue.substr(0, kMaxText);
        }
        break;
      case hsSelectEnd:
      case hsEof:
        // Returns with Symbol still on the end tag or the end of the page; moving past it is the
        // caller's job.
        if (inOption) takeOption();
        return;
      default: break;
    }
    NextSymbol();
  }
}

// A finished line is handed over even when empty, but the last one only if it has text: "a", an
// empty line and "b" give three lines, while a line end just before the end tag adds no further
// one.
void TPageParser::ReadTextArea(const TLineSink& sink) {
  std::string line;
  for (;;) {
    std::string text = NextTextAreaSymbol();
    if (Symbol == hsLineEnd) {
      if (sink) sink(line);
      line.clear();
    } else if (Symbol == hsEof || Symbol == hsTextareaEnd) {
      while (RawChar != '>' && RawChar != EndMarker) NextChar();
      NextChar();
      if (!line.empty() && sink) sink(line);
      return;
    } else {
      line += text;
    }
  }
}

// Reads raw characters itself and calls the lexer only at "&" and "<". Text gathers in pending and
// must be flushed before anything that places an object or changes the font or link. Each line
// becomes its own block.
void TPageParser::BuildPreformatted(int level) {
  AddOpenSection();
  PushFont();  // on a full stack the top font becomes the preformatted one
  // Marks the level of the preformatted font: a FONT end tag inside may not pop down past it, and
  // the loop at the end removes it with everything above.
  int depth = FontDepth;
  UseFixedFont();
  auto newBlock = [&] {
    CurrentSection = std::make_unique<TPreFormated>(Document, level, TopFont(), &LinkTarget);
  };
  newBlock();
  TokenObj pending;
  KeepWhite = true;
  auto flush = [&] {
    if (CurrentSection) CurrentSection->AppendText(pending, NoBreak);
    // Has to run while the link is still open, because EndLink forgets which reference the text
    // belongs to.
    AddLinkText(pending.Chars());
    pending.Clear();
  };
  auto newLine = [&] {
    flush();
    AddOpenSection();
    newBlock();
  };
  bool done = false;
  while (!done) {
    char c = RawChar;
    if (c == '\r') {
      newLine();
      NextChar();
    } else if (c == EndMarker) {
      done = true;
    } else if (c == '&') {
      NextSymbol();
      pending.AddToken(Token);
    } else if (c != '<') {
      pending.AddChar(c, SourcePos);
      // The plain characters after it in one piece, up to where a block's
      // text is handed over anyway.
      if (pending.Length() <= 200)
        TakeRun(pending, static_cast<size_t>(201 - pending.Length()), lexer_detail::kPreRunChar);
      // Long lines are handed over in pieces: with 1 character held, the run above may add 200,
      // and 201 triggers the flush.
      if (pending.Length() > 200) flush();
      NextChar();
    } else {
      NextSymbol();
      // A map given up inside the text has read the symbol after it; that
      // symbol is dispatched here like any other.
      for (bool dispatch = true; dispatch;) {
        dispatch = false;
        THtmlSymbol s = Symbol;
        if (s == hsP || s == hsBr) {
          newLine();
          // A line end right after the tag is swallowed, so BR at the end of a source line gives
          // one new line and not two.
          if (RawChar == '\r') NextChar();
        } else if (ApplyStyleSymbol(s)) {
          // ApplyStyleSymbol has changed StyleFlags already.
          flush();
          Restyle();
        } else if (s == hsPreEnd || s == hsTdEnd || s == hsThEnd) {
          done = true;
        } else if (s == hsImg) {
          flush();
          PlaceImage(level);
        } else if (s == hsA) {
          // The flush is passed on, not called, since a mere NAME needs no break in the text.
          Anchor(level, flush);
        } else if (s == hsAEnd) {
          flush();
          EndLink();
        } else if (s == hsInput || s == hsSelect || s == hsTextarea) {
          flush();
          FormControl(level, s);
        } else if (s == hsForm || s == hsFormEnd) {
          FormTag(s);
        } else if (s == hsFont || s == hsBasefont) {
          flush();
          if (FontTag(PreSizes, s == hsBasefont)) Restyle();
        } else if (s == hsFontEnd) {
          // Without a FONT opened inside this text the end tag is ignored, which protects the
          // fixed font.
          if (FontDepth > depth) {
            PopFont();
            flush();
            Restyle();
          }
        } else if (s == hsMap) {
          Map(false);
          dispatch = Symbol != hsMapEnd && Symbol != hsEof;
        } else if (s == hsScript) {
          ScriptBody(true);
        } else if (s == hsText) {
          // Usually a "<" that starts no tag; after a given-up map a whole
          // run, whose line ends still end lines.
          const std::string& chars = Token.Chars();
          for (int i = 0; i < Token.Length(); ++i) {
            if (chars[static_cast<size_t>(i)] == '\r') newLine();
            else pending.AddChar(chars[static_cast<size_t>(i)], Token.Position(i));
          }
        }
      }
    }
  }
  flush();
  AddOpenSection();
  // Must be cleared before NextSymbol below, or the first symbol after the block would still be
  // read with white space kept.
  KeepWhite = false;
  while (FontDepth >= depth && FontDepth > 1) PopFont();
  NextSymbol();
}

// Returns null when no list is being filled, which callers must test. The pointer is for immediate
// use, as a later call may grow the list.
TPageReference* TPageParser::AddReference(TReferenceKind kind, const std::string& name) {
  if (!References) return nullptr;
  TPageReference& reference = References->emplace_back();
  reference.Kind = kind;
  reference.Name = name;
  reference.Line = TagLine();
  reference.CodePage = plat::CodePageOfCharset(TopFont().Charset());
  return &reference;
}

// Since it looks at the end of the stored text, blanks collapse across calls too: "a " followed by
// " b" gives "a b". Leading blanks are dropped, and text past kMaxText is cut off.
void TPageParser::AddLinkText(std::string_view text) {
  if (openLinkReference_ < 0 || !References) return;
  std::string& into = (*References)[static_cast<size_t>(openLinkReference_)].Text;
  for (char c : text) {
    if (into.size() >= TPageReference::kMaxText) return;
    // The unsigned cast keeps bytes above 127 from counting as blanks where char is signed.
    const bool blank = static_cast<unsigned char>(c) <= ' ' || c == kNoBreakMark;
    if (blank && (into.empty() || into.back() == ' ')) continue;
    into += blank ? ' ' : c;
  }
}
