// The native window of a form: an Fl_Double_Window that shows what the form
// paints through the raster surface and hands every input event to the
// form's Handle... calls. FLTK's own widget behaviour (keyboard navigation,
// Escape closing the window) is kept out of the way: every key is ours.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Bitmap.h"
#include "platform/core/Canvas.h"
#include "platform/core/CodePage.h"
#include "platform/core/Form.h"
#include "platform/fltk/FltkInternal.h"

// FLTK last: it brings Xlib, whose macros (KeyPress, None, Bool ...) would
// rewrite the declarations above.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

namespace plat::fltk {
namespace {

// A borderless window the window manager leaves alone, for hints.
class TooltipWindow : public Fl_Window {
 public:
  TooltipWindow() : Fl_Window(0, 0, 1, 1) {
    end();
    set_override();
    set_tooltip_window();
  }

  void ShowText(const std::string& utf8, int screenX, int screenY) {
    lines_.clear();
    size_t start = 0;
    while (start <= utf8.size()) {
      size_t end = utf8.find('\n', start);
      if (end == std::string::npos) end = utf8.size();
      lines_.push_back(utf8.substr(start, end - start));
      start = end + 1;
    }
    fl_font(kFont, kSize);
    int width = 0;
    for (const std::string& line : lines_)
      width =
          std::max(width, static_cast<int>(fl_width(line.c_str(), static_cast<int>(line.size()))));
    int w = width + 2 * kPad + 2;
    int h = static_cast<int>(lines_.size()) * fl_height() + 2 * kPad;
    // Kept on the screen, as the system keeps its own tooltips.
    int x = std::max(0, std::min(screenX, Fl::w() - w));
    int y = std::max(0, std::min(screenY, Fl::h() - h));
    resize(x, y, w, h);
    if (!shown()) show();
    redraw();
  }

 private:
  void draw() override {
    fl_color(fl_rgb_color(0xFF, 0xFF, 0xE1));  // the system's info background
    fl_rectf(0, 0, w(), h());
    fl_color(FL_BLACK);
    fl_rect(0, 0, w(), h());
    fl_font(kFont, kSize);
    int y = kPad + fl_height() - fl_descent();
    for (const std::string& line : lines_) {
      // Drawn as plain text: no '@' symbols or '&' shortcuts.
      fl_draw(line.c_str(), static_cast<int>(line.size()), kPad + 1, y);
      y += fl_height();
    }
  }

  static constexpr Fl_Font kFont = FL_HELVETICA;
  static constexpr int kSize = 12;
  static constexpr int kPad = 2;
  std::vector<std::string> lines_;
};

class FormWindow : public Fl_Double_Window {
 public:
  explicit FormWindow(TForm& form)
      : Fl_Double_Window(std::max(1, form.ClientWidth()), std::max(1, form.ClientHeight())),
        form_(form) {
    end();
    xclass("tolvane");
    callback(&FormWindow::OnCloseCallback, this);
    // Without size hints FLTK would pin a window without child widgets to
    // its first size; ours can be resized, down to the form's minimum.
    size_range(1, 1);
    // FLTK also pins a window that has no resizable widget to the size the
    // program gives it (min = max, and Motif hints that take resizing and
    // maximising away); the whole window is ours to lay out.
    resizable(this);
  }

  ~FormWindow() override { Fl::remove_timeout(&FormWindow::ApplyLateDamage, this); }

  // Parts invalidated while the window paints would be forgotten when FLTK
  // clears the damage after the paint; they are applied again afterwards.
  void Damage(const TRect& rect) {
    TRect r = rect.Intersect({0, 0, w(), h()});
    if (r.IsEmpty()) return;
    if (!painting_) {
      damage(FL_DAMAGE_USER1, r.Left, r.Top, r.Width(), r.Height());
      return;
    }
    if (lateDamage_.IsEmpty()) Fl::add_timeout(0.0, &FormWindow::ApplyLateDamage, this);
    lateDamage_ = lateDamage_.Union(r);
  }

  bool Painting() const { return painting_; }

  // Our own size changes must not come back to the form as a user resize.
  void ApplyBounds(int left, int top, int width, int height) {
    applyingBounds_ = true;
    resize(left, top, std::max(1, width), std::max(1, height));
    applyingBounds_ = false;
    force_position(1);
  }

  void Cursor(TCursor cursor) {
    cursor_ = cursor;
    if (shown()) Fl_Window::cursor(static_cast<Fl_Cursor>(FltkCursorOf(cursor)));
  }

