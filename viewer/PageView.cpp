/*
 * Builds the HTML viewer from its panels, scroll bars, parser and document, then carries settings
 * and page loads through to them. A load runs from LoadDocument, which takes the name and the
 * text, through ParseDocument, which fills the document, to FinishDocument, which lays it out.
 * Setters keep the viewer's default in a field and pass it to the live document, and the stored
 * defaults are given again whenever the document is reset. The Busy flag ties these together: it
 * is raised around parsing and layout, and loads and many setters return at once while it is set.
 */
#include "viewer/PageView.h"

#include <algorithm>

#include "document/Fonts.h"
#include "document/SectionList.h"
#include "document/SharedRoutines.h"
#include "images/ImageCache.h"
#include "parser/PageParser.h"
#include "platform/core/Ascii.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"

namespace {

}  // namespace

// Builds the parts in order of need: the colour and font setters near the end write to document_
// and paintPanel_, so they must come after both exist. Constructing stays true throughout, which
// lets setters such as SetBorderStyle and SetScrollBars skip the layout.
TPageView::TPageView(plat::TControl* parent) : plat::TControl(parent) {
  Constructing = true;
  SetBounds(Left(), Top(), 150, 150);
  parser_ = std::make_unique<TPageParser>();
  borderPanel_ = std::make_unique<plat::TPanel>(this);
  borderPanel_->SetAlign(plat::TAlign::alClient);
  borderPanel_->SetParentColor(true);
  paintPanel_ = std::make_unique<TPaintPanel>(this, this);
  paintPanel_->SetParentColor(true);
  // One pixel is left free on each side of the 150 by 150 control: 150 - 2 = 148.
  paintPanel_->SetBounds(1, 1, 148, 148);
  paintPanel_->PaintCallback = [this](plat::Canvas& offscreen) { PaintDocument(offscreen); };
  paintPanel_->OnMouseDown = [this](plat::TControl*, plat::TMouseButton b, plat::TShiftState s,
                                    int x, int y) { PanelMouseDown(b, s, x, y); };
  paintPanel_->OnMouseMove = [this](plat::TControl*, plat::TShiftState s, int x, int y) {
    PanelMouseMove(s, x, y);
  };
  paintPanel_->OnMouseUp = [this](plat::TControl*, plat::TMouseButton b, plat::TShiftState s,
                                  int x, int y) { PanelMouseUp(b, s, x, y); };
  SetCursor(plat::crIBeam);
  SetTabStop(true);
  vScrollBar_ = std::make_unique<T32ScrollBar>(this);
  vScrollBar_->SetSmallChange(16);
  vScrollBar_->SetVisible(false);
  vScrollBar_->OnScroll32 = [this](plat::TScrollCode code, int track) {
    VerticalScroll(code, track);
  };
  hScrollBar_ = std::make_unique<plat::TScrollBar>(this, plat::TScrollBarKind::sbHorizontal);
  hScrollBar_->SetSmallChange(15);
  hScrollBar_->SetVisible(false);
  hScrollBar_->OnScroll = [this](plat::TScrollBar*, plat::TScrollCode code, int& position) {
    HorizontalScroll(code, position);
  };
  // TDocumentHost is a private base, so this conversion can be made only from inside the class. It
  // gives the document its way back to the viewer.
  document_ = std::make_unique<TSectionList>(static_cast<TDocumentHost*>(this));
  document_->ImagesOn = true;
  // This is a plain pointer; parser_ keeps ownership and so has to outlive the document.
  document_->Builder = parser_.get();
  SetDefBackground(plat::clBtnFace);
  SetDefFontColor(plat::clBtnText);
  SetDefHotSpotColor(plat::clBlue);
  SetDefOverLinkColor(plat::clBlue);
  SetDefVisitedLinkColor(plat::clPurple);
  SetVisitedMaxCount(50);
  SetDefFontSize(12);
  SetDefFontName("Times New Roman");
  SetDefPreFontName("Courier New");
  SetImageCacheCount(5);
  // The first viewer gives the shared cache its limit.
  static bool firstViewer = true;
  // The limit is set directly because SetImageCacheCount(5) above returns early: imageCacheCount_
  // already starts at 5.
  if (firstViewer) ImageCache().SetAgeLimit(imageCacheCount_);
  firstViewer = false;
  HoverTimer.SetEnabled(false);
  HoverTimer.SetInterval(200);
  HoverTimer.OnTimer = [this] { HoverTimerTick(); };
  autoScrollTimer_.SetInterval(100);
  autoScrollTimer_.OnTimer = [this] { AutoScrollStep(); };
  Constructing = false;
}

