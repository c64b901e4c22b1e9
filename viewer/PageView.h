#pragma once
// TPageView: the HTML viewer control. It owns one document and the parser
// that builds it, shows the document on a paint panel with its own scroll
// bars, reports what the user does with links, images and forms through
// events, and keeps the navigation state (file, anchors, history, visited
// links).
//
// Events are callbacks that fire only when assigned. Most setters and every
// load are ignored, not queued, while the control is Busy (a page is being
// built or laid out).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/DocumentHost.h"
#include "parser/HtmlLexer.h"
#include "platform/core/Application.h"
#include "platform/core/StdControls.h"
#include "viewer/PageEncoding.h"
#include "viewer/PaintPanel.h"
#include "viewer/ScrollBar32.h"

class TSectionList;
class TSectionBase;
class TPageParser;
class TImageObj;
class TUrlTarget;
class TFormControlObj;

enum class THTMLBorderStyle { htFocused, htNone, htSingle };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

using THtmlOptions = uint8_t;
enum : THtmlOptions {
  htOverLinksActive = 1,
  htNoLinkUnderline = 2,
  htShowDummyCaret = 4,
  htShowVScroll = 8,
};

// A place in the history: the view position and the kind of page.
struct PositionObj {
  int SavedPosition = 0;
  uint8_t SavedKind = 0;  // 0: an HTML page
};

// What OnRightClick is told.
struct TRightClickParameters {
  std::string ClickedLinkAddress;
  std::string ClickedLinkTarget;
  TImageObj* ClickedImage = nullptr;
  int ImageOffsetX = 0;
  int ImageOffsetY = 0;
  std::string ClickedWord;
};

// Data an OnImageRequest handler hands back for a picture.
struct TMemoryStream {
  std::string Data;
};

class TPageView : public plat::TControl, private TDocumentHost {
 public:
  using TNotifyEvent = std::function<void(TPageView* sender)>;
  using THotSpotEvent = std::function<void(TPageView* sender, const std::string& src)>;
  using THotSpotClickEvent =
      std::function<void(TPageView* sender, const std::string& src, bool& handled)>;
  using TImageRequestEvent =
      std::function<void(TPageView* sender, const std::string& src, TMemoryStream*& stream)>;
  using TScriptEvent = std::function<void(TPageView* sender, const std::string& name,
                                          const std::string& language, const std::string& script)>;
  using TFormSubmitEvent = std::function<void(
      TPageView* sender, const std::string& action, const std::string& target,
      const std::string& encType, const std::string& method, const std::vector<std::string>& results)>;
  using TProcessingEvent = std::function<void(TPageView* sender, bool processingOn)>;
  using TSoundRequestEvent = std::function<void(TPageView* sender, const std::string& src, int loop,
                                                bool terminate)>;
  using TMetaEvent = std::function<void(TPageView* sender, const std::string& httpEq,
                                        const std::string& name, const std::string& content)>;
  using TMetaRefreshEvent =
      std::function<void(TPageView* sender, int delay, const std::string& url)>;
  using TImageClickEvent = std::function<void(TPageView* sender, TImageObj* obj,
                                              plat::TMouseButton button, plat::TShiftState shift,
                                              int x, int y)>;
  using TImageOverEvent = std::function<void(TPageView* sender, TImageObj* obj,
                                             plat::TShiftState shift, int x, int y)>;
  using TObjectClickEvent =
      std::function<void(TPageView* sender, TFormControlObj* obj, const std::string& onClick)>;
  using TRightClickEvent =
      std::function<void(TPageView* sender, const TRightClickParameters& parameters)>;
  using TMouseDoubleEvent = std::function<void(TPageView* sender, plat::TMouseButton button,
                                               plat::TShiftState shift, int x, int y)>;

  explicit TPageView(plat::TControl* parent = nullptr);
  ~TPageView() override;

  // The stream an OnImageRequest handler answers with to say that the
  // picture comes later: the image shows the pending picture.
  static TMemoryStream* WaitStream();

  // --- loading ---
  // Opens a page file as HTML and records the page left in the history.
  void OpenDocument(const std::string& name);
  // Shows a text as the HTML document under a file name (may be empty or
  // end in an anchor part); an empty text does nothing.
  void ShowDocumentText(const std::string& text, const std::string& name);
  virtual void ClearDocument();
  // How the last page loaded was read (PageEncoding.h).
  const TPageEncoding& PageEncoding() const { return pageEncoding_; }

