// The viewer and the mouse and keyboard: cursors and hot spots, selection
// by dragging and double-clicking, scrolling while a selection is dragged
// past the edge or with the middle button, the wheel and the scroll keys.
#include <algorithm>
#include <cstdlib>

#include "document/SectionList.h"
#include "markup/UrlTarget.h"
#include "platform/core/Form.h"
#include "platform/core/WindowSystem.h"
#include "viewer/PageView.h"

namespace {
// The program's own cursors (registered with the backend by number).
constexpr plat::TCursor kHandCursor = plat::crLinkHand;
constexpr plat::TCursor kUpDownCursor = plat::crUpDown;
constexpr plat::TCursor kUpCursor = plat::crScrollUp;
constexpr plat::TCursor kDownCursor = plat::crScrollDown;

// The caret position at a document point, and whether the point lies on the
// text itself; the line and cell the search also finds are not wanted here.
int CaretAt(TSectionList& document, int x, int documentY, bool& inside) {
  int caretX = 0, lineTop = 0, lineHeight = 0;
  TCell* cell = nullptr;
  return document.CaretAtPoint(plat::Graphics().ScreenCanvas(), x, documentY, caretX, cell,
                               lineTop, lineHeight, inside);
}
}  // namespace

// Takes an unsigned char so that bytes above 127 compare as 128 to 255; a signed char would make
// them negative and fail every test. Callers cast for this reason.
bool TPageView::IsWordChar(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == 165 ||
         c == 170 || c == 175 || (c >= 178 && c <= 180) || c == 184 || c == 186 || c >= 191;
}

// Turns a panel coordinate into a document one: y 30 with the view at 200 and a top margin of 5
// gives 225. Hit tests below go through it, so they follow the scroll position.
int TPageView::DocumentY(int panelY) const { return panelY + VerticalPosition() - TopMargin; }

void TPageView::SetPanelCursor(plat::TCursor cursor) {
  paintPanel_->SetCursor(cursor);
  if (plat::TForm* form = Form()) form->ShowCursor(cursor);
}

// A true result doesn't promise a link: the hit may be a form control, so callers test link before
// reading it.
bool TPageView::LinkAtMouse(int x, int y, std::unique_ptr<TUrlTarget>& link,
                            TFormControlObj*& control) {
  return document_->LinkAtPoint(plat::Graphics().ScreenCanvas(), x, DocumentY(y), link, control);
}

void TPageView::PanelMouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
  SetFocus();
  LinkJustFollowed = false;
  // Any button pressed during middle-button scrolling just ends that mode; the press starts no
  // selection and no new scroll.
  if (MiddleScrolling) {
    MiddleScrolling = false;
    SetPanelCursor(Cursor());
    AutoScrolling = false;
    return;
  }
  if (button == plat::TMouseButton::mbMiddle) {
    MiddleScrolling = true;
    MiddleDownY = y;
    SetPanelCursor(kUpDownCursor);
  } else if (button == plat::TMouseButton::mbLeft) {
    // A left press only prepares a selection: Dragging stays false until PanelMouseMove sees the
    // pointer go far enough, which lets PanelMouseUp tell a click from a drag.
    LeftDownOnDocument = true;
    LeftDownAt = {x, y};
    Dragging = false;
    Selecting = true;
    bool inside = false;
    SelectionAnchor = CaretAt(*document_, x, DocumentY(y), inside);
    // Without a caret position the old selection stays, and the negative anchor makes
    // ExtendSelectionTo do nothing for the rest of this drag.
    if (SelectionAnchor >= 0) {
      if (document_->SelStart != document_->SelEnd) paintPanel_->Invalidate();
      document_->SelStart = document_->SelEnd = SelectionAnchor;
      CaretIndex = SelectionAnchor;
    }
  }
}

