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
#include "gif/GifAnimations.h"
#include "document/InlineObjects.h"
#include "images/ImageKind.h"
#include "images/MapItem.h"
#include "markup/Arena.h"
#include "markup/FreeList.h"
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
  // there yet (from the host when it answers image requests, else from the
  // file). A picture returned counts one use of its cache
  // entry, which the caller gives back under ImageCacheKey(name). None when
  // the picture cannot be had, and also when the host says it comes later
  // (pending). kind may change to the picture's own transparency; mask is
  // the entry's mask. A GIF of several frames comes back in animated (the
  // result is then none) when the caller gives it; without it the caller
  // gets the GIF's first frame. An animated GIF from the cache is the
  // entry's own object: a caller that is not the first to show it plays a
  // copy of it (fromCache tells).
  const plat::Bitmap* FetchImage(const std::string& name, TTransparency& kind, bool& pending,
                                 bool& fromCache, const plat::MaskBitmap*& mask,
                                 TGIFImage** animated = nullptr);
  // The cache key of a picture name: upper case, control characters and
  // blanks trimmed from both ends.
  static std::string ImageCacheKey(const std::string& name);
  bool IsPendingImage(const std::string& name) const;
  // The first client-side map of that (upper-case) name, or none. Maps
  // may stand before or after the images that use them.
  const TMapItem* FindMap(const std::string& key) const;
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
  // The name a picture of the page is fetched under: a full file name by
  // the host's link name rule, or the name as written when the host hands
  // pictures over itself.
  std::string PictureFileName(const std::string& name) const;
  // The host hands the page's pictures over itself (and may say a picture
  // comes later) rather than the document reading their files.
  bool AsksHostForImages() const;
  // Pictures the host said come later, with the object that asked; emptied
  // by Reset.
  std::vector<std::pair<std::string, const void*>> PendingImages;
  // The animated GIFs of the page. The animation timer (every
  // TGifAnimations::TickMs, from the first layout on, running only while
  // the list is not empty and never during layout or painting) advances
  // those drawn since the last paint began and repaints where they stand.
  TGifAnimations Animations;
  void AnimationTick();
  // The millisecond clock animations run on: the host's (virtual in the
  // headless toolkit), 0 without a host.
  uint32_t AnimationClock() const;
  int VisibleBottom = 0;
  std::vector<TFormControlObj*> PlacedControls;
  // The page's client-side image maps, in source order; emptied by Reset.
  TFreeList<TMapItem> ImageMaps;
  // Owns the page's forms (and through them their controls).
  std::vector<std::unique_ptr<TDocumentForm>> Forms;
  // Hides the controls whose line was not painted in the last paint.
  void HideUnpaintedControls(const plat::TRect& clip);
  // The control's rows meet the clip (panel coordinates).
  bool ControlInClip(const TFormControlObj& control, const plat::TRect& clip) const;
  // The fonts and links of every run and marker of the document's blocks.
  TFontTable FontTable{this};
  // The finished text blocks' characters, font runs and source maps that do
  // not fit inside the blocks (TSection::FinishText); given back by Reset,
  // once the blocks are gone.
  Arena BlockStore;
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
  // Runs the animation timer when there is something to animate.
  void ResumeAnimations();
  void PauseAnimations();
  void SetAnimationTimerOn(bool on);
  bool animationTimerOn_ = false;
};