  void ShowWindow() {
    show();
    Fl_Window::cursor(static_cast<Fl_Cursor>(FltkCursorOf(cursor_)));
    // Keys reach only FLTK's focus widget; with no child widgets that is the
    // window itself.
    Fl::focus(this);
  }

  int handle(int event) override {
    ++handling_;
    int used = 0;
    RunGuarded([&] { used = Dispatch(event); });
    --handling_;
    return used;
  }

  void resize(int x, int y, int w, int h) override {
    bool moved = x != this->x() || y != this->y();
    bool sized = w != this->w() || h != this->h();
    Fl_Double_Window::resize(x, y, w, h);
    if (applyingBounds_) return;
    RunGuarded([&] {
      if (moved) form_.HandleMoved(x, y);
      if (sized) form_.HandleResize(w, h);
    });
  }

  // Deleting a window from inside its own event handler would pull the
  // object out from under FLTK; then it is left to FLTK to delete later.
  bool InHandler() const { return handling_ > 0; }

 private:
  void draw() override {
    int x, y, w, h;
    fl_clip_box(0, 0, this->w(), this->h(), x, y, w, h);
    if (buffer_.Width() != this->w() || buffer_.Height() != this->h()) {
      buffer_.SetSize(this->w(), this->h());
      x = 0, y = 0, w = this->w(), h = this->h();
    }
    if (w <= 0 || h <= 0) return;
    painting_ = true;
    PaintingNow(+1);
    RunGuarded([&] {
      auto canvas = Graphics().CreateCanvas(buffer_);
      form_.PaintTo(*canvas, TRect::FromSize(x, y, w, h));
    });
    PaintingNow(-1);
    painting_ = false;
    blitLeft_ = x;
    blitTop_ = y;
    fl_draw_image(&FormWindow::BlitLine, this, x, y, w, h, 3);
    WindowPainted();
  }

  // One row of the buffer (0xAARRGGBB words) as the R, G, B bytes FLTK
  // wants; x and y are relative to the blitted rectangle.
  static void BlitLine(void* data, int x, int y, int w, uchar* out) {
    auto* self = static_cast<FormWindow*>(data);
    const uint32_t* in = self->buffer_.Row(self->blitTop_ + y) + self->blitLeft_ + x;
    for (int i = 0; i < w; ++i) {
      uint32_t p = in[i];
      *out++ = static_cast<uchar>(p >> 16);
      *out++ = static_cast<uchar>(p >> 8);
      *out++ = static_cast<uchar>(p);
    }
  }

  static void ApplyLateDamage(void* data) {
    auto* self = static_cast<FormWindow*>(data);
    TRect r = self->lateDamage_;
    self->lateDamage_ = {};
    self->Damage(r);
  }

  static TMouseButton ButtonOf(int fltkButton) {
    if (fltkButton == FL_RIGHT_MOUSE) return TMouseButton::mbRight;
    if (fltkButton == FL_MIDDLE_MOUSE) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
  }

  static TShiftState ButtonFlagOf(TMouseButton button) {
    return button == TMouseButton::mbLeft    ? ssLeft
           : button == TMouseButton::mbRight ? ssRight
                                             : ssMiddle;
  }

  int Dispatch(int event) {
    switch (event) {
      case FL_PUSH: {
        TMouseButton button = ButtonOf(Fl::event_button());
        TShiftState shift = ShiftStateOf(Fl::event_state()) | ButtonFlagOf(button);
        // Every second press of a quick series is a double click, as the
        // system counts them (the third press is a plain one again).
        if (Fl::event_clicks() % 2 == 1)
          form_.HandleDoubleClick(button, shift, Fl::event_x(), Fl::event_y());
        else
          form_.HandleMouseDown(button, shift, Fl::event_x(), Fl::event_y());
        return 1;
      }
      case FL_RELEASE: {
        TMouseButton button = ButtonOf(Fl::event_button());
        TShiftState shift = ShiftStateOf(Fl::event_state()) & ~ButtonFlagOf(button);
        form_.HandleMouseUp(button, shift, Fl::event_x(), Fl::event_y());
        return 1;
      }
      case FL_MOVE:
      case FL_DRAG:
        form_.HandleMouseMove(ShiftStateOf(Fl::event_state()), Fl::event_x(), Fl::event_y());
        return 1;
      case FL_MOUSEWHEEL:
        // One notch is 120, negative when the wheel turns towards the user.
        if (Fl::event_dy() != 0)
          form_.HandleMouseWheel(ShiftStateOf(Fl::event_state()), -120 * Fl::event_dy(),
                                 Fl::event_x(), Fl::event_y());
        return 1;
      case FL_ENTER:
        return 1;  // asks for the FL_MOVE events that follow
      case FL_LEAVE:
        form_.HandleMouseLeaveWindow();
        return 1;
      case FL_FOCUS:
      case FL_UNFOCUS:
        return 1;
      case FL_KEYDOWN:
        KeyDown();
        return 1;
      case FL_KEYUP: {
        int fltkKey = Fl::event_key();
        TShiftState shift = ShiftStateOf(Fl::event_state()) & ~ModifierOfKey(fltkKey);
        if (int key = VirtualKeyOf(fltkKey)) form_.HandleKeyUp(key, shift);
        return 1;
      }
      case FL_SHORTCUT:
        // Keys that arrive while FLTK thinks nothing has the focus come as
        // shortcuts; they are still ours, and Escape must not close.
        if (Fl::focus() != this) KeyDown();
        return 1;
      default:
        return Fl_Double_Window::handle(event);
    }
  }