void TPageView::PanelMouseMove(plat::TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
  if (MiddleScrolling) {
    // Movement of up to 20 pixels is a dead zone, the same one AutoScrollStep tests; a smaller
    // threshold here would start scrolling that the step stops at once.
    if (!AutoScrolling && std::abs(y - MiddleDownY) > 20) StartAutoScroll();
    return;
  }
  // Both stay empty off a link or over a form control, so leaving a link counts as a change below
  // and OnHotSpotCovered is told an empty address.
  std::string address, target;
  plat::TCursor cursor = plat::crArrow;
  std::unique_ptr<TUrlTarget> link;
  TFormControlObj* control = nullptr;
  if (LinkAtMouse(x, y, link, control)) {
    cursor = kHandCursor;
    if (link && !control) {
      address = link->Address;
      target = link->TargetFrame;
    }
  }
  TImageObj* image = nullptr;
  int ix = 0, iy = 0;
  if ((OnImageClick || OnImageOver) && document_->ImageAtPoint(x, DocumentY(y), image, ix, iy)) {
    if (OnImageOver) OnImageOver(this, image, shift, ix, iy);
  } else {
    bool inside = false;
    int caret = CaretAt(*document_, x, DocumentY(y), inside);
    if (caret >= 0 && inside && cursor != kHandCursor) cursor = Cursor();
  }
  SetPanelCursor(cursor);
  // The move events come from the panel, so the pointer's leaving it is noticed by polling in
  // HoverTimerTick, needed while a link or hover image is active.
  HoverTimer.SetEnabled(cursor == kHandCursor || document_->HoverImage != nullptr);
  if (address != CurrentLinkAddress || target != CurrentLinkTarget) {
    CurrentLinkAddress = address;
    CurrentLinkTarget = target;
    if (OnHotSpotCovered) OnHotSpotCovered(this, address);
  }
  bool leftHeld = (shift & plat::ssLeft) != 0;
  // Once true, Dragging holds until the button is released, so a pointer brought back near its
  // starting point goes on adjusting the selection.
  if (leftHeld && Selecting && !Dragging) Dragging = MovedPastDragDistance(x, y);
  if (!Dragging) return;
  if (leftHeld && !AutoScrolling && !noSelect_ && (y <= 0 || y >= Height())) StartAutoScroll();
  if (leftHeld && !noSelect_) ExtendSelectionTo(x, y);
}

void TPageView::PanelMouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  if (MiddleScrolling) {
    // A middle click leaves the mode on until the next press.
    if (!(button == plat::TMouseButton::mbMiddle && y == MiddleDownY)) {
      MiddleScrolling = false;
      SetPanelCursor(Cursor());
    }
    return;
  }
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
  if (OnImageClick || OnRightClick) {
    TImageObj* image = nullptr;
    int ix = 0, iy = 0;
    bool onImage = document_->ImageAtPoint(x, DocumentY(y), image, ix, iy);
    if (OnImageClick && onImage) OnImageClick(this, image, button, shift, ix, iy);
    if (button == plat::TMouseButton::mbRight && OnRightClick) {
      TRightClickParameters parameters;
      if (onImage) {
        parameters.ClickedImage = image;
        parameters.ImageOffsetX = ix;
        parameters.ImageOffsetY = iy;
      }
      std::unique_ptr<TUrlTarget> link;
      TFormControlObj* control = nullptr;
      // The link, the image and the word are looked up independently, so a linked picture reports
      // both its image and its address.
      if (LinkAtMouse(x, y, link, control) && link) {
        parameters.ClickedLinkAddress = link->Address;
        parameters.ClickedLinkTarget = link->TargetFrame;
      }
      std::string word;
      int after = 0, before = 0;
      if (WordAtPoint(x, y, word, after, before)) parameters.ClickedWord = word;
      OnRightClick(this, parameters);
    }
  }
  if (button != plat::TMouseButton::mbLeft) return;
  {
    TImageObj* image = nullptr;
    int ix = 0, iy = 0;
    if (document_->ImageAtPoint(x, DocumentY(y), image, ix, iy) && image->InputControl) {
      image->InputControl->ImageClicked(ix, iy);
      return;
    }
  }
  AutoScrolling = false;
  // A click that wobbled a pixel or two is still a click.
  if (Dragging || MovedPastDragDistance(x, y)) ExtendSelectionTo(x, y);
  Selecting = false;
  Dragging = false;
  std::unique_ptr<TUrlTarget> link;
  TFormControlObj* control = nullptr;
  // The press must have begun on the document too; a button released here after being pressed
  // elsewhere follows nothing.
  if (LeftDownOnDocument && LinkAtMouse(x, y, link, control)) {
    LeftDownOnDocument = false;
    // Form controls that are images (submit buttons) act once forms exist.
    if (link && !control && document_->SelEnd <= document_->SelStart) {
      // FollowLink reads these members rather than taking arguments, so they are set from the link
      // actually under the release point, which may differ from the last one hovered.
      CurrentLinkAddress = link->Address;
      CurrentLinkTarget = link->TargetFrame;
      link.reset();
      // Makes PanelDoubleClick ignore the second half of a double click on a link, which would
      // otherwise select a word in whatever page is now shown. The next press clears it.
      LinkJustFollowed = true;
      FollowLink();
    }
  }
  LeftDownOnDocument = false;
}

