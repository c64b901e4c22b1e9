// The viewer as the host of its document: repaints, background changes,
// layout errors and scripts the document asks for.
#include "platform/core/Application.h"
#include "platform/core/WindowSystem.h"
#include "viewer/PageView.h"

void TPageView::RepaintDocument() { paintPanel_->Invalidate(); }

void TPageView::DocumentBackgroundChanged() { BackgroundChanged(document_.get()); }

// The block is already left out; the user is told once per block, as a modal
// error, when there is a screen to tell it on.
void TPageView::ReportLayoutError(const std::string& message) {
  if (plat::HasWindowSystem())
    plat::Windows().ShowMessage(message, plat::Application().Title(), plat::TMsgBoxKind::Error);
}

bool TPageView::TakesScripts() const { return static_cast<bool>(scriptHandler_); }

void TPageView::RunScript(const std::string& name, const std::string& language,
                          const std::string& script) {
  scriptHandler_(this, name, language, script);
}

plat::TControl* TPageView::ControlParent() { return paintPanel_.get(); }

bool TPageView::TakesSubmissions() const { return static_cast<bool>(OnFormSubmit); }

// The event comes after the click that submitted has been handled, from the
// message loop; a later submission before then replaces the values.
void TPageView::SubmitForm(TFormSubmission submission) {
  if (!OnFormSubmit) return;
  queuedSubmission_ = std::move(submission);
  if (!plat::HasWindowSystem()) {
    DeliverFormSubmit();
    return;
  }
  std::weak_ptr<int> token = postToken_;
  plat::Windows().Post([this, token] {
    if (!token.expired()) DeliverFormSubmit();
  });
}

void TPageView::DeliverFormSubmit() {
  if (!OnFormSubmit) return;
  const TFormSubmission& s = queuedSubmission_;
  OnFormSubmit(this, s.Action, s.Target, s.EncType, s.Method, s.Results);
}

void TPageView::ObjectClicked(TFormControlObj* control, const std::string& onClick) {
  if (OnObjectClick) OnObjectClick(this, control, onClick);
}

// A control that takes the focus off screen (by Tab) is scrolled to.
void TPageView::ScrollControlIntoView(int documentY) {
  int top = VerticalPosition();
  int room = paintPanel_->Height() - TopMargin;
  if (documentY < top || documentY > top + room - 30) SetVerticalPosition(documentY);
}
