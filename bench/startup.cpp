// Whole-process start-up: from exec to the first picture on the screen.
// The menu is started on the demo disc with TOLVANE_EXIT_AFTER_PAINT=1, so it
// ends right after its first paint has reached the X server; the bare FLTK
// window (baseline_window) does the same with one FreeType line and marks
// the floor. Both need an X display (run under xvfb-run -a or scripts/test).
// The figure to read is the mean real time per iteration, one process each.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDisc.h"

namespace fs = std::filesystem;

namespace {

// Runs a program in a folder and waits for it; its exit status, or -1.
int RunToEnd(const std::string& program, const std::string& folder) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.emplace_back("TOLVANE_EXIT_AFTER_PAINT=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

  pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A disc folder: the menu program beside a copy of the demo disc (or, while
// there is none, a small page of its own).
class DemoDisc {
 public:
  DemoDisc() {
    fs::path demo = fs::path(TOLVANE_SOURCE_DIR) / "examples" / "demo-disc";
    std::error_code error;
    fs::copy(demo, disc_.Folder(), fs::copy_options::recursive, error);
    if (!fs::exists(disc_.Path("tolv.htm")) && !fs::exists(disc_.Path("tolv/tolv.htm")))
      disc_.Write("tolv.htm",
                  "<html><body><h1>Demo disc</h1><p>Welcome to the disc.</p>"
                  "<ul><li><a href=\"setup.exe\">Install</a></li>"
                  "<li><a href=\"readme.htm\">Read me</a></li></ul></body></html>");
    program_ = disc_.Path("tolvane");
    fs::copy_file(fs::path(TOLVANE_BINARY_DIR) / "apps" / "tolvane", program_, error);
    if (error) program_.clear();
  }
  const std::string& Path() const { return disc_.Folder(); }
  const std::string& Program() const { return program_; }

 private:
  testing_support::TempDisc disc_;
  std::string program_;
};

bool HaveDisplay(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  state.SkipWithError("needs an X display: run under xvfb-run -a");
  return false;
}

void TimeProcesses(benchmark::State& state, const std::string& program, const std::string& folder) {
  if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
    state.SkipWithError(("not built: " + program).c_str());
    return;
  }
  // One run first: caches warm, so every timed run starts alike.
  if (RunToEnd(program, folder) != 0) {
    state.SkipWithError("the program did not end with status 0 after its first paint");
    return;
  }
  for (auto _ : state) {
    if (RunToEnd(program, folder) != 0) {
      state.SkipWithError("a run failed");
      return;
    }
  }
}

void BM_MenuStartToFirstPaint(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  DemoDisc disc;
  TimeProcesses(state, disc.Program(), disc.Path());
}

void BM_BareFltkWindowStartToFirstPaint(benchmark::State& state) {
  if (!HaveDisplay(state)) return;
  TimeProcesses(state, std::string(TOLVANE_BINARY_DIR) + "/bench/baseline_window", "/tmp");
}

BENCHMARK(BM_MenuStartToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_BareFltkWindowStartToFirstPaint)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