bool TPageView::MovedPastDragDistance(int x, int y) const {
  // At least 1, so a click without movement is no drag even if the system reports 0. The axes are
  // tested separately: with a distance of 4, moving 3 both across and down is still a click, and 4
  // along either one is a drag.
  const int distance = std::max(1, plat::Windows().DragDistance());
  return std::abs(x - LeftDownAt.X) >= distance || std::abs(y - LeftDownAt.Y) >= distance;
}

void TPageView::ExtendSelectionTo(int x, int y) {
  if (!Selecting || SelectionAnchor < 0) return;
  // A pointer beyond the edge counts as being on it, so the selection grows to the visible border
  // and further text joins as AutoScrollStep moves the view.
  y = std::clamp(y, 0, Height());
  bool inside = false;
  int caret = CaretAt(*document_, x, DocumentY(y), inside);
  if (caret >= 0 && !noSelect_) {
    // Dragging backwards works because the ends are sorted: anchor 50 and caret 30 select 30 to
    // 50. PanelMouseUp relies on this order when it checks for an empty selection.
    document_->SelStart = std::min(SelectionAnchor, caret);
    document_->SelEnd = std::max(SelectionAnchor, caret);
    paintPanel_->Invalidate();
  }
  if (caret >= 0) CaretIndex = caret;
}

// Finds the word under a panel point by walking both ways from the caret. On success before and
// after lie just outside the word: for characters 10 to 14 they are 9 and 15, and before is -1 at
// the document's start. CaretIndex moves even when no word is found, provided there is a caret
// position.
bool TPageView::WordAtPoint(int x, int y, std::string& word, int& after, int& before) {
  word.clear();
  bool inside = false;
  int caret = CaretAt(*document_, x, DocumentY(y), inside);
  if (caret >= 0) CaretIndex = caret;
  if (caret < 0 || !inside) return false;
  int p = CaretIndex;
  // On the right half of a block's last character the caret lies at the
  // block's end, which is also the next block's first position: the word
  // wanted is the one under the pointer, so read from that last character.
  int top = 0, index = 0;
  if (const TSectionBase* over = document_->BlockAtY(DocumentY(y), top, index);
      over && over->CharCount > 0 && p == over->FirstPosition + over->CharCount)
    --p;
  int q = p - 1;
  char ch = 0;
  TSectionBase* block = nullptr;
  if (!document_->CharAt(p, ch, block) || !IsWordChar(static_cast<unsigned char>(ch)))
    return false;
  TSectionBase* first = block;
  auto wordCharAt = [&](int position, char& c) {
    TSectionBase* b = nullptr;
    // A character of another block counts as a blank: words never run
    // across blocks.
    return document_->CharAt(position, c, b) && b == first &&
           IsWordChar(static_cast<unsigned char>(c));
  };
  while (wordCharAt(p, ch)) {
    word += ch;
    ++p;
  }
  while (q >= 0 && wordCharAt(q, ch)) {
    word.insert(word.begin(), ch);
    --q;
  }
  after = p;
  before = q;
  return true;
}

void TPageView::PanelDoubleClick(plat::TShiftState shift, int x, int y) {
  if (Busy || LinkJustFollowed) return;
  std::string word;
  int after = 0, before = 0;
  if (!noSelect_ && WordAtPoint(x, y, word, after, before)) {
    // SelEnd is exclusive, so after can be used as it is while before needs one added.
    document_->SelStart = before + 1;
    document_->SelEnd = after;
    CaretIndex = before + 1;
    paintPanel_->Invalidate();
  }
  if (OnMouseDouble) OnMouseDouble(this, plat::TMouseButton::mbLeft, shift, x, y);
}

void TPageView::HoverTimerTick() {
  plat::TForm* form = Form();
  // While the pointer is still over the panel, PanelMouseMove looks after the link state and the
  // timer keeps polling. Without a form the pointer counts as gone.
  if (form && form->ControlUnderMouse() == paintPanel_.get()) return;
  document_->ClearHover();
  HoverTimer.SetEnabled(false);
  if (!CurrentLinkAddress.empty()) {
    CurrentLinkAddress.clear();
    CurrentLinkTarget.clear();
    if (OnHotSpotCovered) OnHotSpotCovered(this, "");
  }
}

void TPageView::StartAutoScroll() {
  AutoScrolling = true;
  // Zero means no step taken yet, so the first step isn't held back by the 100 ms limit.
  lastAutoScrollStep_ = 0;
  AutoScrollStep();
  // The step above may already have found nothing to do and cleared AutoScrolling, so the timer is
  // started after it.
  if (AutoScrolling || MiddleScrolling) autoScrollTimer_.SetEnabled(true);
}