// Destruction order: the document first, then the lists, the timer and the
// parser (members declared in the other order go last).
TPageView::~TPageView() { document_.reset(); }

// Busy is a flag, not a count: the first SetBusy(false) ends it, however many calls raised it.
// OnProcessing hears changes only, and sees Busy already at its new value.
void TPageView::SetBusy(bool value) {
  if (Busy == value) return;
  Busy = value;
  if (OnProcessing) OnProcessing(this, value);
}

// Not a scope guard: clearing Busy fires OnProcessing, which may throw.
void TPageView::WithBusy(const std::function<void()>& change) {
  SetBusy(true);
  try {
    change();
  } catch (...) {
    // Busy is cleared before the exception goes on, or every later load would be ignored.
    SetBusy(false);
    throw;
  }
  SetBusy(false);
}

void TPageView::WithHourglass(const std::function<void()>& change) {
  plat::TCursor old = plat::Application().ScreenCursor();
  plat::Application().SetScreenCursor(plat::crHourGlass);
  // The old cursor comes back after WithBusy has cleared Busy and told OnProcessing, and also when
  // the change throws.
  plat::TScopeExit restore([old] { plat::Application().SetScreenCursor(old); });
  WithBusy(change);
}

// --- properties ---

void TPageView::SetViewImages(bool value) {
  // Ignored while Busy, so viewImages_ keeps its old value and the caller has to set it again
  // later.
  if (value == viewImages_ || Busy) return;
  viewImages_ = value;
  WithHourglass([&] {
    document_->ImagesOn = value;
    if (document_->Count() > 0) {
      document_->GetBackImage();
      // Busy is already set by WithHourglass, so the layout variant without its own guard is used.
      LayOutKeepingPlace();
    }
    Invalidate();
  });
}

void TPageView::SetDefBackground(plat::TColor value) {
  if (Busy) return;
  defBackground_ = value;
  document_->SetBackColor(value);
  // The panel gets the colour with the palette-relative flag added; the document and
  // defBackground_ keep the plain value.
  paintPanel_->SetColor(value | plat::PaletteRelative);
  Invalidate();
}

void TPageView::SetBorderStyle(THTMLBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  UpdateBorder();
  // The paint panel moves in or out of the frame now, not at the next layout.
  if (!Constructing) ArrangeScrollBars();
}

void TPageView::SetHistoryMaxCount(int value) {
  if (value == historyMaxCount_ || value < 0) return;
  // Lowering the limit drops the whole history instead of trimming it: going from 10 to 5 leaves
  // no entries. Raising it keeps them.
  if (value < historyMaxCount_) EmptyHistory();
  historyMaxCount_ = value;
}

// Names, size and character set can change text widths, so their setters ask for a new layout.
// Colours leave the geometry alone and need just refreshed fonts and a repaint.
void TPageView::FontDefaultsChanged(bool relayout) {
  document_->RefreshFonts();
  if (relayout && document_->Count() > 0) RelayoutKeepingPosition();
  Invalidate();
}

void TPageView::SetDefFontName(const std::string& value) {
  // The test is against the face the document holds, not defFontName_, so a document that differs
  // is brought in line even when the field already has this name.
  if (plat::EqualsIgnoreAsciiCase(value, document_->FontFace)) return;
  defFontName_ = value;
  // The document gets at most 33 characters of the name, while defFontName_ keeps it whole.
  document_->FontFace = value.substr(0, 33);
  FontDefaultsChanged(true);
}

void TPageView::SetDefPreFontName(const std::string& value) {
  if (plat::EqualsIgnoreAsciiCase(value, document_->FixedFontFace)) return;
  defPreFontName_ = value;
  document_->FixedFontFace = value.substr(0, 33);
  FontDefaultsChanged(true);
}

void TPageView::SetDefFontSize(int value) {
  // Sizes below 6 are raised to it: 4 is stored, and passed on, as 6.
  defFontSize_ = std::max(6, value);
  document_->BaseFontSize = defFontSize_;
  FontDefaultsChanged(true);
}

