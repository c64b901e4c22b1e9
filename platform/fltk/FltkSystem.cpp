// The FLTK window system: timers, posted calls, the message loop, message
// boxes, the clipboard and the system "open" action on X.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/CodePage.h"
#include "platform/core/SystemOpen.h"
#include "platform/fltk/FltkInternal.h"
#include "platform/fltk/FltkToolkit.h"
#include "platform/raster/RasterGraphics.h"

// FLTK last: it brings Xlib, whose macros (KeyPress, None, Bool ...) would
// rewrite the declarations above.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

namespace plat::fltk {
namespace {

// Receives the clipboard's text when another program owns it.
class PasteTarget : public Fl_Widget {
 public:
  PasteTarget() : Fl_Widget(0, 0, 0, 0) {}
  int handle(int event) override {
    if (event != FL_PASTE) return 0;
    text.assign(Fl::event_text() ? Fl::event_text() : "",
                static_cast<size_t>(std::max(0, Fl::event_length())));
    received = true;
    return 1;
  }
  void draw() override {}
  std::string text;
  bool received = false;
};

class FltkSystem : public WindowSystem {
 public:
  std::unique_ptr<FormHost> CreateFormHost(TForm& form) override {
    return CreateFltkFormHost(form);
  }
  TSize ScreenSize() override { return {Fl::w(), Fl::h()}; }
  TSize FrameSize() override { return {0, 0}; }

  // Timers are found by id, never by pointer: a timer stopped from inside
  // its own tick (or another one) simply is not there any more.
  uint64_t StartTimer(int intervalMs, std::function<void()> tick) override {
    uint64_t id = nextTimer_++;
    double seconds = std::max(1, intervalMs) / 1000.0;
    timers_[id] = Timer{seconds, std::make_shared<std::function<void()>>(std::move(tick))};
    Fl::add_timeout(seconds, &FltkSystem::OnTimer, IdToData(id));
    return id;
  }

  void StopTimer(uint64_t id) override {
    if (timers_.erase(id)) Fl::remove_timeout(&FltkSystem::OnTimer, IdToData(id));
  }

  void Post(std::function<void()> call) override {
    posted_.push_back(std::move(call));
    if (!drainScheduled_) {
      drainScheduled_ = true;
      Fl::add_timeout(0.0, &FltkSystem::OnDrain, this);
    }
  }

