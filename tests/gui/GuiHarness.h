#pragma once
// Runs the real menu program under an X display and works it from outside
// like a user: finds its window, reads its caption, place and pixels, clicks
// and types through xdotool, and waits for the process to end.
//
// Every wait is bounded (10 s by default) and only ever turns into a
// failure message: nothing here asserts how fast anything happens.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/core/Geometry.h"
#include "tests/support/TempDisc.h"

namespace gui {

constexpr int kTimeoutMs = 10000;

// Empty when an X display can be used; otherwise why not, worded for the
// person running the tests.
std::string DisplayProblem();

struct CommandResult {
  int status = -1;     // exit status; -1 when it could not run or timed out
  std::string output;  // standard output
};
enum class ErrorOutput { Shown, Discarded };
// Runs a program with an argument vector (no shell), waiting at most
// timeoutMs; a program still running then is killed.
CommandResult RunCommand(const std::vector<std::string>& argv, int timeoutMs = kTimeoutMs,
                         ErrorOutput errors = ErrorOutput::Shown);

// The width and height of the X screen.
plat::TSize ScreenSize();

// The CLIPBOARD selection's text, or empty (through xclip).
std::string ClipboardText();

// Only one test at a time may work the display: the mouse pointer, the
// keyboard focus and the clipboard are shared by every window on it. Test
// programs run side by side (ctest -j) take turns through this lock, held
// from construction to destruction.
class DisplayLock {
 public:
  DisplayLock();
  ~DisplayLock();
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_ = -1;
};

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The menu program copied into a disc folder and started there.
class MenuProcess {
 public:
  // Copies ${TOLVANE_BINARY_DIR}/apps/tolvane into the folder and starts the
  // copy with the folder as working directory; extraEnv holds NAME=value
  // entries added to the environment.
  explicit MenuProcess(const testing_support::TempDisc& disc,
                       const std::vector<std::string>& extraEnv = {});
  // Kills the program if it is still running.
  ~MenuProcess();
  MenuProcess(const MenuProcess&) = delete;
  MenuProcess& operator=(const MenuProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Started() const { return pid_ > 0; }

  // Waits for the program's visible top-level window; 0 when none came.
  unsigned long FindWindow(int timeoutMs = kTimeoutMs);
  unsigned long Window() const { return window_; }
  // All visible top-level windows of the program now (its tooltips too).
  std::vector<unsigned long> VisibleWindows() const;
  // Waits for a visible window of the program, other than its main window,
  // with this caption (a message box); 0 when none came.
  unsigned long FindDialog(const std::string& caption, int timeoutMs = kTimeoutMs) const;
  // Waits until a window of the program is no longer shown.
  bool WaitUntilHidden(unsigned long window, int timeoutMs = kTimeoutMs) const;

  std::string Caption() const;
  // The place and size of the main window, or of another one.
  WindowGeometry Geometry() const { return GeometryOf(window_); }
  static WindowGeometry GeometryOf(unsigned long window);
  // The client size of the main window (with no window manager, the whole
  // X window).
  plat::TSize ClientSize() const;
  // The window's pixels as they are on the screen now.
  plat::Bitmap Screenshot() const;
  // Waits until the window shows more than one colour, which an unpainted
  // window (all black on Xvfb) never does; false if that never came.
  bool WaitForPaint(int timeoutMs = kTimeoutMs) const;

  // Moves the mouse pointer to a point of the window.
  void MoveMouse(int x, int y) const;
  // Moves it to the middle of another window of the program.
  void MoveMouseOnto(unsigned long window) const;
  // Clicks a mouse button at a point of the window.
  void Click(int x, int y, int button = 1) const;
  // Resizes the window from outside, as a user dragging its frame would.
  void Resize(int width, int height) const;
  // Asks the window to close as a window manager's close button does
  // (WM_DELETE_WINDOW).
  void RequestClose() const;
  // Gives the window the keyboard focus, so typed keys reach it.
  void Focus() const;
  // xdotool key names ("Escape", "ctrl+a"): pressed and released in turn.
  void Keys(const std::vector<std::string>& keys) const;
  // Gives another window of the program (a message box) the keyboard
  // focus and types keys into it.
  void KeysTo(unsigned long window, const std::vector<std::string>& keys) const;
  void KeyDown(const std::string& key) const;
  void KeyUp(const std::string& key) const;

  // The exit status once the program has ended (128 + n for signal n), or
  // nothing if it still runs after timeoutMs.
  std::optional<int> WaitForExit(int timeoutMs = kTimeoutMs);
  // True while the process has not ended.
  bool Running();
  void Kill();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  unsigned long window_ = 0;
};

}  // namespace gui
