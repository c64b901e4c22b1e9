// The native window of a form: a Win32 window that shows what the form
// paints through the raster surface (one StretchDIBits of the painted part)
// and hands every input event to the form's Handle... calls. The window is
// an ANSI window, so typed characters arrive in the ANSI code page the
// engine's text uses.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/Bitmap.h"
#include "platform/core/Canvas.h"
#include "platform/core/Form.h"
#include "platform/win32/Win32Internal.h"

namespace plat::win32 {
namespace {

constexpr const char* kFormClass = "TolvaneForm";

// Handles of the form windows now on show, kept up to date by FormWindowShown and read by
// OwnerWindow. Being a set, it takes a repeated Show or Hide without harm.
std::set<HWND>& ShownForms() {
  static std::set<HWND> shown;
  return shown;
}

class Win32FormHost;

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the class once per process. A class that exists already counts as success; after any
// other failure the next host tries again.
bool RegisterFormClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA cls{};
  cls.cbSize = sizeof cls;
  // Double clicks are counted by the system; the whole window is ours to
  // paint, so no background brush (no flicker on resizing).
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = &FormWindowProc;
  cls.hInstance = ::GetModuleHandleA(nullptr);
  cls.hIcon = ::LoadIconA(cls.hInstance, MAKEINTRESOURCEA(1));
  if (cls.hIcon == nullptr) cls.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  cls.hCursor = nullptr;  // set on WM_SETCURSOR
  cls.lpszClassName = kFormClass;
  registered = ::RegisterClassExA(&cls) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  return registered;
}

// One host serves one form and holds a reference to it, so the form must outlive the host. Control
// runs both ways: the form calls the overrides, and FormWindowProc passes window messages to
// Handle, which calls back into the form.
class Win32FormHost : public FormHost {
 public:
  explicit Win32FormHost(TForm& form) : form_(form) {
    RegisterFormClass();
    // The last argument carries this host to FormWindowProc. Messages arrive before
    // CreateWindowExA returns, so Attach sets window_ during the call and the assignment here only
    // repeats it.
    window_ = ::CreateWindowExA(kFormExStyle, kFormClass, "", kFormStyle, CW_USEDEFAULT,
                                CW_USEDEFAULT, std::max(1, form.Width()),
                                std::max(1, form.Height()), nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), this);
  }

  ~Win32FormHost() override {
    if (window_ != nullptr) {
      // The handle leaves the shown set first, so OwnerWindow cannot return a dead window.
      // Clearing the user data next sends the messages of DestroyWindow to the default procedure
      // instead of to a host that is being destroyed.
      FormWindowShown(window_, false);
      ::SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
      ::DestroyWindow(window_);
    }
    if (tooltip_ != nullptr) ::DestroyWindow(tooltip_);
  }

  void SetCaption(const std::string& caption) override {
    ::SetWindowTextA(window_, caption.c_str());
  }

