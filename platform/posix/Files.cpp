#include "platform/core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/Ascii.h"
#include "platform/core/FileText.h"
#include "platform/core/MappedFile.h"

namespace plat {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDriveLetter(const std::string& s) {
  return s.size() >= 2 && s[1] == ':' && IsAsciiLetter(s[0]);
}

// A path the C library would read differently from the string: an embedded
// NUL would cut it short and open some other file.
bool IsUsablePath(const std::string& s) { return !s.empty() && s.find('\0') == std::string::npos; }

enum class TEntryKind { Folder, RegularFile };

bool IsKind(const std::string& path, TEntryKind kind) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return kind == TEntryKind::Folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode);
}

// The entry of `folder` that equals `part` without regard to ASCII case and
// is of the wanted kind. When several qualify (possible on a case-sensitive
// file system), the smallest name wins so the choice never depends on the
// order the directory happens to list them in.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& part,
                                  TEntryKind kind) {
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return {};
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    if (!EqualsIgnoreAsciiCase(entry->d_name, part)) continue;
    if (!best.empty() && std::strcmp(entry->d_name, best.c_str()) >= 0) continue;
    if (IsKind(folder + "/" + entry->d_name, kind)) best = entry->d_name;
  }
  ::closedir(dir);
  return best;
}

// ResolveExistingFile on a name ExpandFileName has made full already.
std::string ResolveExpanded(const std::string& full) {
  // A name ending in a separator names a folder, and a drive letter names
  // a disc this system does not have.
  if (HasDriveLetter(full) || full.back() == '/') return {};
  if (IsKind(full, TEntryKind::RegularFile)) return full;

  const std::vector<std::string> parts = NormalizedPathParts(full, '/');
  // The deepest folder on the way that exists as written: every folder
  // above it exists as written too, so the search by letter case starts
  // there. Most often that is the file's own folder, one look-up instead of
  // one per folder from the root.
  size_t start = parts.empty() ? 0 : parts.size() - 1;
  std::string current;  // empty stands for the root
  for (; start > 0; --start) {
    std::string folder;
    for (size_t i = 0; i < start; ++i) folder.append("/").append(parts[i]);
    if (IsKind(folder, TEntryKind::Folder)) {
      current = std::move(folder);
      break;
    }
  }
  for (size_t i = start; i < parts.size(); ++i) {
    const TEntryKind kind = i + 1 == parts.size() ? TEntryKind::RegularFile : TEntryKind::Folder;
    std::string candidate = current + "/" + parts[i];
    if (!IsKind(candidate, kind)) {
      std::string onDisc = FindEntryIgnoringCase(current, parts[i], kind);
      if (onDisc.empty()) return {};
      candidate = current + "/" + onDisc;
    }
    current = std::move(candidate);
  }
  return current;
}

[[noreturn]] void ThrowOpenError(const std::string& fullName, int error) {
  throw EFOpenError("Cannot open file \"" + fullName + "\". " + std::strerror(error));
}

// Why a name that resolved to no regular file cannot be opened, as an errno.
int ReasonNotFound(const std::string& fullName) {
  if (!IsUsablePath(fullName) || HasDriveLetter(fullName)) return ENOENT;
  struct stat st {};
  if (::stat(fullName.c_str(), &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (S_ISREG(st.st_mode)) return ENOENT;  // it appeared just now
  // Devices, pipes and sockets are never read: a pipe would block the
  // program and a device may never end.
  return EINVAL;
}

}  // namespace

std::string ProgramFolder() {
  std::vector<char> buffer(512);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return CurrentDirectory();
    if (static_cast<size_t>(n) < buffer.size()) {
      std::string folder = ExtractFilePath(std::string(buffer.data(), static_cast<size_t>(n)));
      return folder.empty() ? CurrentDirectory() : folder;
    }
    if (buffer.size() >= 1u << 20) return CurrentDirectory();
    buffer.resize(buffer.size() * 2);
  }
}

std::string CurrentDirectory() {
  std::vector<char> buffer(512);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
      std::string dir(buffer.data());
      if (dir.empty() || dir.back() != '/') dir += '/';
      return dir;
    }
    // A folder that was removed under us has no name any more; the root is
    // the one place that still exists.
    if (errno != ERANGE || buffer.size() >= 1u << 20) return "/";
    buffer.resize(buffer.size() * 2);
  }
}

std::string ExpandFileName(const std::string& name) {
  if (name.empty()) return {};
  if (IsSeparator(name[0]) || HasDriveLetter(name)) return ExpandFileName(name, "/");
  return ExpandFileName(name, CurrentDirectory());
}

std::string ExpandFileName(const std::string& name, const std::string& currentDir) {
  return ExpandPosixFileName(name, currentDir);
}

bool FileExists(const std::string& name) { return !ResolveExistingFile(name).empty(); }

std::string ResolveExistingFile(const std::string& name) {
  return IsUsablePath(name) ? ResolveExpanded(ExpandFileName(name)) : std::string();
}

namespace {

// The open descriptor of a regular file for reading, `full` set to the
// expanded name the errors carry; throws EFOpenError.
int OpenForReading(const std::string& name, std::string& full, struct stat& st,
                   std::string* opened = nullptr) {
  full = ExpandFileName(name);
  const std::string path = IsUsablePath(name) ? ResolveExpanded(full) : std::string();
  if (opened) *opened = path;
  if (path.empty()) ThrowOpenError(full, ReasonNotFound(full));

  // O_NONBLOCK: should the file be swapped for a pipe between the look-up
  // and the open, the open must not hang; the fstat below then refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) ThrowOpenError(full, errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    ThrowOpenError(full, error);
  }
  return fd;
}

}  // namespace

void CheckFileOpens(const std::string& name) {
  std::string full;
  struct stat st {};
  ::close(OpenForReading(name, full, st));
}

namespace {

// The rest of an open file, which is closed; read errors throw EFOpenError
// under the name `full`.
std::string ReadOpenFile(int fd, const std::string& full, const struct stat& st) {
  std::string content;
  if (st.st_size > 0) content.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      content.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      int error = errno;
      ::close(fd);
      ThrowOpenError(full, error);
    }
  }
  ::close(fd);
  return content;
}

}  // namespace

std::string ReadFileBytes(const std::string& name) {
  std::string full;
  struct stat st {};
  int fd = OpenForReading(name, full, st);
  return ReadOpenFile(fd, full, st);
}

FileText ReadFileText(const std::string& name) {
  std::string full, path;
  struct stat st {};
  int fd = OpenForReading(name, full, st, &path);
  if (st.st_size >= static_cast<off_t>(kMappedTextFrom)) {
    // A file that cannot be mapped after all is read as any other.
    auto mapped = MappedFile::Open(path);
    if (mapped && mapped->Size() == static_cast<size_t>(st.st_size)) {
      ::close(fd);
      return FileText(std::move(mapped));
    }
  }
  return FileText(ReadOpenFile(fd, full, st));
}

}  // namespace plat
