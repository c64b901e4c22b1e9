// The block half of the document builder: the parse entry, the block loop,
// lists, divisions, paragraphs, headings, rules and the head elements.
#include <algorithm>
#include <limits>

#include "document/DocumentHost.h"
#include "document/EmptyText.h"
#include "document/IndentManager.h"
#include "document/ListItems.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "document/SimpleBlocks.h"
#include "images/MapItem.h"
#include "markup/ParseColor.h"
#include "parser/BuilderSymbols.h"
#include "parser/PageParser.h"
#include "platform/core/CodePage.h"
#include "platform/core/Ascii.h"

namespace {

// 1 left, 2 centre, 3 right for an ALIGN keyword; 0 for anything else.
uint8_t AlignmentKeyword(const TAttribute& align) {
  if (align.ValueIs("left")) return kAlignLeft;
  if (align.ValueIs("center")) return kAlignCenter;
  if (align.ValueIs("right")) return kAlignRight;
  return 0;
}

}  // namespace

TPageParser::TPageParser() = default;
TPageParser::~TPageParser() = default;

std::unique_ptr<TSection> TPageParser::NewSection(int level, uint8_t align) {
  return std::make_unique<TSection>(Document, level, TopFont(), &LinkTarget, align);
}

// Having no open block is a normal state, so callers close without checking first.
void TPageParser::AddOpenSection() {
  if (!CurrentSection) return;
  // A block closed with nothing in it is kept in less room, unless an
  // anchor holds its address, and a copy of the empty block just before it
  // only counts there.
  const bool anchored = CurrentSection.get() == anchoredSection_;
  if (anchored) anchoredSection_ = nullptr;
  CurrentCell->AddBlock(anchored ? std::move(CurrentSection)
                                 : TEmptyText::Compacted(std::move(CurrentSection),
                                                         CurrentCell->Last()));
}

// Sets the builder's state anew, opens a first block, reads one symbol ahead and lets BuildBlocks
// work through the page. The methods below that handle a tag rely on this look-ahead: they start
// with their tag still in Symbol and Attributes, and must use the attributes before NextSymbol
// goes on.
void TPageParser::ParseHtml(std::string_view text, TSectionList& document, TPageView* sender,
                            TMetaHandler metaHandler, TSoundHandler soundHandler,
                            TIncludeEvent includeHandler, TAnchorList* anchorNames) {
  MetaHandler = std::move(metaHandler);
  SoundHandler = std::move(soundHandler);
  IncludeHandler = std::move(includeHandler);
  Document = &document;
  CurrentCell = &document;
  Viewer = sender;
  AnchorNames = anchorNames;
  anchoredSection_ = nullptr;
  for (auto& f : fonts_) f.reset();
  fonts_[1] = std::make_unique<TMyFont>();
  fonts_[1]->SetName(document.FontFace);
  fonts_[1]->SetColor(document.TextColor | plat::PaletteRelative);
  fonts_[1]->SetSizeValue(&document, 12);
  fonts_[1]->SetCharset(document.FontCharset);
  FontDepth = 1;
  LinkTarget.ResetAddress();
  InLink = false;
  openLinkReference_ = -1;
  BaseSizeNumber = 3;
  TitleText.clear();
  BaseAddress.clear();
  BaseTarget.clear();
  SideMargin.reset();
  TopMargin.reset();
  Alignment = kAlignLeft;
  CurrentForm = nullptr;
  StyleFlags = 0;
  SubSup = 0;
  nesting_ = 0;
  // However the build ends, the builder lets go of the open block and its
  // fonts, and of the text: it is the caller's, and nothing may read it once
  // the call returns.
  plat::TScopeExit letGo([this] {
    CurrentSection.reset();
    for (auto& f : fonts_) f.reset();
    FontDepth = 0;
    LinkTarget.ResetAddress();
    EndText();
  });
  // A page may have text before its BODY tag, or no such tag; Body replaces this block if none has
  // been added yet.
  CurrentSection = NewSection(0, kAlignLeft);
  {
    // Gives ListIndent its own value: the guard is there to put it back, also when a parse error
    // cuts a list short.
    TScopedValue<int> indent(ListIndent, ListIndent);
    try {
      // Also resets the reading state: include, white-space and script modes.
      BeginBorrowedText(text);
      NextSymbol();
      BuildBlocks(0, {});
    } catch (const EParseError&) {
      // The page is shown as far as it was built.
    }
  }
  Attributes.ClearAndFree();
  // Outside the try, so that text gathered before a parse error is kept. It must also run before
  // the guard above lets go of the open block.
  AddOpenSection();
  document.Trim();
}

