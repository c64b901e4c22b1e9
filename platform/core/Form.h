#pragma once
// TForm: a top-level window. It owns the native window (through the
// backend's FormHost), routes input to its controls (capture while a button
// is held, hover tracking with enter/leave, focus, key preview, hints) and
// paints the whole control tree on request.

#include <memory>
#include <string>

#include "platform/core/Control.h"
#include "platform/core/WindowSystem.h"

namespace plat {

class TForm : public TControl {
 public:
  TForm();
  ~TForm() override;

  TForm* Form() override { return this; }

  // --- window ---
  void SetCaption(const std::string& caption) override;
  // Outer size and screen position. SetOuterBounds keeps the minimum size.
  int OuterLeft() const { return outerLeft_; }
  int OuterTop() const { return outerTop_; }
  int OuterWidth() const;
  int OuterHeight() const;
  void SetOuterBounds(int left, int top, int width, int height);
  void SetClientSize(int width, int height);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetMinOuterSize(int width, int height);
  int MinOuterWidth() const { return minWidth_; }
  int MinOuterHeight() const { return minHeight_; }

  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }

  void Show();
  // Closes the window; the program ends when its main form closes.
  void Close();
  bool Closed() const { return closed_; }

  TNotifyEvent OnShow, OnClose;

  // --- focus and mouse state ---
  TControl* ActiveControl() const { return active_; }
  void FocusControl(TControl* control);
  // Moves the focus to the next (or previous) control in Tab order that has
  // TabStop and can take the focus, going round at the ends; Tab and
  // Shift+Tab do this unless the key-preview handler took the key.
  enum class TTabDirection { Forward, Backward };
  void SelectNext(TTabDirection direction);
  // The control the mouse belongs to from a button press to its release
  // (null when no button is held).
  TControl* MouseCapture() const { return capture_; }

  // --- pop-up ---
  // A pop-up (the list of a drop-down list) is a child of the form painted
  // above the others. A press anywhere else closes it and goes no further,
  // as the system's drop-down lists do; onClose runs whenever it closes.
  void ShowPopup(TControl* popup, std::function<void()> onClose);
  void ClosePopup();
  TControl* Popup() const { return popup_; }
  // The control the mouse is over, or null when it is outside the window.
  TControl* ControlUnderMouse() const { return hover_; }
  // Last mouse position in client coordinates.
  TPoint MousePos() const { return mouse_; }
  // Shows a cursor at once, before the next mouse move asks for one.
  void ShowCursor(TCursor cursor);

  // --- backend side: events arrive here in client coordinates ---
  void HandleMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void HandleMouseMove(TShiftState shift, int x, int y);
  void HandleMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void HandleDoubleClick(TMouseButton button, TShiftState shift, int x, int y);
  void HandleMouseWheel(TShiftState shift, int delta, int x, int y);
  void HandleMouseLeaveWindow();
  void HandleKeyDown(int key, TShiftState shift);
  void HandleKeyUp(int key, TShiftState shift);
  void HandleKeyPress(char key);
  // The window was resized by the user or the window manager.
  void HandleResize(int clientWidth, int clientHeight);
  void HandleMoved(int outerLeft, int outerTop);
  // The user asked the window to close (the system close command).
  void HandleCloseRequest();

  // Paints the part rect (client coordinates) of the whole tree. The
  // canvas's pixel (0,0) stands for the client point `at`: a canvas on a
  // band of the window (a picture painted a strip at a time) gives the
  // band's top left.
  void PaintTo(Canvas& canvas, const TRect& rect, TPoint at = {});

  // --- used by controls ---
  void InvalidateArea(const TRect& formRect);
  void UpdateNow();
  void ControlRemoved(TControl* control);
  FormHost* Host() const { return host_.get(); }

  void Paint(Canvas& canvas) override;

 private:
  void PaintControl(TControl* control, Canvas& canvas, const TRect& rect, TPoint at);
  TControl* Target(int x, int y) const;
  TControl* BeginPress(int x, int y);
  TPoint ToControl(TControl* control, int x, int y) const;
  // Closes an open pop-up when a press lands outside it; true when it did.
  bool PressClosesPopup(int x, int y);
  void UpdateHover(TControl* now);
  void UpdateCursor();
  void UpdateHint();
  template <typename F>
  void Guarded(F&& f);

  std::unique_ptr<FormHost> host_;
  int outerLeft_ = 0, outerTop_ = 0;
  int minWidth_ = 0, minHeight_ = 0;
  bool keyPreview_ = false;
  bool shown_ = false;
  bool closed_ = false;
  TControl* active_ = nullptr;
  TControl* capture_ = nullptr;
  TControl* pressed_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* popup_ = nullptr;
  std::function<void()> popupClosed_;
  TPoint mouse_;
  std::string shownHint_;
  TControl* hintControl_ = nullptr;
  uint64_t hintTimer_ = 0;
  TCursor shownCursor_ = crDefault;
};

}  // namespace plat
