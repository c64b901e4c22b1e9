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

}  // namespace plat
