#pragma once
// Files and paths as the menu needs them.
//
// Discs are made on Windows, so on POSIX a name may be written with '\' or
// '/', and a name that differs from a file on disc only in letter case still
// finds that file. Names that carry a drive letter ("D:\menu\a.htm") are
// kept as written and simply name no file here.

#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

// The separator results use on this platform.
#ifdef _WIN32
constexpr char PathDelim = '\\';
#else
constexpr char PathDelim = '/';
#endif

// The file error of the platform's file streams. Its message is
// "Cannot open file \"<full name>\". <system reason>".
class EFOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Folder of the running program's own executable, with a trailing separator.
std::string ProgramFolder();
// The process's current directory, with a trailing separator.
std::string CurrentDirectory();

// Full path of a name: relative names are taken against the current
// directory, "." and ".." are resolved, and on POSIX '\' becomes '/'. The
// file need not exist.
std::string ExpandFileName(const std::string& name);
// The same against a given folder instead of the current directory (the
// folder should be absolute and end with a separator). Touches no file.
// An empty name gives an empty result; a name with a drive letter keeps it
// ("D:\menu\a.htm" -> "D:/menu/a.htm") and is not made relative.
std::string ExpandFileName(const std::string& name, const std::string& currentDir);

// ExpandFileName(name, currentDir) as POSIX does it, on every system: '/'
// between folders, '\' read as '/', a drive letter kept ("D:/menu/a.htm").
std::string ExpandPosixFileName(const std::string& name, const std::string& currentDir);

// Folder part of a name, up to and including its last separator ('\' or
// '/'); empty when it has none.
std::string ExtractFilePath(const std::string& name);
// File part of a name, after its last separator.
std::string ExtractFileName(const std::string& name);
// The parts of a path split at separator, without empty and "." parts; ".."
// drops the part before it and never climbs above the root.
std::vector<std::string> NormalizedPathParts(const std::string& path, char separator);
// root followed by the normalised parts of rest joined with separator; a
// trailing separator of rest is kept when any part is left.
std::string JoinNormalizedPath(const std::string& root, const std::string& rest, char separator);

// True when a regular file exists under the name (relative names against the
// current directory), with the POSIX letter-case and separator fallbacks.
bool FileExists(const std::string& name);
// The path of that existing file as it is on disc, or empty when none.
std::string ResolveExistingFile(const std::string& name);

// The whole content of a file as bytes. Throws EFOpenError when it cannot be
// opened or read; the name in the message is the expanded full name.
std::string ReadFileBytes(const std::string& name);
// Opens the file as ReadFileBytes does and closes it again without reading:
// throws the same EFOpenError for a file that cannot be opened.
void CheckFileOpens(const std::string& name);

}  // namespace plat
