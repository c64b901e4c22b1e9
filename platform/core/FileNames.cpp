// The parts of Files.h that only take a name apart: the same on every
// system, since discs carry names written with either separator.
#include "platform/core/Files.h"

#include "platform/core/Ascii.h"

namespace plat {
namespace {

// Needs a letter and then a colon, so "D:" alone counts but "1:x" and a lone "D" do not.
bool HasDriveLetter(const std::string& s) {
  return s.size() >= 2 && s[1] == ':' && IsAsciiLetter(s[0]);
}

std::string ToSlashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

}  // namespace

std::string ExtractFilePath(const std::string& name) {
  size_t pos = name.find_last_of("\\/");
  return pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& name) {
  size_t pos = name.find_last_of("\\/");
  return pos == std::string::npos ? name : name.substr(pos + 1);
}

// "/a/./b//../c" gives {"a", "c"}: the empty and "." parts are dropped and ".." takes back "b". A
// ".." with nothing before it vanishes.
std::vector<std::string> NormalizedPathParts(const std::string& path, char separator) {
  std::vector<std::string> parts;
  size_t i = 0;
  // The bound is inclusive because the last part ends at path.size(); i then becomes size + 1 and
  // ends the loop. An empty path makes one pass and adds nothing.
  while (i <= path.size()) {
    size_t j = path.find(separator, i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  return parts;
}

std::string JoinNormalizedPath(const std::string& root, const std::string& rest, char separator) {
  // A rest of just "/" does not count, since root is expected to bring its own separator. "/a/"
  // keeps its last one, while "/a/../" leaves no parts and gives root alone.
  const bool trailingSeparator = rest.size() > 1 && rest.back() == separator;
  std::string result = root;
  const std::vector<std::string> parts = NormalizedPathParts(rest, separator);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) result += separator;
    result += parts[i];
  }
  if (trailingSeparator && !parts.empty()) result += separator;
  return result;
}

std::string ExpandPosixFileName(const std::string& name, const std::string& currentDir) {
  if (name.empty()) return {};
  std::string path = ToSlashes(name);
  if (!HasDriveLetter(path) && path[0] != '/') {
    std::string base = ToSlashes(currentDir);
    // The base must be absolute too: "menu" becomes "/menu", and an empty one "/". Doubled slashes
    // from the joining go when the parts are split.
    if (base.empty() || (base[0] != '/' && !HasDriveLetter(base))) base = "/" + base;
    path = base + "/" + path;
  }
  std::string root = "/";
  std::string rest = path;
  if (HasDriveLetter(path)) {
    // "D:menu/a.htm" is rooted as well and becomes "D:/menu/a.htm".
    root = path.substr(0, 2) + "/";
    rest = path.substr(2);
  }
  return JoinNormalizedPath(root, rest, '/');
}

}  // namespace plat
