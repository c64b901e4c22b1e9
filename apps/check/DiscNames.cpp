#include "apps/check/DiscNames.h"

#include <filesystem>
#include <system_error>

namespace {

// UTF-16 units of a UTF-8 name: one per character, two above U+FFFF (a
// four-byte sequence). Invalid bytes count one each.
size_t Utf16Length(const std::string& name) {
  size_t units = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<unsigned char>(name[i]);
    // Continuation bytes add nothing, as their lead byte was counted: C3 A9 gives 1, and F0 9F 98
    // 80 gives 2.
    if ((b & 0xC0) == 0x80) continue;
    units += b >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace

std::string JolietNameProblem(const std::string& name) {
  const size_t length = Utf16Length(name);
  // Exactly 64 units still pass. Only the first problem is returned, so a name that is too long is
  // not searched for forbidden characters.
  if (length > kMaxJolietName)
    return "name is " + std::to_string(length) + " characters long; a Joliet disc allows " +
           std::to_string(kMaxJolietName);
  for (char c : name) {
    const auto b = static_cast<unsigned char>(c);
    // Compared as unsigned, since bytes of UTF-8 characters may be negative as char and would look
    // like control characters.
    if (b < 0x20) return "name holds a control character, which a Joliet disc does not allow";
    if (std::string_view("*/:;?\\").find(c) != std::string_view::npos)
      return std::string("name holds '") + c + "', which a Joliet disc does not allow";
  }
  return {};
}

void CheckDiscNames(const std::string& root, std::vector<TFinding>& findings) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  if (error) return;
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const fs::path& path = it->path();
    const std::string relative = path.lexically_relative(root).generic_string();
    if (std::string problem = JolietNameProblem(path.filename().string()); !problem.empty())
      findings.push_back({relative, 0, TSeverity::Warning, problem});
    // The root is level 1, so a folder at depth d (from 0) is level d + 2.
    const bool folder = it->is_directory(error) && !it->is_symlink(error);
    // A folder directly in the root has depth 0 and is level 2; depth 6 is level 8 and passes,
    // depth 7 is level 9 and is reported.
    if (folder && it.depth() + 2 > kMaxIsoLevels) {
      findings.push_back({relative, 0, TSeverity::Warning,
                          "folder is " + std::to_string(it.depth() + 2) +
                              " levels deep; plain ISO 9660 allows " +
                              std::to_string(kMaxIsoLevels) + " (the root is the first)"});
      // Only the topmost folder beyond the limit is reported; the walk does not enter it, so names
      // inside it are not examined.
      it.disable_recursion_pending();
    }
  }
}
