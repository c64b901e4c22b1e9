// Files and paths on Windows. Names are in the ANSI code page, as the
// engine's text is. Roots are a drive ("D:\") or a network share
// ("\\server\share\"); results are spelled with '\'. The file system itself
// ignores letter case, so no look-up by other spellings is needed.
#include "platform/core/Files.h"

#include <windows.h>

#include <string>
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

bool IsShareName(const std::string& s) {
  return s.size() >= 2 && IsSeparator(s[0]) && IsSeparator(s[1]);
}

std::string ToBackslashes(std::string s) {
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// The root of a full name and the rest after it: "D:\" or "\\server\share\"
// (server and share are kept even when a name stops after them). Empty root
// when the name has none.
void SplitRoot(const std::string& path, std::string& root, std::string& rest) {
  if (HasDriveLetter(path)) {
    root = path.substr(0, 2) + "\\";
    rest = path.substr(2);
  } else if (IsShareName(path)) {
    // Two parts after the leading separators make the root.
    size_t server = path.find('\\', 2);
    size_t share = server == std::string::npos ? server : path.find('\\', server + 1);
    if (share == std::string::npos) {
      root = path + (path.back() == '\\' ? "" : "\\");
      rest.clear();
    } else {
      root = path.substr(0, share + 1);
      rest = path.substr(share + 1);
    }
  } else {
    root.clear();
    rest = path;
  }
}

bool IsUsablePath(const std::string& s) { return !s.empty() && s.find('\0') == std::string::npos; }

// A name Windows would take for a device ("con", "nul", "com1.htm" ...) in
// any folder. Such names are never files of a disc: reading "con" would
// wait for the keyboard.
bool IsDeviceName(const std::string& fullName) {
  std::string base = ExtractFileName(fullName);
  base = base.substr(0, base.find('.'));
  while (!base.empty() && (base.back() == ' ' || base.back() == ':')) base.pop_back();
  for (const char* device : {"con", "prn", "aux", "nul", "conin$", "conout$"})
    if (EqualsIgnoreAsciiCase(base, device)) return true;
  if (base.size() == 4 && IsAsciiDigit(base[3]) && base[3] != '0') {
    const std::string stem = base.substr(0, 3);
    return EqualsIgnoreAsciiCase(stem, "com") || EqualsIgnoreAsciiCase(stem, "lpt");
  }
  return false;
}

bool IsRegularFile(const std::string& full) {
  if (!IsUsablePath(full) || full.back() == '\\' || IsDeviceName(full)) return false;
  const DWORD attributes = ::GetFileAttributesA(full.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         (attributes & FILE_ATTRIBUTE_DEVICE) == 0;
}

// The system's own text for an error code, without the line end it carries.
std::string SystemErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length > 0 && text != nullptr ? std::string(text, length) : std::string();
  if (text != nullptr) ::LocalFree(text);
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n' || result.back() == ' '))
    result.pop_back();
  if (result.empty()) result = "System error " + std::to_string(error) + ".";
  return result;
}

[[noreturn]] void ThrowOpenError(const std::string& fullName, DWORD error) {
  throw EFOpenError("Cannot open file \"" + fullName + "\". " + SystemErrorText(error));
}

class HandleCloser {
 public:
  explicit HandleCloser(HANDLE h) : handle_(h) {}
  ~HandleCloser() { ::CloseHandle(handle_); }
  HandleCloser(const HandleCloser&) = delete;
  HandleCloser& operator=(const HandleCloser&) = delete;

 private:
  HANDLE handle_;
};

}  // namespace

std::string ProgramFolder() {
  std::vector<char> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return CurrentDirectory();
    if (n < buffer.size()) {
      std::string folder = ExtractFilePath(std::string(buffer.data(), n));
      return folder.empty() ? CurrentDirectory() : folder;
    }
    if (buffer.size() >= 1u << 16) return CurrentDirectory();
    buffer.resize(buffer.size() * 2);
  }
}

