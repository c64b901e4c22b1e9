// The viewer as the host of its document: repaints, background changes,
// layout errors, scripts, pictures and the animation timer the document
// asks for.
#include "document/SectionList.h"
#include "platform/core/Application.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "platform/core/WindowSystem.h"
#include "viewer/LinkedFiles.h"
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

bool TPageView::AnswersImageRequests() const { return static_cast<bool>(OnImageRequest); }

const std::string* TPageView::RequestImage(const std::string& name, bool& pending) {
  TMemoryStream* stream = nullptr;
  OnImageRequest(this, name, stream);
  pending = stream && stream == WaitStream();
  return stream && !pending ? &stream->Data : nullptr;
}

// A picture named in the page's 8-bit code page is also found on a disc
// whose file names are UTF-8, as links are.
std::string TPageView::ExpandImageName(const std::string& name) {
  std::string full = ExpandLinkName(name);
  if (!plat::ResolveExistingFile(full).empty()) return full;
  std::string found = FindLinkedFile(full, plat::CodePageOfCharset(document_->FontCharset));
  return found.empty() ? full : found;
}

uint32_t TPageView::AnimationClock() {
  return plat::HasWindowSystem() ? plat::Windows().TickCount() : 0;
}

void TPageView::RepaintDocumentRect(const plat::TRect& rect) { paintPanel_->Invalidate(rect); }

void TPageView::SetAnimationTimer(int intervalMs) {
  animationTimer_.SetEnabled(false);
  if (intervalMs <= 0) return;
  animationTimer_.SetInterval(intervalMs);
  animationTimer_.OnTimer = [this] { document_->AnimationTick(); };
  animationTimer_.SetEnabled(true);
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
