#pragma once
// The standard controls of the thin toolkit, drawn by us in the classic
// desktop look so every backend shows the same pixels: panel, label, push
// button and scroll bar.

#include <cstdint>
#include <functional>

#include "platform/core/Control.h"
#include "platform/core/PressableControl.h"

namespace plat {

// A plain container that fills itself with its colour.
class TPanel : public TControl {
 public:
  explicit TPanel(TControl* parent = nullptr);
  void Paint(Canvas& canvas) override;
  bool Opaque() const override { return true; }
  // A one-pixel frame around the panel (in the window-frame colour).
  bool Framed() const { return framed_; }
  void SetFramed(bool framed);

 private:
  bool framed_ = false;
};

// One line of text at the top-left, on the parent's colour.
class TLabel : public TControl {
 public:
  explicit TLabel(TControl* parent = nullptr);
  void Paint(Canvas& canvas) override;
};

// A push button; OnClick fires on a left click or Space/Enter when focused.
class TButton : public TPressableControl {
 public:
  explicit TButton(TControl* parent = nullptr);
  void Paint(Canvas& canvas) override;
  // Enter clicks at once.
  void KeyDown(int& key, TShiftState shift) override;
};

enum class TScrollBarKind { sbHorizontal, sbVertical };
enum class TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll,
};

// A scroll bar with 32-bit range, page and position. The user's actions
// come in as Scroll(code, trackPosition); the default reaction moves the
// position as the component library's bar does and fires OnScroll, whose
// handler may change the new position.
class TScrollBar : public TControl {
 public:
  using TScrollEvent = std::function<void(TScrollBar* sender, TScrollCode code, int& position)>;

  explicit TScrollBar(TControl* parent = nullptr, TScrollBarKind kind = TScrollBarKind::sbVertical);
  ~TScrollBar() override;

  TScrollBarKind Kind() const { return kind_; }
  int Position() const { return position_; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  int PageSize() const { return page_; }
  void SetPosition(int position);
  void SetParams(int position, int min, int max);
  void SetPageSize(int page);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int v) { smallChange_ = v; }
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int v) { largeChange_ = v; }
  // The position while the thumb is being dragged.
  int TrackPosition() const { return tracking_ ? trackPos_ : position_; }
  // Thickness the bars of this toolkit have.
  static constexpr int kThickness = 16;

  TScrollEvent OnScroll;

  // The user worked the bar.
  virtual void Scroll(TScrollCode code, int trackPosition);

  void Paint(Canvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  // Highest position the bar lets the thumb reach.
  int MaxPosition() const;

 private:
  enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };
  struct Layout {
    int length = 0;       // along the bar
    int button = 0;       // each arrow button
    int thumbStart = 0;   // from the bar's start
    int thumbLength = 0;  // 0: no thumb
  };
  Layout ComputeLayout(int forPosition) const;
  Part PartAt(int x, int y) const;
  int Along(int x, int y) const { return kind_ == TScrollBarKind::sbVertical ? y : x; }
  // The step of the pressed arrow or track part; none for the thumb.
  void StepPressedPart();
  void StartRepeat();
  void StopRepeat();
  void PaintArrowButton(Canvas& canvas, const TRect& r, bool upOrLeft, bool pressed) const;

  TScrollBarKind kind_;
  int position_ = 0, min_ = 0, max_ = 100, page_ = 0;
  int smallChange_ = 1, largeChange_ = 1;
  Part pressed_ = Part::None;
  bool tracking_ = false;
  int trackPos_ = 0;
  int grabOffset_ = 0;
  uint64_t repeatTimer_ = 0;
};

// The classic raised or sunken three-dimensional frame of buttons and
// scroll-bar parts.
void DrawClassicBevel(Canvas& canvas, const TRect& r, bool pressed);

}  // namespace plat