  // Our own size changes must not come back to the form as a user resize.
  void SetBounds(int left, int top, int width, int height) override {
    // SetWindowPos sends WM_SIZE and WM_MOVE before it returns, so the flag needs to be up only
    // around this call.
    applyingBounds_ = true;
    ::SetWindowPos(window_, nullptr, left, top, std::max(1, width), std::max(1, height),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    applyingBounds_ = false;
  }

  void SetMinSize(int width, int height) override {
    // Only stored here: the limit takes effect when Windows next asks with WM_GETMINMAXINFO. It
    // applies to the outer size, frame included.
    minWidth_ = std::max(1, width);
    minHeight_ = std::max(1, height);
  }

  void Show() override {
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::SetForegroundWindow(window_);
    ::SetFocus(window_);
    FormWindowShown(window_, true);
  }

  void Hide() override {
    // The tooltip is a top-level window of its own and would stay on the screen when its owner is
    // hidden.
    HideTooltip();
    ::ShowWindow(window_, SW_HIDE);
    FormWindowShown(window_, false);
  }

  void Invalidate(const TRect& rect) override {
    if (rect.IsEmpty()) return;
    RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::InvalidateRect(window_, &r, FALSE);
  }

  // Not from inside a paint: WM_PAINT does not nest.
  void UpdateNow() override {
    if (!painting_) ::UpdateWindow(window_);
  }

  void SetCursor(TCursor cursor) override {
    cursor_ = cursor;
    // Shown at once when the pointer is over the window already.
    POINT p;
    // Otherwise the next WM_SETCURSOR picks up the stored cursor.
    if (::GetCursorPos(&p) && ::WindowFromPoint(p) == window_) ::SetCursor(CursorOf(cursor));
  }

  void ShowTooltip(const std::string& text, TPoint clientPoint) override {
    if (text.empty()) {
      HideTooltip();
      return;
    }
    // Created on first use; if that fails, this call shows nothing and the next one tries again.
    if (tooltip_ == nullptr) CreateTooltip();
    if (tooltip_ == nullptr) return;
    // The text is kept in a member because ToolInfo hands out a pointer into it.
    tipText_ = text;
    TOOLINFOA tool = ToolInfo();
    ::SendMessageA(tooltip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
    POINT p{clientPoint.X, clientPoint.Y};
    ::ClientToScreen(window_, &p);
    ::SendMessageA(tooltip_, TTM_TRACKPOSITION, 0, MAKELPARAM(p.x, p.y));
    ::SendMessageA(tooltip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  }

  void HideTooltip() override {
    if (tooltip_ == nullptr) return;
    TOOLINFOA tool = ToolInfo();
    ::SendMessageA(tooltip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT:
        Paint();
        return 0;
      case WM_ERASEBKGND:
        return 1;  // the paint covers everything
      case WM_SIZE:
        // A minimized window reports a client size of 0 by 0, which must not reach the form as a
        // resize.
        if (!applyingBounds_ && wParam != SIZE_MINIMIZED) {
          const int w = LOWORD(lParam), h = HIWORD(lParam);
          RunGuarded([&] { form_.HandleResize(w, h); });
        }
        return 0;
      case WM_MOVE:
        if (!applyingBounds_) {
          // The message itself carries the corner of the client area. The form is given the corner
          // of the outer frame, the same point that SetBounds takes.
          RECT r;
          ::GetWindowRect(window_, &r);
          RunGuarded([&] { form_.HandleMoved(r.left, r.top); });
        }
        return 0;
      case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minWidth_);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minHeight_);
        return 0;
      }
      case WM_SETCURSOR:
        // Over the frame the default procedure chooses the cursor, such as the sizing arrows.
        if (LOWORD(lParam) == HTCLIENT) {
          ::SetCursor(CursorOf(cursor_));
          return TRUE;
        }
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
        MouseDown(ButtonOf(message), wParam, lParam, false);
        return 0;
      // Windows sends this in place of the second button-down, so the form sees down, up, double
      // click, up.
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        MouseDown(ButtonOf(message), wParam, lParam, true);
        return 0;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP: {
        // The flags name the buttons still held after this release. If left and right are down and
        // right goes up, MK_LBUTTON is still set and the capture stays until left is released too.
        if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ::ReleaseCapture();
        const TMouseButton button = ButtonOf(message);
        RunGuarded([&] {
          form_.HandleMouseUp(button, MouseShiftState(wParam), GET_X_LPARAM(lParam),
                              GET_Y_LPARAM(lParam));
        });
        return 0;
      }
      case WM_MOUSEMOVE:
        // A leave request works once: WM_MOUSELEAVE uses it up and clears the flag, and the next
        // move asks again. If the request fails, the flag stays false and the next move retries.
        if (!trackingLeave_) {
          TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
          trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
        }
        RunGuarded([&] {
          form_.HandleMouseMove(MouseShiftState(wParam), GET_X_LPARAM(lParam),
                                GET_Y_LPARAM(lParam));
        });
        return 0;
      case WM_MOUSELEAVE:
        trackingLeave_ = false;
        RunGuarded([&] { form_.HandleMouseLeaveWindow(); });
        return 0;
      case WM_MOUSEWHEEL: {
        // The point comes in screen coordinates.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(window_, &p);
        // Passed on unscaled: one notch of an ordinary wheel is 120, positive when turned away
        // from the user.
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        const TShiftState shift = MouseShiftState(GET_KEYSTATE_WPARAM(wParam));
        RunGuarded([&] { form_.HandleMouseWheel(shift, delta, p.x, p.y); });
        return 0;
      }
      case WM_CAPTURECHANGED:
        return 0;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN: {
        // The form sees the key first even for Alt+F4, which then goes on to the default procedure
        // and comes back as WM_CLOSE.
        const int key = static_cast<int>(wParam);
        RunGuarded([&] { form_.HandleKeyDown(key, KeyShiftState()); });
        // Alt+F4 and Alt+Space stay the system's.
        if (message == WM_SYSKEYDOWN && (key == VK_F4 || key == VK_SPACE)) break;
        return 0;
      }
      case WM_KEYUP:
      case WM_SYSKEYUP: {
        const int key = static_cast<int>(wParam);
        RunGuarded([&] { form_.HandleKeyUp(key, KeyShiftState()); });
        return 0;
      }
      case WM_CHAR: {
        // Ctrl+Backspace arrives as character 127, which is not text and is dropped.
        const char c = static_cast<char>(wParam);
        if (static_cast<unsigned char>(c) != 127) RunGuarded([&] { form_.HandleKeyPress(c); });
        return 0;
      }
      case WM_SYSCHAR:
        // Alt with a letter is a short-cut of ours, not a menu key: no beep.
        if (wParam == ' ') break;
        return 0;
      case WM_CLOSE:
        // The default procedure would destroy the window here. Returning 0 leaves it open, and the
        // form decides what closing means.
        RunGuarded([&] { form_.HandleCloseRequest(); });
        return 0;
      default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
  }

  void Attach(HWND window) { window_ = window; }

 private:
  static TMouseButton ButtonOf(UINT message) {
    switch (message) {
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
        return TMouseButton::mbRight;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
        return TMouseButton::mbMiddle;
      default:
        return TMouseButton::mbLeft;
    }
  }

  void MouseDown(TMouseButton button, WPARAM wParam, LPARAM lParam, bool doubleClick) {
    // Drags keep reporting to us outside the window until the release.
    ::SetCapture(window_);
    if (::GetFocus() != window_) ::SetFocus(window_);
    const TShiftState shift = MouseShiftState(wParam);
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    RunGuarded([&] {
      if (doubleClick)
        form_.HandleDoubleClick(button, shift, x, y);
      else
        form_.HandleMouseDown(button, shift, x, y);
    });
  }

  void Paint() {
    PAINTSTRUCT ps;
    // BeginPaint marks the invalid area as painted, so the pair with EndPaint must run even when
    // there is nothing to draw; otherwise WM_PAINT would keep coming.
    HDC dc = ::BeginPaint(window_, &ps);
    RECT client;
    ::GetClientRect(window_, &client);
    const int width = client.right, height = client.bottom;
    TRect rect{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
    // After a size change the form paints its whole client area into the buffer, not just the
    // invalid part.
    if (buffer_.Width() != width || buffer_.Height() != height) {
      buffer_.SetSize(std::max(1, width), std::max(1, height));
      rect = {0, 0, width, height};
    }
    rect = rect.Intersect({0, 0, width, height});
    if (!rect.IsEmpty()) {
      // While this is set, an UpdateNow called from the form's painting does nothing.
      painting_ = true;
      PaintingNow(+1);
      RunGuarded([&] {
        // The canvas lives only inside this block, so it is gone before the buffer's pixels are
        // copied to the window.
        auto canvas = Graphics().CreateCanvas(buffer_);
        form_.PaintTo(*canvas, rect);
      });
      PaintingNow(-1);
      painting_ = false;
      // The buffer's 0xAARRGGBB words are what a 32-bit top-down DIB holds.
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = buffer_.Width();
      // The negative height marks the rows as running from the top. For the source position below,
      // a buffer 100 high and a rect from 10 to 30 give 100 - 30 = 70.
      info.bmiHeader.biHeight = -buffer_.Height();
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      // Rows are counted from the bottom of the source even in a top-down
      // DIB, so the source rectangle is given from the bottom up.
      ::StretchDIBits(dc, rect.Left, rect.Top, rect.Width(), rect.Height(), rect.Left,
                      buffer_.Height() - rect.Bottom, rect.Width(), rect.Height(),
                      buffer_.Pixels().data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }
    ::EndPaint(window_, &ps);
    // Reported only after EndPaint, since the call may end the process and the picture has to be
    // out by then. A paint with nothing to draw does not count.
    if (!rect.IsEmpty()) WindowPainted();
  }

  void CreateTooltip() {
    tooltip_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
    if (tooltip_ == nullptr) return;
    TOOLINFOA tool = ToolInfo();
    ::SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    // Several lines when the text has line ends.
    ::SendMessageA(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
  }

  // The tooltip control finds its tool by hwnd and uId together, so each message must be built
  // with the same pair. The text pointer is good only until tipText_ changes.
  TOOLINFOA ToolInfo() {
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE | TTF_IDISHWND;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    tool.lpszText = tipText_.data();
    return tool;
  }

  TForm& form_;
  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  // Not empty, because CreateTooltip registers the tool before ShowTooltip stores the first real
  // text.
  std::string tipText_ = " ";
  Bitmap buffer_;
  TCursor cursor_ = crDefault;
  int minWidth_ = 1, minHeight_ = 1;
  bool applyingBounds_ = false;
  bool painting_ = false;
  bool trackingLeave_ = false;
};

LRESULT CALLBACK FormWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE brings the host pointer, which is kept in the window's user data for later
  // messages. A message that comes earlier, such as the first WM_GETMINMAXINFO, finds no host and
  // gets the default handling.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    auto* host = static_cast<Win32FormHost*>(create->lpCreateParams);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(host));
    host->Attach(window);
  }
  auto* host = reinterpret_cast<Win32FormHost*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (host == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
  return host->Handle(message, wParam, lParam);
}

}  // namespace

std::unique_ptr<FormHost> CreateWin32FormHost(TForm& form) {
  return std::make_unique<Win32FormHost>(form);
}

void FormWindowShown(HWND window, bool shown) {
  if (shown)
    ShownForms().insert(window);
  else
    ShownForms().erase(window);
}

HWND OwnerWindow() {
  HWND active = ::GetActiveWindow();
  // The active window may be one that is not a form, such as a message box. Then the first handle
  // in the set is taken, which is the lowest value and not necessarily the front window.
  if (active != nullptr && ShownForms().count(active)) return active;
  return ShownForms().empty() ? nullptr : *ShownForms().begin();
}

}  // namespace plat::win32
