// The viewer as the host of its document: repaints, background changes,
// layout errors, scripts, pictures and the animation timer the document
// asks for.
#include "document/SectionList.h"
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

bool TPageView::AnswersImageRequests() const { return static_cast<bool>(OnImageRequest); }

const std::string* TPageView::RequestImage(const std::string& name, bool& pending) {
  TMemoryStream* stream = nullptr;
  OnImageRequest(this, name, stream);
  pending = stream && stream == WaitStream();
  return stream && !pending ? &stream->Data : nullptr;
}

std::string TPageView::ExpandImageName(const std::string& name) { return ExpandLinkName(name); }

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