void TPageParser::HorizontalRule() {
  AddOpenSection();
  CurrentCell->AddBlock(std::make_unique<THorzLine>(Document, Attributes));
  NextSymbol();
}

// Reads blocks until a terminator or the end of the page. Each branch has to move past its symbol,
// itself or through the method it calls; one that did not would loop forever.
void TPageParser::BuildBlocks(int level, const THtmlSymbolSet& terminators) {
  for (;;) {
    THtmlSymbol s = Symbol;
    if (s == hsTitle) {
      TitleText.clear();
      NextSymbol();
      while (Symbol == hsText) {
        TitleText += Token.Chars();
        NextSymbol();
      }
    } else if (s == hsBody) {
      Body(level);
      NextSymbol();
    } else if (builder::Common.Contains(s) || s == hsTable) {
      HandleCommon(level);
    } else if (s == hsHr) {
      HorizontalRule();
    } else if (s == hsBase) {
      for (const TAttribute* a : Attributes) {
        if (a->Symbol == haHref) BaseAddress = a->TextValue;
        else if (a->Symbol == haTarget) BaseTarget = a->TextValue;
      }
      NextSymbol();
    } else if (builder::ListStarts.Contains(s)) {
      // At the list's end BuildList returns with the end tag still in Symbol, and the NextSymbol
      // after it skips that tag. Past the nesting limit it returns at once, and the same
      // NextSymbol skips the start tag.
      BuildList(1, s, terminators);
      NextSymbol();
    } else if (s == hsLi) {
      StrayItem(level);
    } else if (s == hsBlockquote) {
      AddOpenSection();
      BuildList(1, hsBlockquote, terminators);
      NextSymbol();
    } else if (s == hsCenter || s == hsDiv) {
      Division(level, terminators);
    } else if (s == hsBgsound) {
      Sound();
      NextSymbol();
    } else if (s == hsMeta) {
      Meta();
      NextSymbol();
    } else if (s == hsStyle) {
      ScriptBody(false);
    } else if (terminators.Contains(s)) {
      // Tested after the tags handled above, so those do not end the loop even when the caller
      // names them. The terminator stays in Symbol for the caller.
      return;
    } else {
      NextSymbol();
    }
    if (Symbol == hsEof) {
      NextSymbol();
      return;
    }
  }
}

// Counts only while the current cell has no blocks; a later BODY tag is ignored. The open block is
// thrown away, not added, and its replacement is made after the attributes so that it can start
// with the new font colour.
void TPageParser::Body(int level) {
  if (CurrentCell->Count() > 0) return;
  if (CurrentSection && AnchorNames) {
    // Anchors that named the discarded block would point at nothing.
    for (auto it = AnchorNames->begin(); it != AnchorNames->end();)
      it = it->second == CurrentSection.get() ? AnchorNames->erase(it) : std::next(it);
  }
  CurrentSection.reset();
  for (const TAttribute* a : Attributes) {
    // Tried on every attribute before its kind is known. The colour cases test the result, because
    // for a text that is no colour c holds just the palette flag.
    auto color = ParseColor(a->TextValue);
    plat::TColor c = color.value_or(0) | plat::PaletteRelative;
    switch (a->Symbol) {
      case hsText:
        if (color) {
          TopFont().SetColor(c);
          Document->TextColor = c;
        }
        break;
      case haLink:
        if (color) Document->LinkColor = c;
        break;
      case haBgcolor:
        if (color) Document->SetBackColor(c);
        break;
      case haBackground:
        Document->SetBackImageName(a->TextValue);
        AddReference(TReferenceKind::Background, a->TextValue);
        break;
      case haMarginwidth:
        // 500 becomes 200 and -5 becomes 0. Without a viewer both margins stay unset.
        if (Viewer) SideMargin = std::clamp(a->NumValue, 0, 200);
        break;
      case haMarginheight:
        if (Viewer) TopMargin = std::clamp(a->NumValue, 0, 200);
        break;
      case haVlink:
        if (color) Document->VisitedColor = c;
        break;
      case haOlink:
        if (color) {
          Document->HoverColor = c;
          Document->HoverLinksOn = true;
        }
        break;
      default: break;
    }
  }
  CurrentSection =
      std::make_unique<TSection>(Document, level, *fonts_[1], nullptr, Alignment);
}

