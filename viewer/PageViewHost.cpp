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
