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
  bool BackImageTried = false;
  int VisibleBottom = 0;
  std::vector<TFormControlObj*> PlacedControls;
  // The fonts and links of every run and marker of the document's blocks.
  TFontTable FontTable{this};
  TLinkRunList LinkRuns;
  TFontObj* HoverRun = nullptr;
  bool HoverLinksOn = false;
  TImageObj* HoverImage = nullptr;
  bool DummyCaretOn = false;
  // The inline state of the builder filling the document, while one does.
  TRunStyle* Builder = nullptr;
};