  void KeyDown() {
    int fltkKey = Fl::event_key();
    TShiftState shift = ShiftStateOf(Fl::event_state()) | ModifierOfKey(fltkKey);
    if (int key = VirtualKeyOf(fltkKey)) form_.HandleKeyDown(key, shift);
    // Characters follow their key, as on the system: control characters
    // too (Return 13, Escape 27, Ctrl+C 3), but none while Alt is held and
    // none for Delete.
    if (shift & ssAlt) return;
    const char* text = Fl::event_text();
    int length = Fl::event_length();
    if (!text || length <= 0) return;
    for (char c : FromUtf8(std::string_view(text, static_cast<size_t>(length))))
      if (static_cast<unsigned char>(c) != 127) form_.HandleKeyPress(c);
  }

  // The system's close command (the window manager's close button). FLTK
  // also calls this for Escape when no widget took the key; that is no
  // close request here.
  static void OnCloseCallback(Fl_Widget*, void* data) {
    if (Fl::event() == FL_SHORTCUT || Fl::event() == FL_KEYDOWN) return;
    auto* self = static_cast<FormWindow*>(data);
    RunGuarded([&] { self->form_.HandleCloseRequest(); });
  }

  TForm& form_;
  Bitmap buffer_;
  int blitLeft_ = 0, blitTop_ = 0;
  bool applyingBounds_ = false;
  bool painting_ = false;
  TRect lateDamage_;
  int handling_ = 0;
  TCursor cursor_ = crDefault;
};

class FltkFormHost : public FormHost {
 public:
  explicit FltkFormHost(TForm& form) : window_(new FormWindow(form)) { Fl_Group::current(nullptr); }

  ~FltkFormHost() override {
    HideTooltip();
    delete tooltip_;
    window_->hide();
    if (window_->InHandler())
      Fl::delete_widget(window_);
    else
      delete window_;
  }

  void SetCaption(const std::string& caption) override {
    window_->copy_label(ToUtf8(caption).c_str());
  }

  // The window manager's frame lies outside our window on X, so the outer
  // bounds are the window's own.
  void SetBounds(int left, int top, int width, int height) override {
    window_->ApplyBounds(left, top, width, height);
  }

  void SetMinSize(int width, int height) override {
    window_->size_range(std::max(1, width), std::max(1, height));
  }

  void Show() override { window_->ShowWindow(); }
  void Hide() override {
    HideTooltip();
    window_->hide();
  }

  void Invalidate(const TRect& rect) override { window_->Damage(rect); }

  // Not from inside a paint: FLTK's flush does not nest.
  void UpdateNow() override {
    if (!window_->Painting()) Fl::flush();
  }

  void SetCursor(TCursor cursor) override { window_->Cursor(cursor); }

  void ShowTooltip(const std::string& text, TPoint clientPoint) override {
    if (text.empty()) {
      HideTooltip();
      return;
    }
    if (!tooltip_) {
      tooltip_ = new TooltipWindow;
      Fl_Group::current(nullptr);
    }
    tooltip_->ShowText(ToUtf8(text), window_->x() + clientPoint.X, window_->y() + clientPoint.Y);
  }

  void HideTooltip() override {
    if (tooltip_ && tooltip_->shown()) tooltip_->hide();
  }

 private:
  FormWindow* window_;
  TooltipWindow* tooltip_ = nullptr;
};

}  // namespace

std::unique_ptr<FormHost> CreateFltkFormHost(TForm& form) {
  return std::make_unique<FltkFormHost>(form);
}

}  // namespace plat::fltk