// An LI outside a list becomes an item only at level 0; deeper, the tag is dropped and its text
// joins the content around it. The first symbol not in ItemContent ends the item and is left for
// the caller's loop.
void TPageParser::StrayItem(int level) {
  if (level != 0) {
    NextSymbol();
    return;
  }
  AddOpenSection();
  TScopedValue<int> indent(ListIndent, IndentManager::StrayItemIndent);
  CurrentSection = std::make_unique<TUListItem>(Document, 1, TopFont(), &LinkTarget);
  SkipBlanks();
  NextSymbol();
  while (builder::ItemContent.Contains(Symbol)) HandleCommon(1);
  AddOpenSection();
}

void TPageParser::Division(int level, const THtmlSymbolSet& terminators) {
  // Division and BuildBlocks call each other, so nesting_, shared with BuildList, limits how deep
  // the calls go. Past the limit the tag is dropped and its content is read as part of what
  // surrounds it.
  if (nesting_ >= kMaxNesting) {
    NextSymbol();
    return;
  }
  TScopedValue<int> depth(nesting_, nesting_ + 1);
  AddOpenSection();
  uint8_t saved = Alignment;
  if (Symbol == hsCenter) {
    Alignment = kAlignCenter;
  } else if (const TAttribute* align = Attributes.Find(haAlign)) {
    if (uint8_t a = AlignmentKeyword(*align)) Alignment = a;
  }
  CurrentSection = NewSection(level, Alignment);
  NextSymbol();
  BuildBlocks(level, terminators | builder::DivisionEnds);
  AddOpenSection();
  // Restored after the division's last block is closed and before the next one is made, which
  // takes it over: after a centred division inside a right-aligned one, text is right-aligned
  // again.
  Alignment = saved;
  CurrentSection = NewSection(level, Alignment);
  // Either end tag closes either start tag. Another terminator, such as a list's end, is left for
  // the outer loop that asked for it.
  if (Symbol == hsCenterEnd || Symbol == hsDivEnd) NextSymbol();
}

