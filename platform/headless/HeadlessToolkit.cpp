/*
 * Plays the part of a screen by calling the form's handlers directly and painting into bitmaps.
 * Time is a counter that moves only in AdvanceWith, so timers fire only inside that call. Posted
 * calls wait in a queue until RunPosted drains it; the compound input methods do so at their end,
 * while single mouse and key steps leave it waiting. Invalidate only gathers an area, which the
 * host's Paint later draws into its buffer; RenderFresh and RenderBands go round that buffer.
 */
#include "platform/headless/HeadlessToolkit.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Canvas.h"
#include "platform/raster/RasterGraphics.h"

namespace plat::headless {

HeadlessSystem::HeadlessSystem() = default;
HeadlessSystem::~HeadlessSystem() {
  // Unregisters only itself: a system set in its place since then stays installed.
  if (HasWindowSystem() && &Windows() == this) SetWindowSystem(nullptr);
}

HeadlessSystem& HeadlessSystem::Install() {
  static HeadlessSystem system;
  raster::InstallRasterGraphics();
  system.Reset();
  SetWindowSystem(&system);
  return system;
}

// The clock and the timer ids run on across a reset, so an id kept from before it cannot stop a
// newer timer.
void HeadlessSystem::Reset() {
  timers_.clear();
  posted_.clear();
  boxes.clear();
  answers.clear();
  shellCalls.clear();
  clipboard.clear();
  whileBoxOpen = nullptr;
  quitRequested = false;
  screen = {1024, 768};
  frame = {0, 0};
}

std::unique_ptr<FormHost> HeadlessSystem::CreateFormHost(TForm& form) {
  return std::make_unique<HeadlessFormHost>(form);
}

uint64_t HeadlessSystem::StartTimer(int intervalMs, std::function<void()> tick) {
  uint64_t id = nextTimer_++;
  // An interval of 0 would leave the timer due at the same instant after each tick, and
  // AdvanceWith would never end.
  int interval = std::max(1, intervalMs);
  timers_[id] = Timer{interval, now_ + static_cast<uint32_t>(interval), std::move(tick)};
  return id;
}

void HeadlessSystem::StopTimer(uint64_t id) { timers_.erase(id); }

void HeadlessSystem::Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

void HeadlessSystem::RunPosted() {
  while (!posted_.empty()) {
    // Taken off the queue before it runs, so a nested RunPosted cannot run it twice. Calls it
    // posts itself run in this same drain.
    auto call = std::move(posted_.front());
    posted_.pop_front();
    try {
      call();
    } catch (...) {
      Application().HandleException();
    }
  }
}

void HeadlessSystem::RunMessageLoop() {
  // Does not wait for a quit: it drops an earlier request, drains the queue once and returns, with
  // no timer fired.
  quitRequested = false;
  RunPosted();
}

void HeadlessSystem::ProcessMessages() { RunPosted(); }

void HeadlessSystem::Advance(int ms) { AdvanceWith(ms, {}); }

void HeadlessSystem::AdvanceShowing(TForm& form, int ms) {
  HostOf(form).Paint();
  AdvanceWith(ms, [this, &form] { HostOf(form).Paint(); });
}

void HeadlessSystem::AdvanceWith(int ms, const std::function<void()>& afterEach) {
  uint32_t end = now_ + static_cast<uint32_t>(std::max(0, ms));
  // Calls already waiting run at the old time, before the search, so timers they start can still
  // fall due within this span.
  RunPosted();
  for (;;) {
    // The earliest due timer at or before the end, if any.
    auto next = timers_.end();
    // The search starts over each round because handlers may add or remove timers. The strict
    // comparison lets the lowest id win among timers due at the same time.
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due))
        next = it;
    if (next == timers_.end()) break;
    // From 1000, advancing 120 with a timer of 50 fires at 1050 and 1100, leaves it due at 1150
    // and ends at 1120. The new due time is stored before the tick, which may erase the entry.
    now_ = std::max(now_, next->second.due);
    next->second.due = now_ + static_cast<uint32_t>(next->second.interval);
    auto tick = next->second.tick;  // the handler may stop its own timer
    try {
      tick();
    } catch (...) {
      Application().HandleException();
    }
    RunPosted();
    if (afterEach) afterEach();
  }
  now_ = end;
}

MsgResult HeadlessSystem::ShowMessage(const std::string& text, const std::string& caption,
                                      TMsgBoxKind kind) {
  if (whileBoxOpen) {
    // Emptied before the call, so a box opened from within does not run it again, and it may set a
    // new one for the next box.
    auto during = std::move(whileBoxOpen);
    whileBoxOpen = nullptr;
    during();
  }
  MsgResult answer = kind == TMsgBoxKind::Question ? MsgResult::No : MsgResult::Ok;
  // Looked at only after the hook has run, so the hook can still queue the answer to this very
  // box.
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  // Recorded once answered, so boxes opened during the hook stand before this one in the list.
  boxes.push_back({text, caption, kind, answer});
  return answer;
}

void HeadlessSystem::ShellRun(const std::string& verb, const std::string& file,
                                  const std::string& params, const std::string& directory,
                                  int showCommand) {
  shellCalls.push_back({verb, file, params, directory, showCommand});
}

void HeadlessSystem::MouseMove(TForm& form, int x, int y, TShiftState shift) {
  form.HandleMouseMove(shift, x, y);
}