void TPageView::SetDefFontColor(plat::TColor value) {
  defFontColor_ = value;
  document_->TextColor = value;
  FontDefaultsChanged(false);
}

void TPageView::SetDefHotSpotColor(plat::TColor value) {
  defHotSpotColor_ = value;
  document_->LinkColor = value;
  FontDefaultsChanged(false);
}

void TPageView::SetDefVisitedLinkColor(plat::TColor value) {
  defVisitedLinkColor_ = value;
  document_->VisitedColor = value;
  FontDefaultsChanged(false);
}

void TPageView::SetDefOverLinkColor(plat::TColor value) {
  defOverLinkColor_ = value;
  document_->HoverColor = value;
  FontDefaultsChanged(false);
}

void TPageView::SetVisitedMaxCount(int value) {
  value = std::max(0, value);
  if (value == visitedMaxCount_) return;
  visitedMaxCount_ = value;
  if (value > 0) {
    // Entries are dropped from the end of the list: with 50 addresses and a new limit of 10, the
    // first 10 stay.
    if (static_cast<int>(VisitedAddresses.size()) > value) VisitedAddresses.resize(value);
    return;
  }
  VisitedAddresses.clear();
  // A limit of zero turns the feature off, so links already shown as visited must lose their mark
  // too.
  for (TFontObj* run : document_->LinkRuns) run->MarkVisited(false);
  Invalidate();
}

// The cache is shared by every viewer: the last limit set holds for all.
void TPageView::SetImageCacheCount(int value) {
  // Out-of-range values are pulled in, not refused: 30 becomes 20 and -1 becomes 0.
  value = std::clamp(value, 0, 20);
  if (value == imageCacheCount_) return;
  imageCacheCount_ = value;
  ImageCache().SetAgeLimit(value);
}

TMemoryStream* TPageView::WaitStream() {
  // One object serves every call and every viewer, so its address is the same each time and can be
  // used as a marker.
  static TMemoryStream wait;
  return &wait;
}

void TPageView::SetNoSelect(bool value) {
  noSelect_ = value;
  if (value) {
    // Both ends at -1 mean that nothing is selected. Turning selection back on does not restore
    // the old one.
    document_->SelStart = document_->SelEnd = -1;
    Invalidate();
  }
}

void TPageView::SetScrollBars(TScrollStyle value) {
  scrollBars_ = value;
  // While constructing, the style is just stored; the bars follow it at the first layout.
  if (Constructing) return;
  WithBusy([this] { LayOutDocument(); });
  Invalidate();
}

void TPageView::SetCharSet(uint8_t value) {
  charSet_ = value;
  document_->FontCharset = value;
  FontDefaultsChanged(true);
}

void TPageView::SetMarginHeight(int value) {
  if (value == marginHeight_ || value < 0 || Busy) return;
  WithHourglass([&] {
    // Values above 200 are cut, so 300 is stored as 200. marginHeight_ is the viewer's default and
    // TopMargin the margin in force: a page may replace the latter in ParseDocument, and the next
    // load starts from the default again.
    marginHeight_ = std::min(value, 200);
    TopMargin = marginHeight_;
    if (document_->Count() > 0) LayOutKeepingPlace();
    Invalidate();
  });
}

void TPageView::SetMarginWidth(int value) {
  if (value == marginWidth_ || value < 0 || Busy) return;
  WithHourglass([&] {
    marginWidth_ = std::min(value, 200);
    SideMargin = marginWidth_;
    if (document_->Count() > 0) LayOutKeepingPlace();
    Invalidate();
  });
}

void TPageView::SetServerRoot(const std::string& value) {
  std::string root = TrimControlChars(value);
  if (!root.empty() && (root.back() == '\\' || root.back() == plat::PathDelim)) root.pop_back();
  serverRoot_ = root;
}

void TPageView::SetHtOptions(THtmlOptions value) {
  // The options are single bits. A value of 3, for example, sets htOverLinksActive and
  // htNoLinkUnderline: hover links on, link decoration 0, dummy caret off.
  htOptions_ = value;
  document_->HoverLinksOn = (value & htOverLinksActive) != 0;
  document_->LinkDecoration = (value & htNoLinkUnderline) ? 0 : plat::fsUnderline;
  document_->DummyCaretOn = (value & htShowDummyCaret) != 0;
}