// Reads a list or a blockquote whose start tag is in Symbol, and calls itself one level deeper for
// a nested one. An end tag of any list kind stops it and stays in Symbol for the caller to skip.
void TPageParser::BuildList(int level, THtmlSymbol listSymbol, const THtmlSymbolSet& terminators) {
  if (nesting_ >= kMaxNesting) return;
  TScopedValue<int> depth(nesting_, nesting_ + 1);
  int counter = 1;
  char style = '1';
  bool plain = false;
  if (listSymbol == hsOl) {
    // START=5 numbers the items 5, 6, 7; a negative value is ignored and counting starts at 1.
    if (const TAttribute* start = Attributes.Find(haStart); start && start->NumValue >= 0)
      counter = start->NumValue;
    if (const TAttribute* type = Attributes.Find(haType); type && !type->TextValue.empty())
      style = type->TextValue[0];
  } else if (listSymbol == hsUl) {
    plain = Attributes.Find(haPlain) != nullptr;
  }
  AddOpenSection();
  NextSymbol();
  if (builder::ListEnds.Contains(Symbol)) return;
  int itemLevel = level;
  do {
    THtmlSymbol s = Symbol;
    if (builder::Common.Contains(s)) {
      HandleCommon(itemLevel);
    } else if (s == hsHr) {
      HorizontalRule();
    } else if (s == hsLi) {
      AddOpenSection();
      if (listSymbol == hsOl) {
        CurrentSection =
            std::make_unique<TOListItem>(Document, level, TopFont(), &LinkTarget, style, counter);
        // A list may start at the largest number; the rest keep it.
        if (counter < std::numeric_limits<int>::max()) ++counter;
      } else {
        auto item = std::make_unique<TUListItem>(Document, level, TopFont(), &LinkTarget);
        item->NoMarker = plain;
        CurrentSection = std::move(item);
      }
      SkipBlanks();
      NextSymbol();
      // A P right after LI is skipped, because Paragraph would close the item's block before it
      // has any text.
      if (Symbol == hsP) NextSymbol();
      itemLevel = level;
    } else if (s == hsDd || s == hsDt) {
      AddOpenSection();
      // A DT stands one level further out than its DD: levels 0 and 1 in an outermost list. The
      // content that follows uses the same level.
      itemLevel = s == hsDd ? level : level - 1;
      CurrentSection = std::make_unique<TDListItem>(Document, itemLevel, TopFont(), &LinkTarget);
      NextSymbol();
    } else if (s == hsBlockquote) {
      AddOpenSection();
      BuildList(level + 1, hsBlockquote, terminators);
      NextSymbol();
    } else if (builder::ListStarts.Contains(s)) {
      BuildList(level + 1, s, terminators);
      NextSymbol();
    } else if (s == hsCenter || s == hsDiv) {
      // The tag is still unread, so BuildBlocks starts with it and calls Division. With the list
      // ends among its terminators it stops there, and this loop's own test sees the end tag.
      BuildBlocks(itemLevel, terminators | builder::ListEnds | THtmlSymbolSet{hsEof});
    } else if (s == hsTable) {
      if (CurrentSection) CurrentSection->EnsureNotEmpty(TagPos, NoBreak);
      BuildTable(itemLevel);
    } else if (terminators.Contains(s)) {
      return;
    } else {
      NextSymbol();
    }
  } while (!builder::ListEnds.Contains(Symbol) && Symbol != hsEof);
  AddOpenSection();
}

// An end tag takes the surrounding alignment, and so does a start tag whose ALIGN is missing or
// unknown. In a centred division, ALIGN=right gives right and ALIGN=justify stays centred.
uint8_t TPageParser::ParagraphAlignment() const {
  if (Symbol == hsPEnd) return Alignment;
  if (const TAttribute* align = Attributes.Find(haAlign))
    if (uint8_t a = AlignmentKeyword(*align)) return a;
  return Alignment;
}

void TPageParser::Paragraph(int level) {
  AddOpenSection();
  if (!SpaceDone) CurrentCell->AddBlock(std::make_unique<TParagraphSpace>(Document));
  SkipBlanks();
  uint8_t align = ParagraphAlignment();
  SpaceDone = true;
  NextSymbol();
  // A run of P tags and their end tags makes one paragraph, and the last of them sets the
  // alignment: ALIGN=right on the first P is lost when a plain P follows directly.
  while (Symbol == hsP || Symbol == hsPEnd) {
    align = ParagraphAlignment();
    SkipBlanks();
    SpaceDone = true;
    NextSymbol();
  }
  CurrentSection = NewSection(level, align);
}

void TPageParser::HeadingStart(int level) {
  if (FontDepth >= kMaxFonts) {
    NextSymbol();
    return;
  }
  AddOpenSection();
  uint8_t align = ParagraphAlignment();
  PushFont();
  static const int kHeadingSizes[] = {12, 24, 18, 14, 12, 10, 8};
  // Indexed by heading number, with slot 0 only filling the place: H1 gets 24 and H6 gets 8. A
  // number outside 1 to 6 gets 12 and no bold.
  int size = HeadingLevel >= 1 && HeadingLevel <= 6 ? kHeadingSizes[HeadingLevel] : 12;
  TopFont().SetSizeValue(Document, size);
  if (HeadingLevel >= 1 && HeadingLevel <= 6) TopFont().SetStyle(TopFont().Style() | plat::fsBold);
  CurrentCell->AddBlock(std::make_unique<THeadingSpace>(Document, HeadingLevel));
  CurrentSection = NewSection(level, align);
  NextSymbol();
}

