/*
 * Holds the state shared by a whole document and wraps the cell operations that work on its
 * blocks. LayOut and Paint stop the animation timer around the inherited call, and Paint also
 * settles which form controls stay visible. During a hit test the blocks write HoverRun and
 * HoverImage here, and LinkAtPoint turns changes into marks and repaints. Selected text travels
 * the other way: the blocks read SelStart and SelEnd and feed a collector. Repaints, the timer and
 * picture names go through Host, which may be null.
 */
#include "document/SectionList.h"

#include <algorithm>

#include "document/DocumentHost.h"
#include "document/Fonts.h"
#include "document/InlineObjects.h"
#include "document/SelText.h"
#include "platform/core/ScopeGuard.h"
#include "images/ImageCache.h"
#include "markup/UrlTarget.h"

// The base is handed this before the members of this class are constructed, so its constructor
// must do no more than keep the pointer.
TSectionList::TSectionList(TDocumentHost* host) : TCell(this), Host(host) {}

TSectionList::~TSectionList() { Reset(); }

void TSectionList::SetDefaults(const std::string& fontFace, const std::string& fixedFace,
                               bool hoverLinksOn, plat::TColor background,
                               plat::TColor hoverColor, plat::TColor visitedColor,
                               plat::TColor linkColor, plat::TColor textColor, int baseSize) {
  FontFace = fontFace.substr(0, 33);
  FixedFontFace = fixedFace.substr(0, 33);
  HoverLinksOn = hoverLinksOn;
  HoverColor = hoverColor;
  VisitedColor = visitedColor;
  LinkColor = linkColor;
  TextColor = textColor;
  BaseFontSize = baseSize;
  SetBackColor(background);
  // Comes last, when the faces, colours and base size hold their new values.
  RefreshFonts();
}

void TSectionList::SetBackColor(plat::TColor color) {
  BackColor = color;
  if (Host) Host->DocumentBackgroundChanged();
}

void TSectionList::SetBackImageName(const std::string& name) {
  // The cache key is made from BackImageFile, so the use has to be given back before that name is
  // cleared below.
  if (backImageUse_) ImageCache().ReleaseUse(ImageCacheKey(BackImageFile));
  backImageUse_ = false;
  BackImage = nullptr;
  BackImageMask = nullptr;
  BackImageName = name;
  BackImageFile.clear();
  BackImageTried = false;
}

// Fetches the background on first demand. With images off or no name set, nothing is marked as
// tried, so a later call can still fetch it once that changes.
const plat::Bitmap* TSectionList::GetBackImage() {
  if (!ImagesOn || BackImageTried || BackImageName.empty() || BackImage) return BackImage;
  BackImageFile = PictureFileName(BackImageName);
  TTransparency kind = trOpaque;
  bool pending = false, fromCache = false;
  const plat::MaskBitmap* mask = nullptr;
  BackImage = FetchImage(BackImageFile, kind, pending, fromCache, mask);
  if (BackImage) {
    BackImageMask = mask;
    // Remembers that a cache use is held; SetBackImageName and Reset give it back only when this
    // is set.
    backImageUse_ = true;
  } else if (pending) {
    AddPendingImage(BackImageFile, this);
  }
  // Set whatever the outcome, so that a missing or pending picture is not requested again by each
  // call.
  BackImageTried = true;
  return BackImage;
}

void TSectionList::SetScrollY(int y) {
  if (y == ScrollY) return;
  ScrollY = y;
  // Stays set until the next Paint has finished, which then treats all placed controls as needing
  // a fresh decision.
  ScrollMoved = true;
}

void TSectionList::InvalidateSurface() {
  if (Host) Host->RepaintDocument();
}

void TSectionList::ClearHover() {
  if (HoverRun || HoverImage) InvalidateSurface();
  if (HoverRun) HoverRun->MarkHovered(false);
  if (HoverImage) HoverImage->SetHovered(false);
  HoverRun = nullptr;
  HoverImage = nullptr;
}

// Uses the same walk as CopySelectionTo with another collector, so indents and line ends follow
// the same rules in both.
int TSectionList::SelectionLength() {
  if (SelStart >= SelEnd) return 0;
  SelTextCount counter;
  CollectSelectedText(counter);
  return counter.Finish();
}

// Without room for a terminator the result is 0 and the buffer is untouched. An empty selection
// leaves an empty string and gives 1.
int TSectionList::CopySelectionTo(char* buffer, int size) {
  int result = 0;
  if (size >= 1) {
    buffer[0] = '\0';
    result = 1;
  }
  if (SelStart >= SelEnd || size < 1) return result;
  SelTextBuf collector(buffer, size);
  CollectSelectedText(collector);
  return collector.Finish();
}

// Adds the heights of the blocks before index. An index past the end is treated as the last block:
// heights 10, 20 and 30 with index 5 give 30. An empty list makes the limit -1 and the sum 0.
int TSectionList::HeightAbove(int index) const {
  int sum = 0;
  int limit = std::min(index, Count() - 1);
  for (int i = 0; i < limit; ++i) sum += (*this)[i]->BlockHeight;
  return sum;
}

