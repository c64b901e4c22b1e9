/*
 * Gives each TempDisc a new folder under the system's temporary directory and deletes it with its
 * contents at the end. folder_ ends in a separator, so Path can simply append to it.
 */
#include "tests/support/TempDisc.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_support {

std::string MakeTempFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  // create_directory answers false for a folder that is there already, so
  // two tests never share one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / (prefix + std::to_string(random() % 1000000000));
    std::error_code error;
    // canonical needs an existing folder, so it comes after the creation; it resolves any links in
    // the path.
    if (fs::create_directory(candidate, error)) return fs::canonical(candidate).string();
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDisc::TempDisc()
    : folder_(MakeTempFolder("tolvane-disc-") +
              static_cast<char>(std::filesystem::path::preferred_separator)) {}

TempDisc::~TempDisc() {
  // A destructor must not throw, so a failed removal is ignored.
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string TempDisc::Path(const std::string& relativePath) const {
  std::string path = folder_ + relativePath;
#ifdef _WIN32
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

std::string TempDisc::Write(const std::string& relativePath, const std::string& content) {
  std::filesystem::path p = std::filesystem::path(folder_) / relativePath;
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps line ends as given on Windows.
  std::ofstream out(p, std::ios::binary);
  out << content;
  // A failed open leaves the stream failed too, so this one test covers both.
  if (!out) throw std::runtime_error("cannot write " + p.string());
  return p.string();
}

}  // namespace testing_support