// The first switch takes mostly block symbols. Its cases return, and those that only call a method
// rely on it to read on. The second takes inline symbols, whose cases break out to the shared
// NextSymbol; LineBreak has to read on itself.
void TPageParser::HandleCommon(int level) {
  switch (Symbol) {
    case hsP:
    case hsPEnd: Paragraph(level); return;
    case hsH: HeadingStart(level); return;
    case hsHEnd:
      // In the page font there is no heading to end, so a stray end tag adds no space and pops
      // nothing.
      if (FontDepth > 1) {
        AddOpenSection();
        CurrentCell->AddBlock(std::make_unique<THeadingSpace>(Document, HeadingLevel));
        PopFont();
      }
      NextSymbol();
      return;
    case hsAddress:
      AddOpenSection();
      PushFont();
      TopFont().SetStyle(TopFont().Style() | plat::fsItalic);
      CurrentSection = NewSection(level, Alignment);
      NextSymbol();
      return;
    case hsAddressEnd:
      AddOpenSection();
      PopFont();
      NextSymbol();
      return;
    case hsPre: BuildPreformatted(level); return;
    case hsTable: BuildTable(level); return;
    case hsMap: Map(true); return;
    case hsScript:
      ScriptBody(true);
      NextSymbol();
      return;
    case hsTextareaEnd: NextSymbol(); return;
    default: break;
  }
  // The inline cases.
  if (ApplyStyleSymbol(Symbol)) {
    Restyle();
    NextSymbol();
    return;
  }
  switch (Symbol) {
    case hsText:
      EnsureBlock(level);
      CurrentSection->AppendText(Token, NoBreak);
      AddLinkText(Token.Chars());
      break;
    case hsTt:
    case hsCode:
    case hsKbd:
    case hsSamp:
      // When no font could be pushed nothing may change: the fixed font would otherwise replace
      // that of the surrounding text.
      if (PushFont()) {
        UseFixedFont();
        Restyle();
      }
      break;
    case hsTtEnd:
    case hsCodeEnd:
    case hsKbdEnd:
    case hsSampEnd:
    case hsFontEnd:
    case hsBigEnd:
    case hsSmallEnd:
      PopFont();
      Restyle();
      break;
    case hsFont:
    case hsBasefont:
      if (FontTag(Sizes, Symbol == hsBasefont)) Restyle();
      break;
    case hsBig:
    case hsSmall:
      if (SizeStep(Symbol == hsBig)) Restyle();
      break;
    case hsSub:
    case hsSup:
      EnsureBlock(level);
      // 1 for SUB, 2 for SUP, 0 for neither. It is no depth: the first end tag of either kind
      // returns to normal text.
      SubSup = Symbol == hsSub ? 1 : 2;
      Restyle();
      break;
    case hsSubEnd:
    case hsSupEnd:
      SubSup = 0;
      Restyle();
      break;
    case hsA: Anchor(level); break;
    case hsAEnd: EndLink(); break;
    case hsImg: PlaceImage(level); break;
    case hsBr: LineBreak(level); return;
    case hsNobr: NoBreak = true; break;
    case hsNobrEnd: NoBreak = false; break;
    case hsWbr:
      // Has an effect only inside NOBR with a block open. The added space is no character of the
      // page, so it gets the tag's position.
      if (CurrentSection && NoBreak) CurrentSection->AppendChar(' ', TagPos, true);
      break;
    case hsForm:
    case hsFormEnd: FormTag(Symbol); break;
    case hsInput:
    case hsSelect:
    case hsTextarea: FormControl(level, Symbol); break;
    default: break;
  }
  NextSymbol();
}