  // --- published properties ---
  bool ViewImages() const { return viewImages_; }
  void SetViewImages(bool value);
  plat::TColor DefBackground() const { return defBackground_; }
  void SetDefBackground(plat::TColor value);
  THTMLBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(THTMLBorderStyle value);
  int HistoryMaxCount() const { return historyMaxCount_; }
  void SetHistoryMaxCount(int value);
  const std::string& DefFontName() const { return defFontName_; }
  void SetDefFontName(const std::string& value);
  const std::string& DefPreFontName() const { return defPreFontName_; }
  void SetDefPreFontName(const std::string& value);
  int DefFontSize() const { return defFontSize_; }
  void SetDefFontSize(int value);
  plat::TColor DefFontColor() const { return defFontColor_; }
  void SetDefFontColor(plat::TColor value);
  plat::TColor DefHotSpotColor() const { return defHotSpotColor_; }
  void SetDefHotSpotColor(plat::TColor value);
  plat::TColor DefVisitedLinkColor() const { return defVisitedLinkColor_; }
  void SetDefVisitedLinkColor(plat::TColor value);
  plat::TColor DefOverLinkColor() const { return defOverLinkColor_; }
  void SetDefOverLinkColor(plat::TColor value);
  int VisitedMaxCount() const { return visitedMaxCount_; }
  void SetVisitedMaxCount(int value);
  int ImageCacheCount() const { return imageCacheCount_; }
  void SetImageCacheCount(int value);
  bool NoSelect() const { return noSelect_; }
  void SetNoSelect(bool value);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle value);
  uint8_t CharSet() const { return charSet_; }
  void SetCharSet(uint8_t value);
  int MarginHeight() const { return marginHeight_; }
  void SetMarginHeight(int value);
  int MarginWidth() const { return marginWidth_; }
  void SetMarginWidth(int value);
  const std::string& ServerRoot() const { return serverRoot_; }
  void SetServerRoot(const std::string& value);
  THtmlOptions HtOptions() const { return htOptions_; }
  void SetHtOptions(THtmlOptions value);

  // --- published events ---
  THotSpotEvent OnHotSpotCovered;
  THotSpotClickEvent OnHotSpotClick;
  TImageRequestEvent OnImageRequest;
  void SetOnScript(TScriptEvent handler);
  TScriptEvent OnScript;
  TFormSubmitEvent OnFormSubmit;
  TNotifyEvent OnHistoryChange;
  TProcessingEvent OnProcessing;
  TIncludeEvent OnInclude;
  TSoundRequestEvent OnSoundRequest;
  TMetaEvent OnMeta;
  TMetaRefreshEvent OnMetaRefresh;
  TImageClickEvent OnImageClick;
  TImageOverEvent OnImageOver;
  TObjectClickEvent OnObjectClick;
  TRightClickEvent OnRightClick;
  TMouseDoubleEvent OnMouseDouble;
  TNotifyEvent OnScroll;

  // --- geometry, scrolling and painting ---
  void LayOutDocument();
  void ArrangeScrollBars();
  void RelayoutKeepingPosition();
  void ScrollToY(int y);
  void SetVerticalPosition(int y);
  int VerticalPosition() const;
  int HorizontalPosition() const { return hScrollBar_->Position(); }
  int PositionCode() const;
  void RestorePosition(int code);
  void UpdateBorder();
  // Draws the document onto the off-screen surface of a paint.
  virtual void PaintDocument(plat::Canvas& canvas);
  void PaintBackground(plat::Canvas& canvas);
  // The document's page background colour changed.
  void BackgroundChanged(TSectionList* document);

  // --- navigation ---
  // The parser's callback for each META element.
  void MetaFound(TPageView* sender, const std::string& httpEq, const std::string& name,
                 const std::string& content);
  // Fires OnHotSpotClick for CurrentLinkAddress; true when the owner handled it.
  virtual bool FireHotSpotClick();
  // Acts on the clicked link (CurrentLinkAddress) after the owner had it.
  virtual void FollowLink();
  // A link address as a full file name.
  virtual std::string ExpandLinkName(const std::string& name);
  // The code page of the link text under the pointer (of the page when
  // none): the one its file names are written in.
  int LinkCodePage() const;
  bool JumpToAnchor(const std::string& name);
  void AddVisited(const std::string& address);
  void MarkVisitedLinks();
  void PushHistory(const std::string& name, const std::string& title, uint8_t kind, int position);
  void EmptyHistory();

  // --- selection ---
  void SelectWholeDocument();
  // The selected text (8-bit); empty when nothing is selected.
  std::string GetSelectedText();
  // The code page of the page's own character set: the viewer's, or the
  // one a UTF-8 page was converted to. Copied text is Unicode through it.
  int PageCodePage() const;

  // --- mouse and keys (paint-panel coordinates) ---
  virtual void PanelMouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  virtual void PanelMouseMove(plat::TShiftState shift, int x, int y);
  virtual void PanelMouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  void PanelDoubleClick(plat::TShiftState shift, int x, int y);
  // The link or form control at a point; the link is a new object.
  bool LinkAtMouse(int x, int y, std::unique_ptr<TUrlTarget>& link, TFormControlObj*& control);
  // The word under a point: its text, the position after it, the position
  // before it.
  bool WordAtPoint(int x, int y, std::string& word, int& after, int& before);
  void ExtendSelectionTo(int x, int y);
  bool MovedPastDragDistance(int x, int y) const;
  void HoverTimerTick();
  // One step of scrolling while a selection is dragged past the edge or the
  // middle button scrolls; runs every 100 ms while either lasts.
  void AutoScrollStep();
  bool MouseWheel(plat::TShiftState shift, int wheelDelta, plat::TPoint mousePos) override;
  void KeyDown(int& key, plat::TShiftState shift) override;
  // Word characters of the 8-bit text, for double-click selection.
  static bool IsWordChar(unsigned char c);

  // --- read-only state ---
  const std::string& DocumentFileName() const { return documentFileName_; }
  const std::string& PageTitle() const { return pageTitle_; }
  const std::string& PageBase() const { return pageBase_; }
  const std::string& PageBaseTarget() const { return pageBaseTarget_; }
  TSectionList& Document() { return *document_; }
  TPaintPanel& PaintPanel() { return *paintPanel_; }
  T32ScrollBar& VScrollBar() { return *vScrollBar_; }
  plat::TScrollBar& HScrollBar() { return *hScrollBar_; }
  plat::TPanel& BorderPanel() { return *borderPanel_; }

  // --- overrides of the control ---
  void DoEnter() override;
  void DoExit() override;
  void Resize() override;
  // Hides the document's form controls and the frame; both come back when
  // the paint panel paints.
  void RepaintControl();

  // The control's state the other parts of the engine read and set.
  bool Busy = false;
  bool LayoutInProgress = false;
  bool Constructing = false;
  int DocumentWidth = 0;
  int DocumentHeight = 0;
  int TopMargin = 5;
  int SideMargin = 10;
  int BarThickness = plat::TScrollBar::kThickness;
  int CaretIndex = 0;
  int SelectionAnchor = -1;
  std::string CurrentLinkAddress;
  std::string CurrentLinkTarget;
  int PendingRefreshDelay = 0;
  std::string PendingRefreshAddress;
  // Upper-cased anchor name -> the text block that holds the anchor.
  std::map<std::string, TSectionBase*> AnchorNames;
  std::vector<std::string> HistoryFiles;
  std::vector<std::string> HistoryTitles;
  std::vector<PositionObj> HistoryPositions;
  int HistoryCursor = 0;
  std::vector<std::string> VisitedAddresses;
  plat::TTimer HoverTimer;
  bool Selecting = false;
  bool LeftDownOnDocument = false;
  // Where the left button went down; a selection starts only once the
  // pointer has moved the desktop's drag distance from there.
  plat::TPoint LeftDownAt{};
  bool Dragging = false;
  bool LinkJustFollowed = false;
  bool MiddleScrolling = false;
  int MiddleDownY = 0;
  bool AutoScrolling = false;

 protected:
  void SetBusy(bool value);
  void ResetForNewDocument();
  // Builds the document from a page text, which it does not keep (the
  // parts the parser has read are given back while it reads).
  void ParseDocument(plat::FileText text);
  void FinishDocument();
  void ReadDocumentFile(const std::string& name);
  void LoadDocument(const std::string& name, const std::string* text);

 private:
  // What the document asks of its viewer.
  void RepaintDocument() override;
  void DocumentBackgroundChanged() override;
  void ReportLayoutError(const std::string& message) override;
  bool TakesScripts() const override;
  void RunScript(const std::string& name, const std::string& language,
                 const std::string& script) override;
  bool AnswersImageRequests() const override;
  const std::string* RequestImage(const std::string& name, bool& pending) override;
  std::string ExpandImageName(const std::string& name) override;
  uint32_t AnimationClock() override;
  void RepaintDocumentRect(const plat::TRect& rect) override;
  void SetAnimationTimer(int intervalMs) override;
  plat::TControl* ControlParent() override;
  bool TakesSubmissions() const override;
  void SubmitForm(TFormSubmission submission) override;
  void ObjectClicked(TFormControlObj* control, const std::string& onClick) override;
  void ScrollControlIntoView(int documentY) override;
  // Fires OnFormSubmit with the submission last queued.
  void DeliverFormSubmit();

  void VerticalScroll(plat::TScrollCode code, int trackPosition);
  void StartAutoScroll();
  // Document coordinates of a paint-panel point.
  int DocumentY(int panelY) const;
  void SetPanelCursor(plat::TCursor cursor);
  // A link run's address (not empty) as the visited list holds it: an
  // anchor of this page behind the page's name, any other name expanded.
  std::string VisitedFormOf(const std::string& link);
  void HorizontalScroll(plat::TScrollCode code, int& position);
  // Given to the document as the defaults of the next page.
  void GiveDocumentDefaults();
  // Font defaults changed: fonts re-derived, layout kept at its place.
  void FontDefaultsChanged(bool relayout);
  // Runs a change with Busy set; cleared again after, also on failure.
  void WithBusy(const std::function<void()>& change);
  // WithBusy with the hourglass shown; the cursor is restored after.
  void WithHourglass(const std::function<void()>& change);
  // RelayoutKeepingPosition for callers that are Busy already: no guard
  // and no OnScroll of its own.
  void LayOutKeepingPlace();
  // Moves the view to y, clamped to the scrollable range, in the bar and
  // the document together (no event, no repaint); the y it took.
  int MoveViewTo(int y);
  // The greatest horizontal position (0 when the document fits).
  int HorizontalLimit() const;

  std::unique_ptr<TPageParser> parser_;
  // The submission waiting for its posted delivery; the token tells a
  // posted call whether the viewer still exists.
  TFormSubmission queuedSubmission_;
  std::shared_ptr<int> postToken_ = std::make_shared<int>(0);
  // The handler SetOnScript gave the document.
  TScriptEvent scriptHandler_;
  std::unique_ptr<plat::TPanel> borderPanel_;
  std::unique_ptr<TPaintPanel> paintPanel_;
  std::unique_ptr<T32ScrollBar> vScrollBar_;
  std::unique_ptr<plat::TScrollBar> hScrollBar_;
  std::unique_ptr<TSectionList> document_;
  plat::TTimer autoScrollTimer_;
  // Advances the document's animated pictures.
  plat::TTimer animationTimer_;
  uint32_t lastAutoScrollStep_ = 0;

  std::string documentFileName_;
  std::string pageTitle_;
  std::string pageBase_;
  std::string pageBaseTarget_;
  TPageEncoding pageEncoding_;

  bool viewImages_ = true;
  plat::TColor defBackground_ = plat::clBtnFace;
  THTMLBorderStyle borderStyle_ = THTMLBorderStyle::htFocused;
  int historyMaxCount_ = 0;
  std::string defFontName_ = "Times New Roman";
  std::string defPreFontName_ = "Courier New";
  int defFontSize_ = 12;
  plat::TColor defFontColor_ = plat::clBtnText;
  plat::TColor defHotSpotColor_ = plat::clBlue;
  plat::TColor defVisitedLinkColor_ = plat::clPurple;
  plat::TColor defOverLinkColor_ = plat::clBlue;
  int visitedMaxCount_ = 50;
  int imageCacheCount_ = 5;
  bool noSelect_ = false;
  TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
  uint8_t charSet_ = plat::Charset::Default;
  int marginHeight_ = 5;
  int marginWidth_ = 10;
  std::string serverRoot_;
  THtmlOptions htOptions_ = 0;
};
