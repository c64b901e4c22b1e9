#pragma once
// The application object: the title, the message loop, the default error
// report, the global cursor override, and the hint controls of the whole
// program. TTimer: a timer component on the backend's timers.

#include <exception>
#include <functional>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/WindowSystem.h"

namespace plat {

class TForm;
class TControl;

class TApplication {
 public:
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // The form whose closing ends the program.
  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form) { mainForm_ = form; }
  // Runs the message loop until the main form closes or Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }
  void ProcessMessages();
  void MainFormClosed();

  // The default error report: the message with a full stop added, in an
  // error box captioned with the title.
  void ShowException(const std::exception& e);
  void HandleException();

  // Hides the tooltip on show at once.
  void CancelHint();
  // Milliseconds the mouse must rest before a hint shows.
  int HintPause() const { return 500; }

  // A cursor for the whole program (crDefault: none).
  TCursor ScreenCursor() const { return screenCursor_; }
  void SetScreenCursor(TCursor cursor);

  // Shown on the form that shows a hint now (set by forms).
  TForm* hintForm = nullptr;

 private:
  std::string title_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  TCursor screenCursor_ = crDefault;
};

TApplication& Application();

// A timer component: Interval in milliseconds, OnTimer while Enabled.
class TTimer {
 public:
  TTimer() = default;
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  ~TTimer();

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> OnTimer;

 private:
  void Restart();
  int interval_ = 1000;
  bool enabled_ = false;
  uint64_t id_ = 0;
};

}  // namespace plat