void TPageParser::Meta() {
  auto text = [&](THtmlSymbol s) {
    const TAttribute* a = Attributes.Find(s);
    return a ? a->TextValue : std::string();
  };
  MetaHttpEquiv = text(haHttpEquiv);
  MetaName = text(haName);
  MetaContent = text(haContent);
  // With neither a viewer nor a reference list the charset is left alone; the handler below is
  // told of the tag either way.
  if ((Viewer || References) && plat::EqualsIgnoreAsciiCase(MetaHttpEquiv, "content-type")) {
    AddReference(TReferenceKind::Charset, MetaContent);
    TopFont().SetCharset(CharsetFromContent(MetaContent, Document->FontCharset));
  }
  if (MetaHandler) MetaHandler(Viewer, MetaHttpEquiv, MetaName, MetaContent);
}

void TPageParser::Sound() {
  const TAttribute* src = Attributes.Find(haSrc);
  if (!SoundHandler || !src) return;
  const TAttribute* loop = Attributes.Find(haLoop);
  SoundLoop = loop ? loop->NumValue : 1;
  SoundSource = src->TextValue;
  SoundHandler(Viewer, SoundSource, SoundLoop, false);
}

// Reads to an end symbol and leaves it in Symbol. The body goes to the host only if toHandler is
// set and the host takes scripts; otherwise it is skipped, so that it does not become page text.
void TPageParser::ScriptBody(bool toHandler) {
  TScopedValue<bool> scriptMode(InScript, true);
  TDocumentHost* host = Document->Host;
  if (toHandler && host && host->TakesScripts()) {
    // Both pointers are used after the loop, so reading script symbols must leave Attributes
    // alone.
    const TAttribute* language = Attributes.Find(haLanguage);
    const TAttribute* name = Attributes.Find(haName);
    std::string script;
    for (;;) {
      NextScriptSymbol();
      // A script cut off by the end of the page is still run. A STYLE end tag does not stop this
      // loop, unlike the skipping one below.
      if (Symbol == hsEof || Symbol == hsScriptEnd) break;
      if (Symbol == hsLineEnd) script += "\r\n";
      else script += Token.Chars();
    }
    host->RunScript(name ? name->TextValue : std::string(),
                    language ? language->TextValue : std::string(), script);
    return;
  }
  do {
    NextScriptSymbol();
  } while (Symbol != hsEof && Symbol != hsScriptEnd && Symbol != hsStyleEnd);
}

// A client-side map is read to its end and kept by the document only when
// its end tag came: a map cut off by the end of the page, or given up at
// its third foreign tag (which goes with it), is dropped, and what follows
// is page content again. Outside preformatted text the symbol after the
// map is read for the caller; preformatted text reads on from the
// character after the end tag, so nothing of its text is lost.
void TPageParser::Map(bool readOn) {
  auto map = std::make_unique<TMapItem>();
  if (const TAttribute* name = Attributes.Find(haName)) map->MapKey = plat::ToUpperAscii(name->TextValue);
  NextSymbol();
  int strikes = 0;
  // The areas' references wait for the map to be kept.
  TPageReferences areas;
  while (Symbol != hsMapEnd && Symbol != hsEof && strikes < 3) {
    if (Symbol == hsArea) {
      // AddArea may add nothing. Without this count, back() could then be the previous area, and
      // its link would be listed twice.
      const size_t before = map->Areas().size();
      map->AddArea(Attributes);
      if (References && map->Areas().size() > before && !map->Areas().back().Link.Address.empty()) {
        TPageReference area;
        area.Kind = TReferenceKind::MapArea;
        area.Name = map->Areas().back().Link.Address;
        area.Line = TagLine();
        area.CodePage = plat::CodePageOfCharset(TopFont().Charset());
        if (const TAttribute* alt = Attributes.Find(haAlt)) area.Text = alt->TextValue;
        areas.push_back(std::move(area));
      }
    } else if (Symbol != hsText) {
      ++strikes;
    }
    NextSymbol();
  }
  if (Symbol == hsMapEnd) {
    Document->ImageMaps.Add(std::move(map));
    if (References) References->insert(References->end(), areas.begin(), areas.end());
  }
  // When the map is given up, the loop has already read the symbol after the third foreign tag;
  // another NextSymbol would lose it.
  bool givenUp = Symbol != hsMapEnd && Symbol != hsEof;
  if (readOn && !givenUp) NextSymbol();
}
