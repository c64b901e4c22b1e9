#include "viewer/LinkNames.h"

#include <vector>

#include "document/SharedRoutines.h"
#include "platform/core/Ascii.h"
#include "platform/core/Files.h"

namespace {

TPathStyle Resolve(TPathStyle style) {
  if (style != TPathStyle::Native) return style;
#ifdef _WIN32
  return TPathStyle::Windows;
#else
  return TPathStyle::Posix;
#endif
}

char SeparatorOf(TPathStyle style) { return style == TPathStyle::Windows ? '\\' : '/'; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Position of `what` (lower case) in s without regard to ASCII case.
size_t FindIgnoringCase(const std::string& s, const std::string& what) {
  if (what.size() > s.size()) return std::string::npos;
  for (size_t i = 0; i + what.size() <= s.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && plat::LowerAscii(s[i + k]) == what[k]) ++k;
    if (k == what.size()) return i;
  }
  return std::string::npos;
}

std::string Replaced(std::string s, char from, char to) {
  for (char& c : s)
    if (c == from) c = to;
  return s;
}

bool HasDriveColon(const std::string& s) { return s.size() >= 2 && s[1] == ':'; }

bool SameDrive(const std::string& a, const std::string& b) {
  return HasDriveColon(a) && HasDriveColon(b) && plat::LowerAscii(a[0]) == plat::LowerAscii(b[0]);
}

// Splits an absolute Windows name into its root ("C:\" or "\\server\share")
// and the rest. False for names that depend on a current directory.
bool SplitWindowsRoot(const std::string& p, std::string& root, std::string& rest) {
  if (p.size() >= 2 && IsSeparator(p[0]) && IsSeparator(p[1])) {
    size_t serverEnd = 2;
    while (serverEnd < p.size() && !IsSeparator(p[serverEnd])) ++serverEnd;
    size_t shareEnd = serverEnd < p.size() ? serverEnd + 1 : serverEnd;
    while (shareEnd < p.size() && !IsSeparator(p[shareEnd])) ++shareEnd;
    root = "\\\\" + Replaced(p.substr(2, shareEnd - 2), '/', '\\');
    rest = p.substr(shareEnd);
    return true;
  }
  if (HasDriveColon(p) && p.size() >= 3 && IsSeparator(p[2])) {
    root = p.substr(0, 2) + "\\";
    rest = p.substr(3);
    return true;
  }
  return false;
}

std::string ExpandWindowsPath(const std::string& name, const std::string& currentDir) {
  std::string root, rest;
  if (!SplitWindowsRoot(name, root, rest)) {
    std::string full;
    std::string dirRoot, dirRest;
    const bool dirIsAbsolute = SplitWindowsRoot(currentDir, dirRoot, dirRest);
    if (HasDriveColon(name)) {
      // "D:name": relative to the current directory when that is on D:,
      // else to the root of D:.
      full = SameDrive(name, currentDir) && dirIsAbsolute
                 ? currentDir + "\\" + name.substr(2)
                 : name.substr(0, 2) + "\\" + name.substr(2);
    } else if (IsSeparator(name[0])) {
      full = dirIsAbsolute ? dirRoot + "\\" + name : name;
    } else {
      full = dirIsAbsolute ? currentDir + "\\" + name : "\\" + name;
    }
    if (!SplitWindowsRoot(full, root, rest)) {
      root = "\\";
      rest = full;
    }
  }

  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::string part = rest.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(std::move(part));
    }
    i = j + 1;
  }
  std::string result = root;
  for (const std::string& part : parts) {
    if (result.back() != '\\') result += '\\';
    result += part;
  }
  if (!parts.empty() && IsSeparator(name.back())) result += '\\';
  return result;
}

}  // namespace