void TPageView::AutoScrollStep() {
  plat::TForm* form = Form();
  plat::TPoint origin = paintPanel_->FormOrigin();
  // The pointer is asked for afresh, since a mouse held still past the edge sends no move events
  // while scrolling must go on.
  plat::TPoint mouse = form ? form->MousePos() : plat::TPoint{};
  int mx = mouse.X - origin.X, my = mouse.Y - origin.Y;
  bool dragging = AutoScrolling && LeftDownOnDocument && (my <= 0 || my > Height());
  bool middle = MiddleScrolling && std::abs(my - MiddleDownY) > 20;
  if (!dragging && !middle) {
    autoScrollTimer_.SetEnabled(false);
    AutoScrolling = false;
    if (MiddleScrolling) SetPanelCursor(kUpDownCursor);
    return;
  }
  uint32_t now = plat::HasWindowSystem() ? plat::Windows().TickCount() : 0;
  // Unsigned subtraction keeps the interval right when the tick count wraps: from 0xFFFFFFF0 to
  // 0x60 gives 112, so the step runs.
  if (lastAutoScrollStep_ != 0 && now - lastAutoScrollStep_ < 100) return;
  // A real tick of 0 is stored as 1, because 0 is reserved for no step yet.
  lastAutoScrollStep_ = now == 0 ? 1 : now;
  int pos = VerticalPosition();
  if (dragging) {
    int s = vScrollBar_->SmallChange();
    // Distance sets the speed: with a small change of 16, a pointer 10 pixels above the panel
    // scrolls 16 a step and one 20 above scrolls 128.
    if (my < -15) pos -= 8 * s;
    else if (my <= 0) pos -= s;
    else if (my > Height() + 15) pos += 8 * s;
    else pos += s;
  } else {
    // Distance from the middle press sets the speed: 30 pixels below it moves 8 a step, 70 below
    // moves 32.
    int d = my - MiddleDownY;
    if (d < -60) pos -= 32;
    else if (d < -20) pos -= 8;
    else if (d > 60) pos += 32;
    else if (d > 20) pos += 8;
    SetPanelCursor(d < 0 ? kUpCursor : kDownCursor);
  }
  MoveViewTo(pos);
  // Comes after the move, since the caret search uses the new scroll position.
  ExtendSelectionTo(mx, my);
  paintPanel_->Invalidate();
}

bool TPageView::MouseWheel(plat::TShiftState, int wheelDelta, plat::TPoint) {
  // A positive delta scrolls up; the usual 120 of one wheel notch moves 60 pixels.
  SetVerticalPosition(VerticalPosition() - wheelDelta / 2);
  if (OnScroll) OnScroll(this);
  return true;
}

void TPageView::KeyDown(int& key, plat::TShiftState shift) {
  plat::TControl::KeyDown(key, shift);
  // Any key ends middle-button scrolling and does nothing else here, apart from what the base
  // class made of it.
  if (MiddleScrolling) {
    MiddleScrolling = false;
    SetPanelCursor(Cursor());
    return;
  }
  int pos = VerticalPosition(), old = pos;
  // A page step is one small step short of the panel height, so a strip of the old view stays
  // visible for the reader.
  int s = vScrollBar_->SmallChange(), large = paintPanel_->Height() - s;
  bool vertical = true;
  switch (key) {
    case plat::Key::Prior: pos -= large; break;
    case plat::Key::Next: pos += large; break;
    case plat::Key::Home: pos = 0; break;
    // Beyond the last valid position on purpose; MoveViewTo pulls it back so that the document's
    // end meets the panel's bottom.
    case plat::Key::End: pos = DocumentHeight; break;
    case plat::Key::Up: pos -= s; break;
    case plat::Key::Down: pos += s; break;
    default: vertical = false;
  }
  if (vertical) {
    pos = MoveViewTo(pos);
    paintPanel_->Invalidate();
    // A full single-line step is painted at once, so a held arrow key shows each step instead of
    // letting repaints pile up into jumps.
    if (std::abs(pos - old) == s) paintPanel_->Update();
  } else if (key == plat::Key::Left || key == plat::Key::Right) {
    int h = hScrollBar_->Position() + (key == plat::Key::Left ? -15 : 15);
    hScrollBar_->SetPosition(std::clamp(h, 0, HorizontalLimit()));
    paintPanel_->Invalidate();
  }
  if (OnScroll) OnScroll(this);
}
