#include "viewer/PaintPanel.h"

#include <new>
#include <stdexcept>

#include "platform/core/Canvas.h"
#include "platform/core/ScopeGuard.h"
#include "viewer/PageView.h"

TPaintPanel::TPaintPanel(TPageView* viewer, plat::TControl* parent)
    : plat::TPanel(parent), Viewer(viewer) {}

void TPaintPanel::Paint(plat::Canvas& canvas) {
  if (Viewer->LayoutInProgress || painting_) return;
  Viewer->UpdateBorder();
  plat::TRect clip = canvas.ClipRect().Intersect(ClientRect());
  if (clip.IsEmpty()) return;
  // A window painted into a picture in memory needs no second picture:
  // a fresh surface on the same pixels stands for the off-screen one.
  if (plat::Bitmap* target = canvas.MemoryTarget()) {
    std::unique_ptr<plat::Canvas> surface = plat::Graphics().CreateCanvas(*target);
    surface->SetWindowOrg(canvas.WindowOrg().X, canvas.WindowOrg().Y);
    surface->SetClipRect(clip);
    PaintOffscreen(*surface);
    return;
  }
  plat::Bitmap bitmap;
  try {
    bitmap.SetSize(clip.Width(), clip.Height());
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Out of Resources");
  }
  std::unique_ptr<plat::Canvas> offscreen = plat::Graphics().CreateCanvas(bitmap);
  offscreen->SetWindowOrg(clip.Left, clip.Top);
  offscreen->SetClipRect(clip);
  PaintOffscreen(*offscreen);
  canvas.BitBlt(clip.Left, clip.Top, clip.Width(), clip.Height(), bitmap, 0, 0,
                plat::RasterOp::SrcCopy);
}

bool TPaintPanel::Opaque() const { return !Viewer->LayoutInProgress && !painting_; }

void TPaintPanel::PaintOffscreen(plat::Canvas& offscreen) {
  plat::TScopedValue<bool> painting(painting_, true);
  Viewer->PaintBackground(offscreen);
  if (PaintCallback) PaintCallback(offscreen);
}

// The double click replaces the second press: the viewer selects the word
// under it and sees no mouse-down.
void TPaintPanel::DblClick(plat::TShiftState shift, int x, int y) {
  if (OnDblClick) OnDblClick(this, plat::TMouseButton::mbLeft, shift, x, y);
  if (shift & plat::ssLeft) Viewer->PanelDoubleClick(shift, x, y);
}
