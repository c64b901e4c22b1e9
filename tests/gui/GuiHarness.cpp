/*
 * Drives a menu program from outside under X. Commands go through RunCommand, which forks a tool
 * such as xdotool or xclip and hands back its output as text for the callers to parse; pixels and
 * the close request go straight to Xlib through XlibCalls. MenuProcess forks the program itself,
 * and FindWindow must run before the methods that work on the main window, because they use the
 * window id it stores. The waiting methods poll against a steady-clock deadline. The exit status
 * is collected once and kept, and Running, Kill and the destructor build on that.
 */
#include "tests/gui/GuiHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <thread>

// Last: Xlib's macros would rewrite the names above.
#include "tests/gui/XlibCalls.h"

namespace fs = std::filesystem;

namespace gui {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Deadline(int timeoutMs) {
  return Clock::now() + std::chrono::milliseconds(timeoutMs);
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Turns a waitpid status into one number the way a shell does: exit code 3 gives 3, death by
// signal 9 gives 137, and anything else gives -1.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The position of a channel in a pixel value, from its mask.
int ChannelOf(unsigned long pixel, unsigned long mask) {
  // An empty mask has no set bit, so the shift loop below would never find one to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // The channel's largest value, used to stretch it to 0..255. With mask 0xF800 the shift is 11
  // and max is 31, so a channel value of 16 becomes 16 * 255 / 31 = 131 and 31 becomes 255.
  unsigned long max = mask >> shift;
  unsigned long value = (pixel & mask) >> shift;
  return static_cast<int>(value * 255 / max);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string Xdotool() {
  // Looked up on the first call and kept for the rest of the run.
  static const std::string path = [] {
    for (const char* candidate : {"/usr/bin/xdotool", "/usr/local/bin/xdotool"})
      if (::access(candidate, X_OK) == 0) return std::string(candidate);
    // A bare name still works, since RunCommand starts programs with execvp, which searches PATH.
    return std::string("xdotool");
  }();
  return path;
}

}  // namespace

std::string DisplayProblem() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name)
    return "GUI tests need an X display, and DISPLAY is not set: run them through scripts/test "
           "(it starts Xvfb) or under xvfb-run -a";
  const XlibCalls& x = XlibCalls::Get();
  if (!x.Usable()) return "GUI tests need libX11.so.6 to look at the screen";
  Display* display = x.Shared();
  if (!display)
    return "GUI tests need an X display, and DISPLAY=" + std::string(name) + " cannot be opened";
  return {};
}

