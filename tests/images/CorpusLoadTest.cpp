// Every picture of the shared corpus (BMP, PNG, JPEG) either loads or is
// refused cleanly; in sanitizer builds, without a report. Files that their
// suites mark as good must load, PngSuite's corrupt files must be refused,
// and bmpsuite's bad and questionable files may go either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "images/ImageLoaders.h"
#include "tests/support/TestGraphics.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> FilesOf(const std::string& folder) {
  std::vector<std::string> files;
  fs::path dir = fs::path(TOLVANE_CORPUS_DIR) / "images" / folder;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> AllStillPictures() {
  std::vector<std::string> all;
  for (const char* folder : {"bmp", "png", "jpeg"}) {
    auto files = FilesOf(folder);
    all.insert(all.end(), files.begin(), files.end());
  }
  return all;
}

// What a file's suite promises about it.
enum class Expect { Loads, Refused, Either };

Expect Expected(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  auto has = [&](const char* s) { return name.find(s) != std::string::npos; };
  // bmpsuite: g good, b bad, q questionable (formats we may not read).
  if (has("bmpsuite--g_")) return Expect::Loads;
  if (has("bmpsuite--b_")) return Expect::Either;
  if (has("bmpsuite--q_")) return Expect::Either;
  // PngSuite: x files are corrupt on purpose and every reader refuses them.
  if (has("pngsuite--png_x")) return Expect::Refused;
  if (has("pngsuite--") || has(".png")) return Expect::Loads;
  // JPEG files cut short still decode (the missing part grey).
  if (has(".jpg")) return Expect::Loads;
  return Expect::Either;
}

class CorpusPicture : public testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { testing_support::InstallGraphics(); }
};

TEST_P(CorpusPicture, LoadsOrIsRefusedCleanly) {
  const std::string& path = GetParam();
  auto bitmap = LoadPictureFile(path, true);
  switch (Expected(path)) {
    case Expect::Loads: ASSERT_TRUE(bitmap) << path; break;
    case Expect::Refused: EXPECT_FALSE(bitmap) << path; break;
    case Expect::Either: break;
  }
  if (bitmap) {
    EXPECT_GT(bitmap->Width(), 0);
    EXPECT_GT(bitmap->Height(), 0);
    EXPECT_EQ(bitmap->Pixels().size(), size_t(bitmap->Width()) * bitmap->Height());
  }
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).filename().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusPicture, testing::ValuesIn(AllStillPictures()), TestName);

}  // namespace
