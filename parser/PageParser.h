#pragma once
// TPageParser: the document builder, the upper half of the parser. It reads
// the lexer's symbols and appends blocks to the current cell of a document:
// text blocks with their fonts, links and anchors, paragraph and heading
// spaces, rules, list items, preformatted lines. It lays nothing out, and
// writes nothing into its caller: what the page says about itself (title,
// base, margins) is left in the page facts below for the viewer to apply.
//
// Nesting (lists, divisions, block quotes) is followed by recursion; deeper
// than kMaxNesting levels, further start tags of nesting constructs are
// ignored, so no page can exhaust the stack.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "document/Fonts.h"
#include "document/RunStyle.h"
#include "markup/UrlTarget.h"
#include "parser/HtmlLexer.h"
#include "parser/PageReferences.h"

class TSectionList;
class ThtmlForm;
class TSectionBase;
class TSection;
class TCell;
class TPageView;

class TPageParser : public THtmlLexer, public TRunStyle {
 public:
  using TMetaHandler = std::function<void(TPageView* sender, const std::string& httpEq,
                                          const std::string& name, const std::string& content)>;
  using TSoundHandler =
      std::function<void(TPageView* sender, const std::string& src, int loop, bool terminate)>;
  using TAnchorList = std::map<std::string, TSectionBase*>;
  // What a SELECT's options and a TEXTAREA's lines are handed to.
  using TOptionSink =
      std::function<void(const std::string& text, const std::string& value, bool selected)>;
  using TLineSink = std::function<void(const std::string& line)>;

  static constexpr int kMaxFonts = 25;
  static constexpr int kMaxNesting = 200;

  TPageParser();
  ~TPageParser() override;

  // Builds the (emptied) document from a page text. sender is handed to the
  // handlers as it stands (null: the page is built for no viewer, and a
  // content-type META changes no character set). A page the lexer cannot
  // get past is shown as far as it was built; only running out of memory
  // throws.
  void ParseHtml(std::string_view text, TSectionList& document, TPageView* sender,
                 TMetaHandler metaHandler, TSoundHandler soundHandler,
                 TIncludeEvent includeHandler, TAnchorList* anchorNames);

  // --- page facts of the last build ---
  std::string TitleText;
  std::string BaseAddress;
  std::string BaseTarget;
  std::string MetaHttpEquiv, MetaName, MetaContent;
  std::string SoundSource;
  int SoundLoop = 0;
  // BODY's MARGINWIDTH and MARGINHEIGHT (0..200), when the page gave them.
  std::optional<int> SideMargin;
  std::optional<int> TopMargin;

  // When set, ParseHtml lists here what the page names (PageReferences.h),
  // and a content-type META sets the character set as it does for a
  // viewer, so that names are read in the code page the menu reads them in.
  TPageReferences* References = nullptr;

 private:
  // --- blocks ---
  void BuildBlocks(int level, const THtmlSymbolSet& terminators);
  void BuildList(int level, THtmlSymbol listSymbol, const THtmlSymbolSet& terminators);
  void HandleCommon(int level);
  void BuildTable(int level);
  // Ends the open link and pops the fonts above depth (a table's cells
  // start from the fonts in force where the table opened).
  void CleanUpBeforeCell(int fontDepth);
  void BuildPreformatted(int level);
  void Body(int level);
  void StrayItem(int level);
  void Division(int level, const THtmlSymbolSet& terminators);
  void Paragraph(int level);
  void HeadingStart(int level);
  // HR, in block and list context alike.
  void HorizontalRule();
  void Meta();
  void Sound();
  // Reads a SCRIPT or STYLE body; the end tag is left current.
  void ScriptBody(bool toHandler);
  // readOn: read the symbol after the map (outside preformatted text).
  void Map(bool readOn);

  // --- inline ---
  void EnsureBlock(int level);
  void Restyle();
  bool PushFont();
  void PopFont();
  // The top font becomes the document's fixed face at size value 10 (TT and
  // its kin, PRE).
  void UseFixedFont();
  TMyFont& TopFont() { return *fonts_[static_cast<size_t>(FontDepth)]; }
  bool FontTag(const int* sizes, bool isBasefont);
  bool SizeStep(bool bigger);
  // flushBeforeHref runs before each HREF takes effect (preformatted text
  // flushes its pending characters there).
  void Anchor(int level, const std::function<void()>& flushBeforeHref = {});
  void EndLink();
  void LineBreak(int level);
  // Adds or removes a style for B, I, U, S and their kin; false for other
  // symbols.
  bool ApplyStyleSymbol(THtmlSymbol symbol);
  // INPUT, SELECT (with its options) and TEXTAREA (with its lines).
  void FormControl(int level, THtmlSymbol symbol);
  // FORM opens a form, its end tag closes it.
  void FormTag(THtmlSymbol symbol);
  // The open form; controls outside any FORM open an implicit one, which
  // stays open until the next FORM or FORM end tag.
  ThtmlForm& OpenForm();
  // IMG: the picture joins the current text block.
  void PlaceImage(int level);
  void ReadOptions(const TOptionSink& sink);
  void ReadTextArea(const TLineSink& sink);

  void AddOpenSection();
  std::unique_ptr<TSection> NewSection(int level, uint8_t align);
  uint8_t ParagraphAlignment() const;

  TSectionList* Document = nullptr;
  TCell* CurrentCell = nullptr;
  ThtmlForm* CurrentForm = nullptr;
  std::unique_ptr<TSection> CurrentSection;
  std::array<std::unique_ptr<TMyFont>, kMaxFonts + 1> fonts_;
  int FontDepth = 0;
  int BaseSizeNumber = 3;
  uint8_t Alignment = 1;
  TUrlTarget LinkTarget;
  bool InLink = false;
  TAnchorList* AnchorNames = nullptr;
  // The last block an anchor named: it is kept as it is when closed, so
  // that the anchor's address stays good.
  const TSection* anchoredSection_ = nullptr;
  TMetaHandler MetaHandler;
  TSoundHandler SoundHandler;
  int nesting_ = 0;
  // Index in References of the link being read, or -1.
  int openLinkReference_ = -1;
  // Adds a reference at the line of the current tag; null without a list.
  TPageReference* AddReference(TReferenceKind kind, const std::string& name);
  // Text of the open link for its reference.
  void AddLinkText(std::string_view text);
};
