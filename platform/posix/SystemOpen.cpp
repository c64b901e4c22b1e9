#include "platform/core/SystemOpen.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/Ascii.h"
#include "platform/core/Files.h"

namespace plat {
namespace {

bool IsOpenVerb(const std::string& verb) {
  return verb.empty() || EqualsIgnoreAsciiCase(verb, "open");
}

bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A file the system can run itself: an executable file that is an ELF
// program or a script naming its interpreter. Many discs (Joliet without
// Rock Ridge, FAT, exFAT and NTFS sticks) mark every file executable, so the
// mode alone would run documents instead of opening them.
bool IsProgram(const std::string& path) {
  if (!IsExecutableFile(path)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  char head[4] = {};
  const ssize_t n = ::read(fd, head, sizeof head);
  ::close(fd);
  static constexpr char kElfMagic[4] = {0x7f, 'E', 'L', 'F'};
  if (n >= 4 && std::memcmp(head, kElfMagic, 4) == 0) return true;
  return n >= 2 && std::memcmp(head, "#!", 2) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The first executable of that name along PATH, or empty. Looked up before
// forking so that a missing program costs no process at all.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string list = (path && *path) ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    // An empty entry stands for the current directory.
    std::string candidate = end > start ? list.substr(start, end - start) : std::string(".");
    candidate.append("/").append(name);
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

struct Launch {
  std::string program;  // a path, never looked up again after the fork
  std::vector<std::string> args;
  std::string workDir;      // empty: the caller's
  std::string fallbackDir;  // when workDir cannot be entered
};

// The grandchild is adopted by init (or the nearest subreaper), so the menu
// only ever waits for the short-lived middle process. Between fork and exec
// only async-signal-safe calls are made; everything is prepared before.
void Spawn(const Launch& launch) {
  std::vector<char*> argv;
  argv.reserve(launch.args.size() + 1);
  for (const std::string& arg : launch.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const char* workDir = launch.workDir.empty() ? nullptr : launch.workDir.c_str();
  const char* fallbackDir = launch.fallbackDir.empty() ? nullptr : launch.fallbackDir.c_str();
  const long openMax = ::sysconf(_SC_OPEN_MAX);
  const int fdLimit = openMax > 0 && openMax < 65536 ? static_cast<int>(openMax) : 65536;

  const pid_t middle = ::fork();
  if (middle < 0) return;
  if (middle == 0) {
    ::setsid();  // the program outlives the menu and its terminal
    const pid_t program = ::fork();
    if (program != 0) ::_exit(0);

    // Dispositions and the mask survive exec; a program must start with
    // the defaults, whatever the menu set for itself.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2})
      ::sigaction(sig, &dfl, nullptr);

    if (workDir && ::chdir(workDir) != 0 && (!fallbackDir || ::chdir(fallbackDir) != 0))
      ::_exit(127);
    // The menu's own descriptors (the X connection above all) are not the
    // program's business.
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull > 0) {
      ::dup2(devNull, 0);
      ::close(devNull);
    }
    if (::close_range(3, ~0u, 0) != 0)
      for (int fd = 3; fd < fdLimit; ++fd) ::close(fd);
    ::execv(launch.program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

void SystemOpen(const std::string& verb, const std::string& file, const std::string& params,
                const std::string& directory) {
  if (!IsOpenVerb(verb) || file.empty() || file.find('\0') != std::string::npos) return;

  Launch launch;
  std::string target;  // what xdg-open gets
  if (HasUrlScheme(file)) {
    target = file;
  } else if (std::string path = ResolveExistingFile(file); !path.empty()) {
    if (IsProgram(path)) {
      launch.program = path;
      launch.args.push_back(path);
      if (!params.empty()) launch.args.push_back(params);
      launch.fallbackDir = ExtractFilePath(path);
      launch.workDir = directory.empty() ? launch.fallbackDir : ExpandFileName(directory);
      Spawn(launch);
      return;
    }
    target = path;
  } else if (std::string folder = ExpandFileName(file); IsFolder(folder)) {
    target = folder;
  } else {
    return;  // no such file
  }

  // Resolved paths are absolute and addresses start with a letter, so the
  // target can never be taken for one of xdg-open's options.
  launch.program = FindOnPath("xdg-open");
  if (launch.program.empty()) return;
  launch.args = {launch.program, target};
  if (!directory.empty()) launch.workDir = ExpandFileName(directory);
  Spawn(launch);
}

}  // namespace plat
