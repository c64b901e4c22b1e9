#pragma once
// TPaintPanel: the surface the document is drawn on and the mouse is read
// from. Each paint renders only the part that needs it into an off-screen
// bitmap of exactly that size (background, then the document) and copies it
// in one piece, so nothing flickers.

#include <functional>
#include <memory>

#include "platform/core/StdControls.h"

class TPageView;

class TPaintPanel : public plat::TPanel {
 public:
  TPaintPanel(TPageView* viewer, plat::TControl* parent);

  void Paint(plat::Canvas& canvas) override;
  void DblClick(plat::TShiftState shift, int x, int y) override;

  std::function<void()> PaintCallback;
  TPageView* Viewer;
  // The surface of the paint in progress; null between paints.
  plat::Canvas* OffscreenCanvas = nullptr;
};