std::string CurrentDirectory() {
  const DWORD needed = ::GetCurrentDirectoryA(0, nullptr);
  std::string dir;
  if (needed > 0) {
    std::vector<char> buffer(needed + 1);
    const DWORD n = ::GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n > 0 && n < buffer.size()) dir.assign(buffer.data(), n);
  }
  if (dir.empty()) return "C:\\";
  if (dir.back() != '\\') dir += '\\';
  return dir;
}

std::string ExpandFileName(const std::string& name) {
  if (name.empty()) return {};
  return ExpandFileName(name, CurrentDirectory());
}

std::string ExpandFileName(const std::string& name, const std::string& currentDir) {
  if (name.empty()) return {};
  std::string path = ToBackslashes(name);
  std::string base = ToBackslashes(currentDir);
  std::string baseRoot, baseRest;
  SplitRoot(base, baseRoot, baseRest);
  if (baseRoot.empty()) baseRoot = "C:\\";

  std::string root, rest;
  if (HasDriveLetter(path) || IsShareName(path)) {
    SplitRoot(path, root, rest);
  } else if (path[0] == '\\') {
    root = baseRoot;  // the root of the current drive or share
    rest = path;
  } else {
    root = baseRoot;
    rest = baseRest + "\\" + path;
  }
  // A drive and a share name are spelled the way the system lists them.
  if (HasDriveLetter(root)) root[0] = root[0] >= 'a' && root[0] <= 'z' ? root[0] - 'a' + 'A' : root[0];

  return JoinNormalizedPath(root, rest, '\\');
}

bool FileExists(const std::string& name) { return !ResolveExistingFile(name).empty(); }

std::string ResolveExistingFile(const std::string& name) {
  if (!IsUsablePath(name)) return {};
  std::string full = ExpandFileName(name);
  return IsRegularFile(full) ? full : std::string();
}

namespace {

// A handle to a file on a disc opened for reading, `full` set to the
// expanded name the errors carry; throws EFOpenError.
HANDLE OpenForReading(const std::string& name, std::string& full) {
  full = ExpandFileName(name);
  if (!IsUsablePath(name) || IsDeviceName(full)) ThrowOpenError(full, ERROR_FILE_NOT_FOUND);
  if (full.back() == '\\') ThrowOpenError(full, ERROR_ACCESS_DENIED);

  HANDLE file = ::CreateFileA(full.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) ThrowOpenError(full, ::GetLastError());
  // Only files on a disc: a pipe or a device could block the program.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    ThrowOpenError(full, ERROR_INVALID_PARAMETER);
  }
  return file;
}

}  // namespace

void CheckFileOpens(const std::string& name) {
  std::string full;
  ::CloseHandle(OpenForReading(name, full));
}

std::string ReadFileBytes(const std::string& name) {
  std::string full;
  HANDLE file = OpenForReading(name, full);
  HandleCloser closer(file);

  std::string content;
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (1LL << 31))
    content.reserve(static_cast<size_t>(size.QuadPart));
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr))
      ThrowOpenError(full, ::GetLastError());
    if (n == 0) break;
    content.append(buffer.data(), n);
  }
  return content;
}

FileText ReadFileText(const std::string& name) {
  std::string full;
  HANDLE file = OpenForReading(name, full);
  LARGE_INTEGER size{};
  const bool large = ::GetFileSizeEx(file, &size) &&
                     size.QuadPart >= static_cast<LONGLONG>(kMappedTextFrom);
  ::CloseHandle(file);
  if (large) {
    // A file that cannot be mapped after all is read as any other.
    auto mapped = MappedFile::Open(full);
    if (mapped && static_cast<LONGLONG>(mapped->Size()) == size.QuadPart)
      return FileText(std::move(mapped));
  }
  return FileText(ReadFileBytes(name));
}

}  // namespace plat