CommandResult RunCommand(const std::vector<std::string>& argv, int timeoutMs, ErrorOutput errors) {
  CommandResult result;
  if (argv.empty()) return result;
  std::vector<char*> args;
  // The pointers borrow the strings of argv, which outlives the call; the const_cast only
  // satisfies execvp's signature.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int out[2];
  // Close-on-exec keeps both pipe ends out of the started program. The copy that dup2 puts on
  // descriptor 1 does not inherit the flag, so standard output stays open across the exec.
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  if (pid == 0) {
    ::dup2(out[1], 1);
    if (errors == ErrorOutput::Discarded) {
      int devNull = ::open("/dev/null", O_WRONLY);
      if (devNull >= 0) ::dup2(devNull, 2);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  auto deadline = Deadline(timeoutMs);
  bool timedOut = false;
  for (;;) {
    // Worked out anew each round, so that interruptions and output arriving in pieces cannot
    // stretch the total wait.
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    int n = ::poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    // After a poll that timed out, the next round finds no time left and ends the loop as a
    // timeout.
    if (n <= 0) continue;
    char buffer[4096];
    ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero means end of file, which comes once every write end is closed. That is why the parent
    // closed its own write end before the loop.
    if (got <= 0) break;
    result.output.append(buffer, static_cast<size_t>(got));
  }
  ::close(out[0]);
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program killed here for taking too long reports -1, not the 137 that its signal would decode
  // to.
  result.status = timedOut ? -1 : DecodeStatus(status);
  return result;
}

plat::TSize ScreenSize() {
  std::istringstream in(RunCommand({Xdotool(), "getdisplaygeometry"}).output);
  plat::TSize size;
  in >> size.Width >> size.Height;
  return size;
}

std::string ClipboardText() {
  // xclip complains on stderr while nobody owns the clipboard.
  return RunCommand({"xclip", "-o", "-selection", "clipboard"}, 3000, ErrorOutput::Discarded)
      .output;
}

DisplayLock::DisplayLock() {
  // The lock file is named after the display, so tests on different displays do not wait for each
  // other: ":99" gives /tmp/tolvane-gui-tests_99.lock.
  std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
  for (char& c : display)
    if (c == '/' || c == ':') c = '_';
  std::string path = "/tmp/tolvane-gui-tests" + display + ".lock";
  // The flock belongs to the open file, and a descriptor inherited by a started program would keep
  // it held after this object is gone; close-on-exec prevents that.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  // Waits as long as the test before needs; ctest's own timeout bounds it.
  if (fd_ >= 0)
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

DisplayLock::~DisplayLock() {
  // Closing the descriptor releases the lock; the file itself stays for the next test.
  if (fd_ >= 0) ::close(fd_);
}

MenuProcess::MenuProcess(const testing_support::TempDisc& disc,
                         const std::vector<std::string>& extraEnv) {
  const std::string program = disc.Path("tolvane");
  fs::copy_file(fs::path(TOLVANE_BINARY_DIR) / "apps" / "tolvane", program,
                fs::copy_options::overwrite_existing);
  fs::permissions(program, fs::perms::owner_all);

  // Built before the fork: the child only execs.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const std::string& extra : extraEnv) env.push_back(extra);
  std::vector<char*> envp;
  // These point into the strings of env, which must not change from here until the exec.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const std::string folder = disc.Folder();

  pid_ = ::fork();
  if (pid_ == 0) {
    // Once the fork has succeeded, Started() is true even if the child gets no further;
    // WaitForExit then reports 126 for a failed chdir and 127 for a failed exec.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
}

MenuProcess::~MenuProcess() { Kill(); }

unsigned long MenuProcess::FindWindow(int timeoutMs) {
  // --sync waits as long as it takes; the command's timeout bounds it.
  CommandResult r = RunCommand(
      {Xdotool(), "search", "--sync", "--onlyvisible", "--pid", std::to_string(pid_)}, timeoutMs);
  std::istringstream in(r.output);
  unsigned long id = 0;
  in >> id;
  // Stored even when it is 0, the value that Screenshot and RequestClose take as having no window.
  window_ = id;
  return id;
}

std::vector<unsigned long> MenuProcess::VisibleWindows() const {
  std::istringstream in(
      RunCommand({Xdotool(), "search", "--onlyvisible", "--pid", std::to_string(pid_)}).output);
  std::vector<unsigned long> windows;
  for (unsigned long id = 0; in >> id;) windows.push_back(id);
  return windows;
}

unsigned long MenuProcess::FindDialog(const std::string& caption, int timeoutMs) const {
  auto deadline = Deadline(timeoutMs);
  // The body runs before the deadline is checked, so a timeout of 0 still looks once.
  do {
    for (unsigned long id : VisibleWindows())
      if (id != window_ &&
          Trimmed(RunCommand({Xdotool(), "getwindowname", std::to_string(id)}).output) == caption)
        return id;
    Sleep(20);
  } while (Clock::now() < deadline);
  return 0;
}

bool MenuProcess::WaitUntilHidden(unsigned long window, int timeoutMs) const {
  auto deadline = Deadline(timeoutMs);
  do {
    std::vector<unsigned long> shown = VisibleWindows();
    // Destroyed and merely hidden windows both drop out of the list. An empty list counts as
    // hidden too, so true does not tell whether the program still runs.
    if (std::find(shown.begin(), shown.end(), window) == shown.end()) return true;
    Sleep(20);
  } while (Clock::now() < deadline);
  return false;
}

std::string MenuProcess::Caption() const {
  return Trimmed(RunCommand({Xdotool(), "getwindowname", std::to_string(window_)}).output);
}

plat::TSize MenuProcess::ClientSize() const {
  WindowGeometry g = Geometry();
  return {g.width, g.height};
}

WindowGeometry MenuProcess::GeometryOf(unsigned long window) {
  WindowGeometry g;
  std::istringstream in(
      RunCommand({Xdotool(), "getwindowgeometry", "--shell", std::to_string(window)}).output);
  std::string line;
  while (std::getline(in, line)) {
    // The tool prints NAME=value lines: "WIDTH=640" splits at index 5 into the key WIDTH and the
    // value 640. Other keys are ignored, and a field without a line stays 0.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = value;
    if (key == "Y") g.y = value;
    if (key == "WIDTH") g.width = value;
    if (key == "HEIGHT") g.height = value;
  }
  return g;
}

plat::Bitmap MenuProcess::Screenshot() const {
  const XlibCalls& x = XlibCalls::Get();
  if (!x.Usable() || !window_) return {};
  Display* display = x.Shared();
  if (!display) return {};
  plat::Bitmap shot;
  XWindowAttributes attributes{};
  // The size is asked for on each call, because the window may have been resized since the last
  // one.
  if (x.getWindowAttributes(display, window_, &attributes)) {
    XImage* image = x.getImage(display, window_, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image) {
      shot.SetSize(image->width, image->height);
      for (int py = 0; py < image->height; ++py)
        for (int px = 0; px < image->width; ++px) {
          // XGetPixel and XDestroyImage are macros that call through function pointers held in the
          // image, so they need no entry in XlibCalls.
          unsigned long pixel = XGetPixel(image, px, py);
          uint32_t r = static_cast<uint32_t>(ChannelOf(pixel, image->red_mask));
          uint32_t g = static_cast<uint32_t>(ChannelOf(pixel, image->green_mask));
          uint32_t b = static_cast<uint32_t>(ChannelOf(pixel, image->blue_mask));
          // Packed as opaque alpha, red, green, blue: 255, 128, 0 becomes 0xFFFF8000.
          shot.SetPixel(px, py, 0xFF000000u | r << 16 | g << 8 | b);
        }
      XDestroyImage(image);
    }
  }
  return shot;
}

bool MenuProcess::WaitForPaint(int timeoutMs) const {
  auto deadline = Deadline(timeoutMs);
  do {
    plat::Bitmap shot = Screenshot();
    // One pixel that differs from the first proves a second colour. An empty shot has no pixels to
    // compare, so it leads to another try.
    for (uint32_t pixel : shot.Pixels())
      if (pixel != shot.Pixels().front()) return true;
    Sleep(20);
  } while (Clock::now() < deadline);
  return false;
}

void MenuProcess::MoveMouse(int x, int y) const {
  RunCommand({Xdotool(), "mousemove", "--window", std::to_string(window_), std::to_string(x),
              std::to_string(y)});
}

void MenuProcess::MoveMouseOnto(unsigned long window) const {
  WindowGeometry g = GeometryOf(window);
  RunCommand({Xdotool(), "mousemove", "--window", std::to_string(window),
              std::to_string(g.width / 2), std::to_string(g.height / 2)});
}

void MenuProcess::Click(int x, int y, int button) const {
  // Move and click are chained in one xdotool run, so the button is pressed right after the
  // pointer is placed.
  RunCommand({Xdotool(), "mousemove", "--window", std::to_string(window_), std::to_string(x),
              std::to_string(y), "click", std::to_string(button)});
}

void MenuProcess::Resize(int width, int height) const {
  RunCommand({Xdotool(), "windowsize", "--sync", std::to_string(window_), std::to_string(width),
              std::to_string(height)});
}

void MenuProcess::RequestClose() const {
  const XlibCalls& x = XlibCalls::Get();
  if (!x.Usable() || !window_) return;
  Display* display = x.Shared();
  if (!display) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = x.internAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(x.internAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the X server delivers the event to the client that created the
  // window.
  x.sendEvent(display, window_, False, NoEventMask, &event);
  // Xlib buffers requests, so without the flush the message could stay in this process. Nothing
  // here waits for an answer; WaitForExit shows whether the program ended.
  x.flush(display);
}

void MenuProcess::Focus() const {
  RunCommand({Xdotool(), "windowfocus", "--sync", std::to_string(window_)});
}

void MenuProcess::Keys(const std::vector<std::string>& keys) const {
  // No window is named, so the keys go to whichever window has the focus; call Focus first, or use
  // KeysTo.
  std::vector<std::string> argv = {Xdotool(), "key"};
  argv.insert(argv.end(), keys.begin(), keys.end());
  RunCommand(argv);
}

void MenuProcess::KeysTo(unsigned long window, const std::vector<std::string>& keys) const {
  // The focus is not handed back afterwards, so call Focus before typing into the main window
  // again.
  RunCommand({Xdotool(), "windowfocus", "--sync", std::to_string(window)});
  Keys(keys);
}

// The key stays pressed on the display after xdotool has ended, also for later Keys calls, until
// KeyUp releases it.
void MenuProcess::KeyDown(const std::string& key) const { RunCommand({Xdotool(), "keydown", key}); }

void MenuProcess::KeyUp(const std::string& key) const { RunCommand({Xdotool(), "keyup", key}); }

std::optional<int> MenuProcess::WaitForExit(int timeoutMs) {
  // A child can be reaped only once, so later calls answer from the saved status.
  if (status_ || pid_ <= 0) return status_;
  auto deadline = Deadline(timeoutMs);
  for (;;) {
    int status = 0;
    pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      status_ = DecodeStatus(status);
      return status_;
    }
    if (r < 0 && errno != EINTR) return std::nullopt;
    // Checked after waitpid, so a timeout of 0 still asks once, which Running relies on.
    if (Clock::now() >= deadline) return std::nullopt;
    Sleep(10);
  }
}

// The negation tests whether there is a status, not its value: a program that exited with 0 counts
// as ended.
bool MenuProcess::Running() { return pid_ > 0 && !WaitForExit(0); }

void MenuProcess::Kill() {
  // Once the child is reaped the system may give its pid to another process, which must not
  // receive the signal.
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGKILL);
  // Reaps the killed child so that no zombie is left, and saves its status.
  WaitForExit(kTimeoutMs);
}

}  // namespace gui