void DecodePercentEscapes(std::string& s) {
  // One pass over the input. The text before the '%' being looked at never
  // holds another '%', so the search may go on from there instead of from
  // the front, and a long name with many escapes stays linear.
  std::string in = s;
  std::string out;
  out.reserve(in.size());
  size_t from = 0;
  for (;;) {
    size_t pos = in.find('%', from);
    if (pos == std::string::npos) {
      out.append(in, from, std::string::npos);
      break;
    }
    out.append(in, from, pos - from);
    const bool isFirstCharacter = out.empty();
    const int high = pos + 2 < in.size() ? plat::HexDigitValue(in[pos + 1]) : -1;
    const int low = pos + 2 < in.size() ? plat::HexDigitValue(in[pos + 2]) : -1;
    if (isFirstCharacter || high < 0 || low < 0) {
      out.append(in, pos, std::string::npos);
      break;
    }
    const char decoded = static_cast<char>(high * 16 + low);
    if (decoded == '%') {
      // The decoded sign is the next one found: leave it in the input,
      // in front of the characters that follow.
      in[pos + 2] = '%';
      from = pos + 2;
    } else {
      out += decoded;
      from = pos + 3;
    }
  }
  s = std::move(out);
}

std::string WebPathToLocal(const std::string& name, TPathStyle style) {
  style = Resolve(style);
  std::string s = name;
  DecodePercentEscapes(s);
  if (s.find('/') != std::string::npos) {
    size_t pos = FindIgnoringCase(s, "file:///");
    if (pos != std::string::npos) {
      // On POSIX "file:///media/cdrom/a.htm" names an absolute path; a drive
      // letter after the third slash ("file:///D|/a.htm") is a Windows name.
      const bool drive = s.size() > pos + 9 && plat::IsAsciiLetter(s[pos + 8]) &&
                         (s[pos + 9] == '|' || s[pos + 9] == ':');
      const bool keepRoot = style == TPathStyle::Posix && pos == 0 && !drive;
      s.erase(pos, keepRoot ? 7 : 8);
    } else if ((pos = FindIgnoringCase(s, "file://")) != std::string::npos) {
      s.erase(pos, 7);
    }
    s = Replaced(Replaced(s, '|', ':'), '/', '\\');
  }
  if (style == TPathStyle::Posix) s = Replaced(s, '\\', '/');
  return s;
}

std::string MapServerPath(const std::string& name, const std::string& root, TPathStyle style) {
  style = Resolve(style);
  std::string s = WebPathToLocal(name, style);
  if (s.empty() || s[0] != SeparatorOf(style)) return s;
  // A "file:" address names a whole path of this system, not one under
  // the server root.
  if (style == TPathStyle::Posix && FindIgnoringCase(TrimControlChars(name), "file:///") == 0)
    return s;
  return (style == TPathStyle::Posix ? Replaced(root, '\\', '/') : root) + s;
}

std::string ExpandFullPath(const std::string& name, const std::string& currentDir,
                           TPathStyle style) {
  if (name.empty()) return {};
  if (Resolve(style) == TPathStyle::Windows) return ExpandWindowsPath(name, currentDir);
  return plat::ExpandPosixFileName(name, currentDir);
}

std::string ExpandLinkName(const std::string& name, const TLinkContext& context, TPathStyle style) {
  style = Resolve(style);
  const std::string s = MapServerPath(TrimControlChars(name), context.ServerRoot, style);
  const std::string currentDir =
      context.CurrentDirectory.empty() ? plat::CurrentDirectory() : context.CurrentDirectory;

  if (!s.empty() && s[0] == SeparatorOf(style)) return ExpandFullPath(s, currentDir, style);
  if (HasDriveColon(s)) return s;
  if (plat::EqualsIgnoreAsciiCase(context.PageBase, "DosPath")) return s;
  if (!context.PageBase.empty())
    return ExpandFullPath(WebPathToLocal(context.PageBase, style) + s, currentDir, style);
  return ExpandFullPath(plat::ExtractFilePath(context.DocumentFileName) + s, currentDir, style);
}
