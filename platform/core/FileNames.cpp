// The parts of Files.h that only take a name apart: the same on every
// system, since discs carry names written with either separator.
#include "platform/core/Files.h"

namespace plat {

std::string ExtractFilePath(const std::string& name) {
  size_t pos = name.find_last_of("\\/");
  return pos == std::string::npos ? std::string() : name.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string& name) {
  size_t pos = name.find_last_of("\\/");
  return pos == std::string::npos ? name : name.substr(pos + 1);
}

std::vector<std::string> NormalizedPathParts(const std::string& path, char separator) {
  std::vector<std::string> parts;
  size_t i = 0;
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

}  // namespace plat
