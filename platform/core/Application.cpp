/*
 * Runs and ends the message loop, reports exceptions in message boxes and drives timers, all
 * through Windows(). Closing the main form leads through MainFormClosed to Terminate, which sets
 * the flag and quits the loop that Run entered.
 */
#include "platform/core/Application.h"

#include "platform/core/Form.h"

namespace plat {

TApplication& Application() {
  static TApplication app;
  return app;
}

void TApplication::Run() {
  terminated_ = false;
  if (mainForm_ && !mainForm_->Closed()) Windows().RunMessageLoop();
}

void TApplication::Terminate() {
  terminated_ = true;
  Windows().QuitMessageLoop();
}

void TApplication::ProcessMessages() { Windows().ProcessMessages(); }

void TApplication::MainFormClosed() { Terminate(); }

void TApplication::ShowException(const std::exception& e) {
  std::string message = e.what();
  if (!message.empty() && message.back() != '.') message += '.';
  Windows().ShowMessage(message, title_, TMsgBoxKind::Error);
}

// Call this only from inside a catch block, as RunGuarded does: the bare throw rethrows the
// exception being handled and ends the program if there is none.
void TApplication::HandleException() {
  try {
    throw;
  } catch (const std::exception& e) {
    ShowException(e);
  } catch (...) {
    Windows().ShowMessage("Unknown error.", title_, TMsgBoxKind::Error);
  }
}

void TApplication::CancelHint() {
  if (hintForm && hintForm->Host()) hintForm->Host()->HideTooltip();
}

void TApplication::SetScreenCursor(TCursor cursor) {
  screenCursor_ = cursor;
  if (mainForm_) mainForm_->ShowCursor(cursor);
}

TTimer::~TTimer() {
  if (id_) Windows().StopTimer(id_);
}

void TTimer::SetInterval(int ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Restart();
}

// Stops the old timer before starting another, so one object never has two; an id_ of 0 means
// none. Set OnTimer before enabling, since assigning it later starts nothing.
void TTimer::Restart() {
  if (id_) {
    Windows().StopTimer(id_);
    id_ = 0;
  }
  if (enabled_ && interval_ > 0 && OnTimer)
    id_ = Windows().StartTimer(interval_, [this] {
      if (OnTimer) OnTimer();
    });
}

}  // namespace plat
