#pragma once
// TSectionList: the whole document. A cell (the page's column) plus what is
// document-wide: default fonts and colours, the page background, the
// selection, the scroll offset, the link runs, the hover state, and the
// host it asks for repaints, error reports and scripts (DocumentHost.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/Cell.h"
#include "document/Fonts.h"
#include "document/InlineObjects.h"
#include "images/ImageKind.h"
#include "document/RunStyle.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Font.h"

class TDocumentHost;
class SelTextCount;

class TSectionList : public TCell {
 public:
  explicit TSectionList(TDocumentHost* host);
  ~TSectionList() override;

  // The viewer's defaults, before each page is built.
  void SetDefaults(const std::string& fontFace, const std::string& fixedFace, bool hoverLinksOn,
                   plat::TColor background, plat::TColor hoverColor, plat::TColor visitedColor,
                   plat::TColor linkColor, plat::TColor textColor, int baseSize);
  void SetBackColor(plat::TColor color);
  void SetBackImageName(const std::string& name);
  // The page's background picture, fetched once (none while pictures are off).
  const plat::Bitmap* GetBackImage();
  // A picture by name from the shared cache, loaded into it when it is not
  // there yet (through ImageRequest when the host answers image requests,
  // else from the file). A picture returned counts one use of its cache
  // entry, which the caller gives back under ImageCacheKey(name). None when
  // the picture cannot be had, and also when the host says it comes later
  // (pending). kind may change to the picture's own transparency; mask is
  // the entry's mask.
  const plat::Bitmap* FetchImage(const std::string& name, TTransparency& kind, bool& pending,
                                 bool& fromCache, const plat::MaskBitmap*& mask);
  // The cache key of a picture name: upper case, control characters and
  // blanks trimmed from both ends.
  static std::string ImageCacheKey(const std::string& name);
  bool IsPendingImage(const std::string& name) const;
  void AddPendingImage(const std::string& name, const void* requester);
  void SetScrollY(int y);
  // The link and picture under the mouse are drawn normally again.
  void ClearHover();
  // Characters copying the selection would give, and the copy itself into a
  // buffer of size bytes (with its terminating zero; returns bytes written
  // including it).
  int SelectionLength();
  int CopySelectionTo(char* buffer, int size);
  // Sum of the heights of the blocks before index (never the last block).
  int HeightAbove(int index) const;
  // Empties the document: blocks, selection, links, hover state.
  void Reset();

  int LayOut(plat::Canvas& canvas, int y, int width, int& widest, int& position) override;
  int Paint(plat::Canvas& canvas, const plat::TRect& clip, int clipWidth, int x, int y) override;
  bool LinkAtPoint(plat::Canvas& canvas, int x, int y, std::unique_ptr<TUrlTarget>& target,
                   TFormControlObj*& control) override;

  // Asks the surface to repaint (hover and selection changes).
  void InvalidateSurface();

  // Layouts done so far; lets tests and benchmarks see that scrolling and
  // hovering never lay the page out again.
  int LayoutCount = 0;
  // Above 0 while table cells are laid out only to learn their heights;
  // tables inside them then skip placing their own cells.
  int TableHeightPass = 0;
  // The height a table's HEIGHT in percent counts from: the view's height
  // less its top and bottom margins (set by the viewer before each layout).
  int PercentHeightRoom = 0;

  int BaseFontSize = 12;
  bool ImagesOn = true;
  int ScrollY = 0;
  bool ScrollMoved = false;
  int SelStart = 0;
  int SelEnd = 0;
  std::string FontFace = "Times New Roman";
  std::string FixedFontFace = "Courier New";
  plat::TColor TextColor = plat::clBtnText;
  plat::TColor VisitedColor = plat::clPurple;
  plat::TColor HoverColor = plat::clBlue;
  plat::TColor LinkColor = plat::clBlue;
  uint8_t FontCharset = plat::Charset::Default;
  plat::TFontStyles LinkDecoration = plat::fsUnderline;
  // May be null.
  TDocumentHost* Host;
  plat::TColor BackColor = plat::clBtnFace;
  const plat::Bitmap* BackImage = nullptr;
  const plat::MaskBitmap* BackImageMask = nullptr;
  std::string BackImageName;
  // The name the picture was fetched under (a full file name unless the
  // host answers image requests).
  std::string BackImageFile;
  bool BackImageTried = false;
  // The host's answer to an image request: the picture's bytes, null for
  // none, or pending set when the picture is to come later. Unset, pictures
  // are read from files.
  std::function<const std::string*(const std::string& name, bool& pending)> ImageRequest;
  // A picture name from the page made a full file name (the viewer's link
  // name rule).
  std::function<std::string(const std::string& name)> ExpandImageName;
  // Pictures the host said come later, with the object that asked; emptied
  // by Reset.
  std::vector<std::pair<std::string, const void*>> PendingImages;
  // Animated GIFs: the document's 50 ms animation timer advances the
  // animated images of gif/ that were drawn since its last tick. Until that
  // decoder is part of the engine a GIF shows its first frame and nothing
  // animates (see images/GifBridge.h).
  int VisibleBottom = 0;
  std::vector<TFormControlObj*> PlacedControls;
  // Owns the page's forms (and through them their controls).
  std::vector<std::unique_ptr<TDocumentForm>> Forms;
  // Hides the controls whose line was not painted in the last paint.
  void HideUnpaintedControls(const plat::TRect& clip);
  // The fonts and links of every run and marker of the document's blocks.
  TFontTable FontTable{this};
  TLinkRunList LinkRuns;
  TFontObj* HoverRun = nullptr;
  bool HoverLinksOn = false;
  TImageObj* HoverImage = nullptr;
  bool DummyCaretOn = false;
  // The inline state of the builder filling the document, while one does.
  TRunStyle* Builder = nullptr;

 private:
  // The background picture holds a use of its cache entry.
  bool backImageUse_ = false;
};
