#include "tests/support/TempDisc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDisc::TempDisc() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-disc-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  folder_ = pattern + "/";
}

TempDisc::~TempDisc() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string TempDisc::Write(const std::string& relativePath, const std::string& content) {
  std::filesystem::path p = std::filesystem::path(folder_) / relativePath;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + p.string());
  return p.string();
}

}  // namespace testing_support