void TPageView::SetOnScript(TScriptEvent handler) {
  // The copy has to come before the move, which may leave handler empty.
  OnScript = handler;
  scriptHandler_ = std::move(handler);
}

// --- loading ---

void TPageView::GiveDocumentDefaults() {
  document_->SetDefaults(defFontName_, defPreFontName_, (htOptions_ & htOverLinksActive) != 0,
                         defBackground_, defOverLinkColor_, defVisitedLinkColor_,
                         defHotSpotColor_, defFontColor_, defFontSize_);
}

void TPageView::ResetForNewDocument() {
  document_->Reset();
  // The pictures of the page left are given back by now.
  ImageCache().AgeAll();
  GiveDocumentDefaults();
  // The map points at text blocks of the old document, so it must not outlive the reset.
  AnchorNames.clear();
  SideMargin = marginWidth_;
  // Both margins return to the viewer's defaults here, before the parse, so that a page without
  // margins of its own does not inherit those of the page before.
  TopMargin = marginHeight_;
}

void TPageView::ParseDocument(plat::FileText text) {
  if (Busy) return;
  WithBusy([&] {
    PendingRefreshDelay = 0;
    ResetForNewDocument();
    // A converted UTF-8 page shows in the code page it was converted to.
    document_->FontCharset =
        pageEncoding_.Converted && plat::CodePageOfCharset(charSet_) != pageEncoding_.CodePage
            ? pageEncoding_.Charset
            : charSet_;
    DocumentHeight = 0;
    CaretIndex = 0;
    SelectionAnchor = -1;
    // The last argument is terminate: the handler is told to end the sound of the page being left
    // before the new page can ask for its own.
    if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
    // The parser reads the text in place, and the document copies what it
    // shows: a mapped page gives back what the parser has read as it goes,
    // and any text is given back before the layout, which on a large page
    // then reuses its memory instead of growing past it.
    {
      const plat::FileText source = std::move(text);
      parser_->OnTextBehind = [&source](size_t behind) { source.Release(behind); };
      // The callback refers to the local source. This guard is declared after it and so runs
      // first, also when the parser throws, and the parser is not left with a dangling reference.
      plat::TScopeExit unhook([this] { parser_->OnTextBehind = nullptr; });
      parser_->ParseHtml(
          source.View(), *document_, this,
          [this](TPageView* sender, const std::string& httpEq, const std::string& name,
                 const std::string& content) { MetaFound(sender, httpEq, name, content); },
          OnSoundRequest, OnInclude, &AnchorNames);
    }
    // Margins the page itself gives win over the defaults set by ResetForNewDocument. They must be
    // in place before the layout in FinishDocument.
    if (parser_->SideMargin) SideMargin = *parser_->SideMargin;
    if (parser_->TopMargin) TopMargin = *parser_->TopMargin;
    if (document_->Count() > 0) {
      FinishDocument();
      paintPanel_->Invalidate();
    }
  });
}

void TPageView::FinishDocument() {
  pageTitle_ = parser_->TitleText;
  pageBase_ = parser_->BaseAddress;
  pageBaseTarget_ = parser_->BaseTarget;
  LayoutInProgress = true;
  plat::TScopeExit done([this] { LayoutInProgress = false; });
  document_->GetBackImage();
  LayOutDocument();
}

void TPageView::OpenDocument(const std::string& name) {
  if (Busy || name.empty()) return;
  // Name, title and position are saved first because the load overwrites them. If the load throws,
  // no history entry is made.
  std::string oldName = documentFileName_;
  std::string oldTitle = pageTitle_;
  int oldPosition = PositionCode();
  ReadDocumentFile(name);
  // Names are compared without the anchor part, so going from a page to an anchor in the same file
  // adds no history entry.
  if (documentFileName_ != oldName) PushHistory(oldName, oldTitle, 0, oldPosition);
}

void TPageView::ReadDocumentFile(const std::string& name) { LoadDocument(name, nullptr); }

void TPageView::ShowDocumentText(const std::string& text, const std::string& name) {
  if (text.empty()) return;
  LoadDocument(name, &text);
}