// The order matters: the cache use is released while BackImageFile still holds its name, and the
// hover pointers are dropped before the blocks they point into are freed.
void TSectionList::Reset() {
  // Only a use that was taken is given back: a background that never loaded
  // must not take one from an image of the same name.
  if (backImageUse_) ImageCache().ReleaseUse(ImageCacheKey(BackImageFile));
  backImageUse_ = false;
  PendingImages.clear();
  BackImage = nullptr;
  BackImageMask = nullptr;
  BackImageName.clear();
  BackImageFile.clear();
  BackImageTried = false;
  PlacedControls.clear();
  Animations.Clear();
  SetAnimationTimerOn(false);
  ImageMaps.ClearAndFree();
  SelStart = SelEnd = 0;
  LinkRuns.clear();
  HoverRun = nullptr;
  HoverImage = nullptr;
  ClearAndFree();
  BlockStore.Clear();
  // The blocks referred to the controls; the forms own them.
  Forms.clear();
  // Only now that no run refers to them.
  FontTable.Clear();
}

bool TSectionList::AsksHostForImages() const { return Host && Host->AnswersImageRequests(); }

// A host that answers image requests is given the name as the page wrote it; any other host
// expands it first. Without a host the name is unchanged.
std::string TSectionList::PictureFileName(const std::string& name) const {
  return Host && !AsksHostForImages() ? Host->ExpandImageName(name) : name;
}

uint32_t TSectionList::AnimationClock() const { return Host ? Host->AnimationClock() : 0; }

void TSectionList::SetAnimationTimerOn(bool on) {
  // The host hears only of real changes, so pausing and resuming can be called freely. An interval
  // of 0 stops the timer.
  if (on == animationTimerOn_ || !Host) return;
  animationTimerOn_ = on;
  Host->SetAnimationTimer(on ? TGifAnimations::TickMs : 0);
}

void TSectionList::PauseAnimations() { SetAnimationTimerOn(false); }

void TSectionList::ResumeAnimations() { SetAnimationTimerOn(!Animations.Empty()); }

void TSectionList::AnimationTick() {
  Animations.Tick(AnimationClock(), [this](const plat::TRect& rect) {
    if (Host) Host->RepaintDocumentRect(rect);
  });
}

// Null means no such map; TSection::LinkAtPoint then treats the picture as one without areas.
const TMapItem* TSectionList::FindMap(const std::string& key) const {
  for (const TMapItem* map : ImageMaps)
    if (map->MapKey == key) return map;
  return nullptr;
}

int TSectionList::LayOut(plat::Canvas& canvas, int y, int width, int& widest, int& position) {
  ++LayoutCount;
  PauseAnimations();
  // Controls are sized before the blocks are laid out, because line breaking reads their widths.
  for (TFormControlObj* control : PlacedControls) control->SizeForCanvas(canvas);
  int height = TCell::LayOut(canvas, y, width, widest, position);
  // A new layout plays every animation from its first frame.
  Animations.RestartAll(AnimationClock());
  ResumeAnimations();
  return height;
}

int TSectionList::Paint(plat::Canvas& canvas, const plat::TRect& clip, int clipWidth, int x,
                        int y) {
  VisibleBottom = ScrollY + clip.Bottom;
  PauseAnimations();
  // The timer runs again however the paint ends.
  plat::TScopeExit resume([this] { ResumeAnimations(); });
  // Drawing marks again the animations that are in view.
  Animations.BeginPaint();
  // A control outside the clip keeps standing as the paint that last
  // covered it left it, unless the view moved since.
  for (TFormControlObj* control : PlacedControls)
    if (ScrollMoved || ControlInClip(*control, clip)) control->Shown = false;
  // Controls whose Shown was cleared above and is still false after this call are the ones hidden
  // next.
  int result = TCell::Paint(canvas, clip, clipWidth, x, y);
  HideUnpaintedControls(clip);
  // Cleared only now, since HideUnpaintedControls still depends on it.
  ScrollMoved = false;
  return result;
}

// Both hover pointers are emptied first, so a point over nothing ends the old hover. They are
// compared with the old values afterwards, and an unchanged hover causes no repaint.
bool TSectionList::LinkAtPoint(plat::Canvas& canvas, int x, int y,
                               std::unique_ptr<TUrlTarget>& target, TFormControlObj*& control) {
  TFontObj* oldRun = HoverRun;
  TImageObj* oldImage = HoverImage;
  HoverRun = nullptr;
  HoverImage = nullptr;
  bool found = TCell::LinkAtPoint(canvas, x, y, target, control);
  // With HoverLinksOn off the run is still recorded but not marked. Pictures below are marked
  // regardless of that setting.
  if (HoverLinksOn && HoverRun != oldRun) {
    if (oldRun) oldRun->MarkHovered(false);
    if (HoverRun) HoverRun->MarkHovered(true);
    InvalidateSurface();
  }
  if (HoverImage != oldImage) {
    if (oldImage) oldImage->SetHovered(false);
    if (HoverImage) HoverImage->SetHovered(true);
    InvalidateSurface();
  }
  return found;
}

// A paint covers the clip only: a control outside it that was not painted
// may still stand on screen, unless the view moved since (the viewer then
// repaints everything).
void TSectionList::HideUnpaintedControls(const plat::TRect& clip) {
  for (TFormControlObj* control : PlacedControls)
    if (!control->Shown && (ScrollMoved || ControlInClip(*control, clip))) control->Hide();
}

// Compares in view coordinates, top to bottom only. Touching is not overlapping: for a clip from 0
// to 100, a control at 100 is outside, and so is one 20 high at -20.
bool TSectionList::ControlInClip(const TFormControlObj& control, const plat::TRect& clip) const {
  const int top = control.DocumentY - ScrollY;
  return top < clip.Bottom && top + control.Height() > clip.Top;
}
