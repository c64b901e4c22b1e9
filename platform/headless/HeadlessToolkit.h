#pragma once
// The headless toolkit: an in-memory window system. Tests and
// tolvane-render drive the real shell and viewer through it: they move and
// click the mouse, press keys, let virtual time pass so timers fire, answer
// message boxes, and read back the clipboard, the programs and documents
// "opened", the tooltip and cursor on show, and the pixels of a window.
// Windows paint through the raster surface, as on screen.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/core/Form.h"
#include "platform/core/WindowSystem.h"

namespace plat::headless {

class HeadlessFormHost;

struct ShownMessageBox {
  std::string text;
  std::string caption;
  TMsgBoxKind kind;
  MsgResult answer;
};

struct ShellCall {
  std::string verb;
  std::string file;
  std::string params;
  std::string directory;
  int showCommand;
};

class HeadlessSystem : public WindowSystem {
 public:
  HeadlessSystem();
  ~HeadlessSystem() override;

  // Installs a headless system (and the raster graphics) for this process;
  // later calls give the same one, reset to a fresh state.
  static HeadlessSystem& Install();
  // Forgets timers, posted calls, boxes, clipboard and shell calls.
  void Reset();

  // --- WindowSystem ---
  std::unique_ptr<FormHost> CreateFormHost(TForm& form) override;
  TSize ScreenSize() override { return screen; }
  TSize FrameSize() override { return frame; }
  uint64_t StartTimer(int intervalMs, std::function<void()> tick) override;
  void StopTimer(uint64_t id) override;
  void Post(std::function<void()> call) override;
  uint32_t TickCount() override { return now_; }
  void RunMessageLoop() override;
  void QuitMessageLoop() override { quitRequested = true; }
  void ProcessMessages() override;
  void SetClipboardText(const std::u16string& text) override { clipboard = text; }
  std::u16string ClipboardText() override { return clipboard; }
  MsgResult ShowMessage(const std::string& text, const std::string& caption,
                        TMsgBoxKind kind) override;
  void ShellRun(const std::string& verb, const std::string& file, const std::string& params,
                    const std::string& directory, int showCommand) override;

  // --- driving ---
  // Lets virtual time pass, firing due timers in order and running posted
  // calls after each.
  void Advance(int ms);
  // The same, with the window repainting what became invalid after each
  // timer and posted call, as a screen does (animations move on only where
  // they were drawn).
  void AdvanceShowing(TForm& form, int ms);
  void RunPosted();
  void MouseMove(TForm& form, int x, int y, TShiftState shift = 0);
  void MouseDown(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft,
                 TShiftState shift = 0);
  void MouseUp(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft,
               TShiftState shift = 0);
  // Move, press and release at a point; then run posted calls.
  void Click(TForm& form, int x, int y, TMouseButton button = TMouseButton::mbLeft,
             TShiftState shift = 0);
  void DoubleClick(TForm& form, int x, int y);
  void Wheel(TForm& form, int x, int y, int delta, TShiftState shift = 0);
  void LeaveWindow(TForm& form);
  void KeyDown(TForm& form, int key, TShiftState shift = 0);
  void KeyUp(TForm& form, int key, TShiftState shift = 0);
  // Down, then up; then run posted calls.
  void PressKey(TForm& form, int key, TShiftState shift = 0);
  // Types 8-bit text: one character event per byte, as a keyboard sends
  // them after their keys; then runs posted calls.
  void TypeText(TForm& form, std::string_view text);
  void Resize(TForm& form, int clientWidth, int clientHeight);
  void RequestClose(TForm& form);

  // What the window shows now: invalid parts are painted first, as the
  // screen would.
  const Bitmap& Render(TForm& form);
  // The whole window painted afresh.
  Bitmap RenderFresh(TForm& form);
  // The same pixels a band of `rows` rows at a time (the last band may be
  // shorter), so the whole picture is never held: `take` gets the band, the
  // client row its top stands for and its rows in use, and ends the
  // painting by returning false (as RenderBands then does).
  using BandSink = std::function<bool(const Bitmap& band, int top, int rows)>;
  bool RenderBands(TForm& form, int rows, const BandSink& take);
  HeadlessFormHost& HostOf(TForm& form);

  // --- state tests read and set ---
  TSize screen{1024, 768};
  TSize frame{0, 0};
  std::u16string clipboard;
  std::vector<ShownMessageBox> boxes;
  // Answers for the next message boxes, in order; when none is queued a
  // question is answered No and other boxes OK.
  std::deque<MsgResult> answers;
  // Runs while a message box is open (the user may move the mouse, time
  // passes); called once per box before it is answered.
  std::function<void()> whileBoxOpen;
  std::vector<ShellCall> shellCalls;
  bool quitRequested = false;

 private:
  struct Timer {
    int interval;
    uint32_t due;
    std::function<void()> tick;
  };
  void AdvanceWith(int ms, const std::function<void()>& afterEach);

  std::map<uint64_t, Timer> timers_;
  uint64_t nextTimer_ = 1;
  std::deque<std::function<void()>> posted_;
  uint32_t now_ = 1000;
};

class HeadlessFormHost : public FormHost {
 public:
  explicit HeadlessFormHost(TForm& form) : form_(form) {}
  void SetCaption(const std::string& caption) override { this->caption = caption; }
  void SetBounds(int left, int top, int width, int height) override;
  void SetMinSize(int width, int height) override { minSize = {width, height}; }
  void Show() override { visible = true; }
  void Hide() override { visible = false; }
  void Invalidate(const TRect& rect) override;
  void UpdateNow() override;
  void SetCursor(TCursor cursor) override { this->cursor = cursor; }
  void ShowTooltip(const std::string& text, TPoint) override { tooltip = text; }
  void HideTooltip() override { tooltip.clear(); }

  const Bitmap& Paint();

  std::string caption;
  TRect outer;
  TSize minSize;
  bool visible = false;
  TCursor cursor = crDefault;
  std::string tooltip;
  int paints = 0;

 private:
  TForm& form_;
  Bitmap buffer_;
  TRect invalid_;
};

}  // namespace plat::headless