// A page file (text null) or a given text, under a name that may carry an
// anchor part. A file that cannot be read raises the file error after the
// new name has been taken; the old page stays on screen.
void TPageView::LoadDocument(const std::string& name, const std::string* text) {
  // A load asked for from an event handler while a page is being built is
  // ignored, like every load while busy.
  if (Busy) return;
  // Splits at the first hash sign: page.htm#part2 gives the file page.htm and the anchor part2. At
  // most 255 characters of the anchor are kept.
  size_t hash = name.find('#');
  std::string fileName = hash == std::string::npos ? name : name.substr(0, hash);
  std::string anchor = hash == std::string::npos ? std::string() : name.substr(hash + 1, 255);
  PendingRefreshDelay = 0;
  std::string oldName = documentFileName_;
  documentFileName_ = plat::ExpandFileName(fileName);
  // Ends the load exactly once: by the explicit Run() on success, or by the destructor when
  // reading or parsing throws.
  struct Finally {
    TPageView* view;
    bool done = false;
    void Run() {
      if (done) return;
      done = true;
      view->LayoutInProgress = false;
      view->paintPanel_->Invalidate();
      view->SetBusy(false);
    }
    ~Finally() { Run(); }
  } finally{this};
  plat::FileText content = text ? plat::FileText(*text) : plat::ReadFileText(documentFileName_);
  // Must come before ParseDocument, which chooses the font character set from pageEncoding_.
  pageEncoding_ = ConvertUtf8Page(content);
  LayoutInProgress = true;
  ParseDocument(std::move(content));
  LayoutInProgress = false;
  // The parse has made new link runs, so the visited marks have to be set again.
  MarkVisitedLinks();
  bool toTop = documentFileName_ != oldName || (text && documentFileName_.empty());
  // An anchor that is found decides the position. Otherwise a different file, or a text without a
  // name, starts at the top, while reloading the same file leaves the view where it was.
  if (!(!anchor.empty() && JumpToAnchor(anchor)) && toTop) {
    ScrollToY(0);
    hScrollBar_->SetPosition(0);
  }
  finally.Run();
  // Fired after Run() has cleared Busy, so the handler can load the next page straight away;
  // before that, its load would be ignored.
  if (PendingRefreshDelay > 0 && OnMetaRefresh)
    OnMetaRefresh(this, PendingRefreshDelay, PendingRefreshAddress);
}

void TPageView::ClearDocument() {
  if (Busy) return;
  // Stopped first, so that no hover tick is left pending for links that are about to go.
  HoverTimer.SetEnabled(false);
  document_->Reset();
  GiveDocumentDefaults();
  // As in a load, the anchors point into the document just reset. The file name, history and
  // visited addresses are kept.
  AnchorNames.clear();
  pageBase_.clear();
  pageBaseTarget_.clear();
  pageTitle_.clear();
  vScrollBar_->SetBarMaximum(0);
  vScrollBar_->SetVisible(false);
  vScrollBar_->SetHeight(paintPanel_->Height());
  hScrollBar_->SetVisible(false);
  CaretIndex = 0;
  SelectionAnchor = -1;
  if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
  Invalidate();
}

void TPageView::RepaintControl() {
  borderPanel_->SetFramed(false);
  Invalidate();
}

void TPageView::DoEnter() {
  plat::TControl::DoEnter();
  UpdateBorder();
}

void TPageView::DoExit() {
  plat::TControl::DoExit();
  UpdateBorder();
}


void TPageView::SelectWholeDocument() {
  if (document_->Count() == 0 || noSelect_) return;
  TSectionBase* last = (*document_)[document_->Count() - 1];
  document_->SelStart = 0;
  // The end is the position just past the last block: a block that starts at 200 with 50
  // characters gives a selection from 0 to 250.
  document_->SelEnd = last->FirstPosition + last->CharCount;
  Invalidate();
}

// Asks the document and not charSet_, because ParseDocument may have given a converted page
// another character set.
int TPageView::PageCodePage() const { return plat::CodePageOfCharset(document_->FontCharset); }

std::string TPageView::GetSelectedText() {
  int n = document_->SelectionLength();
  if (n <= 0) return {};
  // One extra byte leaves room for the terminator, which the returned count includes: 5 selected
  // characters need 6 bytes, 6 are reported written, and the string is cut back to 5. A count of
  // zero or less gives an empty string.
  std::string buffer(static_cast<size_t>(n) + 1, '\0');
  int written = document_->CopySelectionTo(buffer.data(), n + 1);
  buffer.resize(written > 0 ? static_cast<size_t>(written - 1) : 0);
  return buffer;
}