void HeadlessSystem::MouseDown(TForm& form, int x, int y, TMouseButton button, TShiftState shift) {
  // A press reports its own button as held; MouseUp passes the shift state without it, since the
  // button is up by then.
  TShiftState held = button == TMouseButton::mbLeft    ? ssLeft
                     : button == TMouseButton::mbRight ? ssRight
                                                       : ssMiddle;
  form.HandleMouseDown(button, shift | held, x, y);
}

void HeadlessSystem::MouseUp(TForm& form, int x, int y, TMouseButton button, TShiftState shift) {
  form.HandleMouseUp(button, shift, x, y);
}

void HeadlessSystem::Click(TForm& form, int x, int y, TMouseButton button, TShiftState shift) {
  MouseMove(form, x, y, shift);
  MouseDown(form, x, y, button, shift);
  MouseUp(form, x, y, button, shift);
  RunPosted();
}

void HeadlessSystem::DoubleClick(TForm& form, int x, int y) {
  Click(form, x, y);
  // Takes the place of the second press, so the form sees no second HandleMouseDown, only the
  // release that follows.
  form.HandleDoubleClick(TMouseButton::mbLeft, ssLeft, x, y);
  form.HandleMouseUp(TMouseButton::mbLeft, 0, x, y);
  RunPosted();
}

void HeadlessSystem::Wheel(TForm& form, int x, int y, int delta, TShiftState shift) {
  form.HandleMouseWheel(shift, delta, x, y);
  RunPosted();
}

void HeadlessSystem::LeaveWindow(TForm& form) { form.HandleMouseLeaveWindow(); }

void HeadlessSystem::KeyDown(TForm& form, int key, TShiftState shift) {
  form.HandleKeyDown(key, shift);
}

void HeadlessSystem::KeyUp(TForm& form, int key, TShiftState shift) {
  form.HandleKeyUp(key, shift);
}

void HeadlessSystem::PressKey(TForm& form, int key, TShiftState shift) {
  KeyDown(form, key, shift);
  KeyUp(form, key, shift);
  RunPosted();
}

void HeadlessSystem::TypeText(TForm& form, std::string_view text) {
  for (char c : text) form.HandleKeyPress(c);
  RunPosted();
}

void HeadlessSystem::Resize(TForm& form, int clientWidth, int clientHeight) {
  form.HandleResize(clientWidth, clientHeight);
  RunPosted();
}

void HeadlessSystem::RequestClose(TForm& form) {
  form.HandleCloseRequest();
  RunPosted();
}

HeadlessFormHost& HeadlessSystem::HostOf(TForm& form) {
  // The cast is unchecked: the form's host must have come from this class's CreateFormHost.
  return *static_cast<HeadlessFormHost*>(form.Host());
}

const Bitmap& HeadlessSystem::Render(TForm& form) { return HostOf(form).Paint(); }

// Paints into a bitmap of its own, so the host's buffer, its invalid area and its paint count stay
// as they were.
Bitmap HeadlessSystem::RenderFresh(TForm& form) {
  Bitmap bitmap(form.ClientWidth(), form.ClientHeight());
  auto canvas = Graphics().CreateCanvas(bitmap);
  form.PaintTo(*canvas, form.ClientRect());
  return bitmap;
}

bool HeadlessSystem::RenderBands(TForm& form, int rows, const BandSink& take) {
  const int width = form.ClientWidth(), height = form.ClientHeight();
  // A window without area counts as fully painted, and the sink is not called.
  if (width <= 0 || height <= 0) return true;
  rows = std::clamp(rows, 1, height);
  Bitmap band;
  for (int top = 0; top < height; top += rows) {
    // With height 250 and rows 100 the bands start at 0, 100 and 200 and use 100, 100 and 50 rows.
    // The bitmap keeps its 100 rows, so in the last band those past the used ones hold older
    // pixels.
    const int used = std::min(rows, height - top);
    // A new band starts white, as RenderFresh does. The form paints every
    // pixel of what it is asked for (it fills what its children leave), so
    // the next band need not be whitened first.
    if (band.Width() != width || band.Height() != rows) band.SetSize(width, rows);
    auto canvas = Graphics().CreateCanvas(band);
    form.PaintTo(*canvas, TRect{0, top, width, top + used}, TPoint{0, top});
    if (!take(band, top, used)) return false;
  }
  return true;
}

void HeadlessFormHost::SetBounds(int left, int top, int width, int height) {
  outer = TRect::FromSize(left, top, width, height);
}

// One rectangle holds everything, so two distant changes also repaint what lies between them.
void HeadlessFormHost::Invalidate(const TRect& rect) { invalid_ = invalid_.Union(rect); }

void HeadlessFormHost::UpdateNow() { Paint(); }

const Bitmap& HeadlessFormHost::Paint() {
  if (buffer_.Width() != form_.ClientWidth() || buffer_.Height() != form_.ClientHeight()) {
    buffer_.SetSize(form_.ClientWidth(), form_.ClientHeight());
    // The old picture does not fit the new size, so the whole client area is drawn again.
    invalid_ = form_.ClientRect();
  }
  TRect area = invalid_.Intersect(form_.ClientRect());
  // Cleared before painting, so whatever the form invalidates while it paints is kept for the next
  // Paint.
  invalid_ = {};
  if (!area.IsEmpty()) {
    auto canvas = Graphics().CreateCanvas(buffer_);
    form_.PaintTo(*canvas, area);
    ++paints;
  }
  return buffer_;
}

}  // namespace plat::headless
