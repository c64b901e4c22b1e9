#pragma once
// TPaintPanel: the surface the document is drawn on and the mouse is read
// from. Each paint renders only the part that needs it into an off-screen
// bitmap of exactly that size (background, then the document) and copies it
// in one piece, so nothing flickers. A window that is itself painted into a
// picture in memory is drawn into directly.

#include <functional>
#include <memory>

#include "platform/core/StdControls.h"

class TPageView;

class TPaintPanel : public plat::TPanel {
 public:
  TPaintPanel(TPageView* viewer, plat::TControl* parent);

  void Paint(plat::Canvas& canvas) override;
  // Covers its area whenever it paints at all (not during a layout).
  bool Opaque() const override;
  void DblClick(plat::TShiftState shift, int x, int y) override;

  // Draws the document onto the off-screen surface of the paint in progress.
  std::function<void(plat::Canvas& offscreen)> PaintCallback;
  TPageView* Viewer;

 private:
  // Background, then the document; the surface covers the paint's area.
  void PaintOffscreen(plat::Canvas& offscreen);

  // A paint is in progress; a nested one (from a handler) is skipped.
  bool painting_ = false;
};
