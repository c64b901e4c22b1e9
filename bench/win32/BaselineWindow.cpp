// The floor for the Windows program's start-up: a bare Win32 window that
// draws one line of text with GDI and, like tolvane.exe with
// TOLVANE_EXIT_AFTER_PAINT=1, ends right after its first paint.
#include <windows.h>

#include <cstdlib>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const char text[] = "Start the installer or read the notes.";
    TextOutA(dc, 10, 10, text, sizeof text - 1);
    EndPaint(window, &ps);
    GdiFlush();
    std::exit(0);
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int main() {
  WNDCLASSA cls{};
  cls.lpfnWndProc = &WindowProc;
  cls.hInstance = GetModuleHandleA(nullptr);
  cls.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  cls.lpszClassName = "TolvaneBaseline";
  RegisterClassA(&cls);
  HWND window = CreateWindowExA(0, cls.lpszClassName, "Baseline", WS_OVERLAPPEDWINDOW, 0, 0, 640,
                                480, nullptr, nullptr, cls.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
