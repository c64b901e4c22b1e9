// The Win32 window system: timers, posted calls, the message loop, message
// boxes, the clipboard and the system "open" action. Timers and posted
// calls go through one hidden message-only window, so they run from the
// message loop like every other event, modal loops (message boxes) included.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/raster/RasterGraphics.h"
#include "platform/win32/Win32Internal.h"
#include "platform/win32/Win32Toolkit.h"

namespace plat::win32 {
namespace {

constexpr UINT kDrainMessage = WM_APP + 1;
constexpr const char* kMessageClass = "TolvaneMessages";

class Win32System : public WindowSystem {
 public:
  explicit Win32System(HWND messageWindow) : window_(messageWindow) {}

  std::unique_ptr<FormHost> CreateFormHost(TForm& form) override {
    return CreateWin32FormHost(form);
  }

  TSize ScreenSize() override {
    return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }

  TSize FrameSize() override {
    RECT r{0, 0, 0, 0};
    ::AdjustWindowRectEx(&r, kFormStyle, FALSE, kFormExStyle);
    return {r.right - r.left, r.bottom - r.top};
  }

  // Timers are found by id, never by pointer: a timer stopped from inside
  // its own tick (or another one) simply is not there any more.
  uint64_t StartTimer(int intervalMs, std::function<void()> tick) override {
    const uint64_t id = nextTimer_++;
    timers_[id] = std::make_shared<std::function<void()>>(std::move(tick));
    ::SetTimer(window_, static_cast<UINT_PTR>(id), static_cast<UINT>(std::max(1, intervalMs)),
               nullptr);
    return id;
  }

  void StopTimer(uint64_t id) override {
    if (timers_.erase(id)) ::KillTimer(window_, static_cast<UINT_PTR>(id));
  }

  void Post(std::function<void()> call) override {
    posted_.push_back(std::move(call));
    if (!drainPosted_) drainPosted_ = ::PostMessageA(window_, kDrainMessage, 0, 0) != FALSE;
  }

  uint32_t TickCount() override { return ::GetTickCount(); }

  int DragDistance() override {
    return std::max(::GetSystemMetrics(SM_CXDRAG), ::GetSystemMetrics(SM_CYDRAG));
  }

  void RunMessageLoop() override {
    quit_ = false;
    MSG msg;
    while (!quit_) {
      const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
      if (got == 0 || got == -1) break;  // WM_QUIT, or a broken queue
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
    quit_ = false;
  }

  void QuitMessageLoop() override {
    quit_ = true;
    ::PostMessageA(window_, WM_NULL, 0, 0);  // wakes GetMessage
  }

  void ProcessMessages() override {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the outer loop
        return;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }

  void SetClipboardText(const std::u16string& text) override { win32::SetClipboardText(text); }
  std::u16string ClipboardText() override { return win32::ClipboardText(); }

  MsgResult ShowMessage(const std::string& text, const std::string& caption,
                        TMsgBoxKind kind) override {
    if (auto answer = MessageBoxDuringPaint(kind, [&] {
          Post([this, text, caption, kind] { ShowMessage(text, caption, kind); });
        }))
      return *answer;
    UINT type = MB_OK | MB_ICONINFORMATION;
    if (kind == TMsgBoxKind::Question) type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1;
    if (kind == TMsgBoxKind::Error) type = MB_OK | MB_ICONERROR;
    const HWND owner = OwnerWindow();
    // Without an owner the box would stand behind the menu on the taskbar.
    if (owner == nullptr) type |= MB_TASKMODAL;
    switch (::MessageBoxA(owner, text.c_str(), caption.c_str(), type)) {
      case IDYES:
        return MsgResult::Yes;
      case IDNO:
        return MsgResult::No;
      case IDCANCEL:
        // A question closed with Escape or its close box is answered No.
        return kind == TMsgBoxKind::Question ? MsgResult::No : MsgResult::Cancel;
      default:
        return MsgResult::Ok;
    }
  }

  void ShellRun(const std::string& verb, const std::string& file, const std::string& params,
                const std::string& directory, int showCommand) override {
    ShellOpen(verb, file, params, directory, showCommand);
  }

  void WindowPainted() {
    if (firstPaintSeen_) return;
    firstPaintSeen_ = true;
    const char* exitAfter = std::getenv("TOLVANE_EXIT_AFTER_PAINT");
    if (exitAfter && std::string(exitAfter) == "1") {
      ::GdiFlush();
      std::exit(0);
    }
  }

  void OnTimer(uint64_t id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    std::shared_ptr<std::function<void()>> tick = it->second;
    RunGuarded(*tick);
  }

  void Drain() {
    drainPosted_ = false;
    // Only the calls waiting now: one posted from a posted call waits for
    // the next round, so events in between are not starved.
    std::deque<std::function<void()>> batch;
    batch.swap(posted_);
    for (auto& call : batch) RunGuarded(call);
  }

  HWND Window() const { return window_; }

 private:
  HWND window_;
  std::map<uint64_t, std::shared_ptr<std::function<void()>>> timers_;
  uint64_t nextTimer_ = 1;
  std::deque<std::function<void()>> posted_;
  bool drainPosted_ = false;
  bool quit_ = false;
  bool firstPaintSeen_ = false;
};

Win32System* g_system = nullptr;

LRESULT CALLBACK MessageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_system != nullptr) {
    if (message == WM_TIMER) {
      g_system->OnTimer(static_cast<uint64_t>(wParam));
      return 0;
    }
    if (message == kDrainMessage) {
      g_system->Drain();
      return 0;
    }
  }
  return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void WindowPainted() {
  if (g_system) g_system->WindowPainted();
}

HWND MessageWindow() { return g_system ? g_system->Window() : nullptr; }

bool InstallWin32System(std::string* whyNot) {
  if (!g_system) {
    // Tooltips are common controls; version 6 through the manifest.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);

    WNDCLASSEXA cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = &MessageWindowProc;
    cls.hInstance = ::GetModuleHandleA(nullptr);
    cls.lpszClassName = kMessageClass;
    if (!::RegisterClassExA(&cls) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      if (whyNot) *whyNot = "cannot register the message window class";
      return false;
    }
    HWND window = ::CreateWindowExA(0, kMessageClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    cls.hInstance, nullptr);
    if (window == nullptr) {
      if (whyNot) *whyNot = "cannot create the message window";
      return false;
    }
    raster::InstallRasterGraphics();
    g_system = new Win32System(window);
  }
  SetWindowSystem(g_system);
  return true;
}

}  // namespace plat::win32
