#pragma once
// TFramedBox: the common frame of edit boxes, memos, list boxes and
// drop-down lists: a sunken (or, for pop-up lists, a one-pixel) edge, a
// white inside, optional scroll bars along the right and bottom inside the
// edge, and a client area that is what is left. Also the clipboard glue the
// text boxes share.

#include <memory>
#include <string>

#include "platform/core/Control.h"
#include "platform/core/StdControls.h"

namespace plat {

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TFramedBox : public TControl {
 public:
  enum class TEdge { Sunken, Line };

  explicit TFramedBox(TControl* parent = nullptr, TEdge edge = TEdge::Sunken);

  TEdge Edge() const { return edge_; }
  int EdgeWidth() const { return edge_ == TEdge::Sunken ? 2 : 1; }
  // Which scroll bars show; they stay while shown and are disabled when
  // there is nothing to scroll, as the classic memo has them.
  TScrollStyle ScrollBars() const { return scrollStyle_; }
  void SetScrollBars(TScrollStyle style);
  // The area inside the edge and the scroll bars, in this control's
  // coordinates.
  TRect InnerRect() const;
  // Sizes the control so the inner area is width x height.
  void SetClientSize(int width, int height);

  bool CanFocus() const override { return Showing() && Enabled(); }
  void Paint(Canvas& canvas) override;
  void Resize() override;

 protected:
  // The bars (null when their style does not show them).
  TScrollBar* VerticalBar() const { return vbar_.get(); }
  TScrollBar* HorizontalBar() const { return hbar_.get(); }
  // Called when the user moves a bar to a new position.
  virtual void Scrolled(TScrollBarKind, int) {}
  // Paints the inside (InnerRect), already filled with the inside colour.
  virtual void PaintInside(Canvas&) {}
  TColor InsideColor() const { return Enabled() ? clWindow : clBtnFace; }

 private:
  void PlaceBars();

  TEdge edge_;
  TScrollStyle scrollStyle_ = TScrollStyle::ssNone;
  std::unique_ptr<TScrollBar> vbar_, hbar_;
};

// The toolkit clipboard as 8-bit text of a code page (the window system
// keeps UTF-16).
void SetClipboardBytes(const std::string& text, int codePage);
std::string ClipboardBytes(int codePage);

}  // namespace plat
