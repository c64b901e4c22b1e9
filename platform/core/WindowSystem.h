#pragma once
// What a toolkit backend provides: top-level windows for forms, timers and
// posted calls, the message loop, clipboard, message boxes, the system
// "open" action and a few screen facts. Everything else of the toolkit
// (controls, layout, focus, input routing, painting) is ours and the same on
// every backend; see Control.h and Form.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Input.h"

namespace plat {

class TForm;

// The native window behind a form. Coordinates are the form's client area.
class FormHost {
 public:
  virtual ~FormHost() = default;
  // 8-bit text in the ANSI code page.
  virtual void SetCaption(const std::string& caption) = 0;
  // Outer bounds on the screen.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  virtual void SetMinSize(int width, int height) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Marks part of the client area for repainting; the backend then asks
  // the form to paint it (TForm::PaintTo) when it gets round to it.
  virtual void Invalidate(const TRect& rect) = 0;
  // Paints what is invalid now.
  virtual void UpdateNow() = 0;
  virtual void SetCursor(TCursor cursor) = 0;
  // A tooltip near a client point; empty text hides it.
  virtual void ShowTooltip(const std::string& text, TPoint clientPoint) = 0;
  virtual void HideTooltip() = 0;
};

enum class TMsgBoxKind { Question /* Yes, No */, Error /* OK */, Information /* OK */ };
// The button a message box was closed with (the Windows ID numbers).
enum class MsgResult : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// How the shell shows a started program (the Windows SW_ numbers).
struct ShowCommand {
  enum : int { Hide = 0, Normal = 1 };
};

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  virtual std::unique_ptr<FormHost> CreateFormHost(TForm& form) = 0;
  virtual TSize ScreenSize() = 0;
  // Outer size minus client size of a top-level window.
  virtual TSize FrameSize() = 0;

  // A repeating timer; the callback runs on the user-interface thread.
  virtual uint64_t StartTimer(int intervalMs, std::function<void()> tick) = 0;
  virtual void StopTimer(uint64_t id) = 0;
  // Runs the call from the message loop, after the current event.
  virtual void Post(std::function<void()> call) = 0;
  // Milliseconds since some fixed moment (GetTickCount).
  virtual uint32_t TickCount() = 0;
  // How far the pointer must move with a button held before a press counts
  // as a drag rather than a click (the desktop's drag distance).
  virtual int DragDistance() { return 4; }

  virtual void RunMessageLoop() = 0;
  virtual void QuitMessageLoop() = 0;
  // Handles the events that are waiting, then returns.
  virtual void ProcessMessages() = 0;

  // Clipboard text as UTF-16.
  virtual void SetClipboardText(const std::u16string& text) = 0;
  virtual std::u16string ClipboardText() = 0;

  // A modal message box; texts are 8-bit ANSI.
  virtual MsgResult ShowMessage(const std::string& text, const std::string& caption,
                                TMsgBoxKind kind) = 0;

  // The system's document-execution function. verb empty: the default
  // action. Results are not reported (nobody looks at them).
  virtual void ShellRun(const std::string& verb, const std::string& file,
                            const std::string& params, const std::string& directory,
                            int showCommand) = 0;
};

// The installed backend (one per process).
WindowSystem& Windows();
void SetWindowSystem(WindowSystem* system);
bool HasWindowSystem();

}  // namespace plat