  uint32_t TickCount() override {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  void RunMessageLoop() override {
    quit_ = false;
    while (!quit_) Fl::wait(1e20);
    quit_ = false;
  }
  void QuitMessageLoop() override { quit_ = true; }
  void ProcessMessages() override { Fl::check(); }

  void SetClipboardText(const std::u16string& text) override { fltk::SetClipboardText(text); }

  std::u16string ClipboardText() override {
    if (std::optional<std::u16string> own = OwnClipboardText()) return *own;
    Atom clipboard = XInternAtom(fl_display, "CLIPBOARD", False);
    // FLTK asks the owner through one of our windows; with none shown, or
    // no owner at all, there is nothing to ask.
    if (XGetSelectionOwner(fl_display, clipboard) == 0L || !Fl::first_window()) return {};
    pasteTarget_.received = false;
    pasteTarget_.text.clear();
    Fl::paste(pasteTarget_, 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!pasteTarget_.received && std::chrono::steady_clock::now() < deadline) Fl::wait(0.05);
    return pasteTarget_.received ? Utf8ToUtf16(pasteTarget_.text) : std::u16string();
  }

  MsgResult ShowMessage(const std::string& text, const std::string& caption,
                        TMsgBoxKind kind) override {
    if (auto answer = MessageBoxDuringPaint(kind, [&] {
          Post([this, text, caption, kind] { ShowMessage(text, caption, kind); });
        }))
      return *answer;
    return RunMessageBox(ToUtf8(text), ToUtf8(caption), kind);
  }

  void ShellRun(const std::string& verb, const std::string& file, const std::string& params,
                    const std::string& directory, int) override {
    SystemOpen(verb, file, params, directory);
  }

  void WindowPainted() {
    if (firstPaintSeen_) return;
    firstPaintSeen_ = true;
    const char* exitAfter = std::getenv("TOLVANE_EXIT_AFTER_PAINT");
    // The double buffer reaches the window only after draw() returns, so
    // the exit waits for the loop to come round.
    if (exitAfter && std::string(exitAfter) == "1")
      Fl::add_timeout(0.0, &FltkSystem::ExitAfterFirstPaint, nullptr);
  }

 private:
  struct Timer {
    double seconds;
    std::shared_ptr<std::function<void()>> tick;
  };

  static void* IdToData(uint64_t id) { return reinterpret_cast<void*>(static_cast<uintptr_t>(id)); }

  static void OnTimer(void* data);

  static void OnDrain(void* data) {
    auto* self = static_cast<FltkSystem*>(data);
    self->drainScheduled_ = false;
    // Only the calls waiting now: one posted from a posted call waits for
    // the next round, so events in between are not starved.
    std::deque<std::function<void()>> batch;
    batch.swap(self->posted_);
    for (auto& call : batch) RunGuarded(call);
  }

  static void ExitAfterFirstPaint(void*) {
    XSync(fl_display, False);
    std::exit(0);
  }

  std::map<uint64_t, Timer> timers_;
  uint64_t nextTimer_ = 1;
  // Lives as long as the system: FLTK keeps pointing at the receiver of a
  // paste until the owner answers, which may be after we gave up waiting.
  PasteTarget pasteTarget_;
  std::deque<std::function<void()>> posted_;
  bool drainScheduled_ = false;
  bool quit_ = false;
  bool firstPaintSeen_ = false;
};

FltkSystem* g_system = nullptr;

void FltkSystem::OnTimer(void* data) {
  uint64_t id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data));
  if (!g_system) return;
  auto it = g_system->timers_.find(id);
  if (it == g_system->timers_.end()) return;
  // Re-armed first, so the interval does not drift by the tick's own time;
  // a StopTimer inside the tick removes the new timeout again.
  Fl::repeat_timeout(it->second.seconds, &FltkSystem::OnTimer, data);
  std::shared_ptr<std::function<void()>> tick = it->second.tick;
  RunGuarded(*tick);
}

// A failed request concerns one window or property; the program goes on.
int LogXError(Display* display, XErrorEvent* error) {
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "tolvane: X error ignored: %s (request %d, resource 0x%lx)\n", text,
               error->request_code, error->resourceid);
  return 0;
}

// The display is gone (the X server ended): nothing can be shown any more.
int EndOnLostDisplay(Display*) {
  std::fprintf(stderr, "tolvane: the connection to the X display was lost\n");
  std::_Exit(1);
}

}  // namespace

void WindowPainted() {
  if (g_system) g_system->WindowPainted();
}

bool InstallFltkSystem(std::string* whyNot) {
  if (!g_system) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
      const char* name = std::getenv("DISPLAY");
      if (whyNot)
        *whyNot = name && *name ? "cannot open the X display \"" + std::string(name) + "\""
                                : "no X display (DISPLAY is not set)";
      return false;
    }
    fl_open_display(display);
    // Installed after FLTK's set-up, which leaves Xlib's defaults in place
    // for a display opened by the caller: those end the program on any
    // protocol error, such as a clipboard reader whose window is gone
    // before we answer, or a window manager that left a stale check window.
    XSetErrorHandler(&LogXError);
    XSetIOErrorHandler(&EndOnLostDisplay);
    Fl::visual(FL_RGB);
    Fl::option(Fl::OPTION_VISIBLE_FOCUS, false);
    raster::InstallRasterGraphics();
    g_system = new FltkSystem;
  }
  SetWindowSystem(g_system);
  return true;
}

}  // namespace plat::fltk

// Read by LeakSanitizer in sanitizer builds, unused otherwise. Xft and
// fontconfig keep the fonts that FLTK's own widgets (message boxes,
// tooltips) matched in caches they never free, so every run that showed a
// message box would otherwise end in a leak report and a failed exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
