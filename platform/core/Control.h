#pragma once
// TControl: the base of every visible element of the thin toolkit.
//
// A control has bounds in its parent's client coordinates, may be aligned to
// an edge of its parent or fill it, may be anchored to its parent's right or
// bottom edge, and paints itself with the drawing surface in its own
// coordinates (0, 0 is its top-left pixel). Controls do not own one another:
// their C++ owners keep them alive; a parent only refers to its children and
// a control leaving its parent (or dying) unlinks itself.
//
// Input reaches a control through its form (Form.h), which finds the control
// under the mouse, captures the mouse while a button is held and tracks the
// focus. The virtual handlers below do the control's own work and fire the
// matching event when one is assigned.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Canvas.h"
#include "platform/core/Color.h"
#include "platform/core/Font.h"
#include "platform/core/Geometry.h"
#include "platform/core/Input.h"

namespace plat {

class TForm;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using TAnchors = uint8_t;
enum : TAnchors { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TControl {
 public:
  using TNotifyEvent = std::function<void(TControl* sender)>;
  using TMouseEvent =
      std::function<void(TControl* sender, TMouseButton button, TShiftState shift, int x, int y)>;
  using TMouseMoveEvent = std::function<void(TControl* sender, TShiftState shift, int x, int y)>;
  using TKeyEvent = std::function<void(TControl* sender, int& key, TShiftState shift)>;
  using TKeyPressEvent = std::function<void(TControl* sender, char& key)>;
  using TMouseWheelEvent = std::function<void(TControl* sender, TShiftState shift, int wheelDelta,
                                              TPoint mousePos, bool& handled)>;

  explicit TControl(TControl* parent = nullptr);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  // --- tree ---
  TControl* Parent() const { return parent_; }
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Children() const { return children_; }
  // The form this control lies on (itself for a form), or null.
  virtual TForm* Form();

  // --- geometry (parent's client coordinates) ---
  int Left() const { return bounds_.Left; }
  int Top() const { return bounds_.Top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  TRect BoundsRect() const { return bounds_; }
  TRect ClientRect() const { return {0, 0, Width(), Height()}; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors) { anchors_ = anchors; }
  // Inner margin that aligned children keep from this control's edges.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  // Top-left of this control in its form's client coordinates.
  TPoint FormOrigin() const;
  // Lays out the aligned and anchored children again.
  void Realign();

  // --- looks ---
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  // Visible, and so are all its parents.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // The colour; a control with ParentColor takes its parent's.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& caption);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }
  // ShowHint follows the parent until set.
  bool ShowHint() const;
  void SetShowHint(bool v) {
    showHint_ = v;
    parentShowHint_ = false;
  }

  // --- painting ---
  // Draws the control (not its children) in its own coordinates; the clip
  // rectangle of the canvas is the part that needs drawing.
  virtual void Paint(Canvas& canvas);
  // True when Paint (with the children's) covers every pixel of the
  // control, so that nothing drawn beneath it is ever seen. By default:
  // when an opaque child covers all of it.
  virtual bool Opaque() const;
  void Invalidate();
  void Invalidate(const TRect& rect);  // in this control's coordinates
  // Paints what is invalid at once.
  void Update();
  void Repaint() {
    Invalidate();
    Update();
  }

  // --- focus ---
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Place among its siblings in the Tab order (0 first). A control joins at
  // the end when it gets a parent; setting a place moves it there and the
  // siblings after it move down by one.
  int TabOrder() const;
  void SetTabOrder(int order);
  // The children in Tab order.
  const std::vector<TControl*>& TabList() const { return tabList_; }
  virtual bool CanFocus() const;
  bool Focused() const;
  void SetFocus();

  // --- hit testing ---
  // The deepest showing, enabled-or-not child at a point of this control,
  // or this control itself.
  TControl* ControlAtPoint(int x, int y);

  // --- input, called by the form ---
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();
  // A left double click (the second press); by default also a MouseDown.
  virtual void DblClick(TShiftState shift, int x, int y);
  // True when handled.
  virtual bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyUp(int& key, TShiftState shift);
  // A character was typed (named so as not to meet X11's KeyPress macro).
  virtual void KeyPressed(char& key);
  virtual void DoEnter();
  virtual void DoExit();
  // After the bounds changed.
  virtual void Resize();

  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnClick, OnMouseEnter, OnMouseLeave, OnEnter, OnExit, OnResize;
  TMouseEvent OnDblClick;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseWheelEvent OnMouseWheel;

 protected:
  // Fills `area` (client coordinates) with the brush, but not where an
  // opaque child or later sibling will paint over it: a window's panels
  // nest and overlap, and each would otherwise fill the whole window once
  // more.
  void FillBehindChildren(Canvas& canvas, const TRect& area) const;

  // Called when a child was added or removed, or its alignment changed.
  virtual void ChildrenChanged() { Realign(); }
  // The area aligned children share (client rect minus the border width).
  virtual TRect AlignArea() const;

 private:
  void ApplyAnchors(int oldWidth, int oldHeight);

  TControl* parent_ = nullptr;
  std::vector<TControl*> children_;
  std::vector<TControl*> tabList_;
  TRect bounds_;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_ = akLeft | akTop;
  int borderWidth_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_{"MS Sans Serif", 8, clWindowText};
  TCursor cursor_ = crDefault;
  std::string caption_;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  bool tabStop_ = false;
  bool aligning_ = false;
};

}  // namespace plat
