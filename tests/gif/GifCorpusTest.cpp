// Every GIF of the picture corpus, broken ones included: it loads with a
// consistent strip, or it is refused cleanly. Never a crash (this suite
// also runs under the sanitizers).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "gif/Gif.h"
#include "gif/GifImage.h"

namespace {

// Gives an empty list when the folder is absent, which the caller turns into a skipped test. The
// directory check is needed because directory_iterator throws on a missing folder, and sorting
// gives a fixed order that directory listing doesn't promise.
std::vector<std::filesystem::path> CorpusGifs() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path folder = std::filesystem::path(TOLVANE_CORPUS_DIR) / "images" / "gif";
  if (std::filesystem::is_directory(folder))
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that can't
// be opened yields an empty string, not an error.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(GifCorpus, EveryFileLoadsConsistentlyOrIsRefused) {
  const auto files = CorpusGifs();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << TOLVANE_CORPUS_DIR;
  int loaded = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = Read(file);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    bool still = false;
    auto image = LoadGifStream(data, bytes.size(), still);
    if (!image) {
      // A refused file still has to set the flag, which started as false.
      EXPECT_TRUE(still);
      continue;
    }
    // Counted for the share check at the end. That sum is in whole numbers: with 10 files, 10 * 3
    // / 4 is 7, so at least 8 must load.
    ++loaded;
    EXPECT_GE(image->FrameTotal(), 1);
    EXPECT_EQ(still, image->FrameTotal() < 2);
    // Frames lie side by side in the strip, each as wide as the screen: three frames of a 10 wide
    // screen make a strip 30 wide.
    EXPECT_EQ(image->Strip().Width(), image->ScreenWidth() * image->FrameTotal());
    EXPECT_EQ(image->Strip().Height(), image->ScreenHeight());
    // A picture may have no mask; when there is one it must match the strip pixel for pixel in
    // size.
    if (const plat::MaskBitmap* mask = image->StripMask()) {
      EXPECT_EQ(mask->Width(), image->Strip().Width());
      EXPECT_EQ(mask->Height(), image->Strip().Height());
    }
    EXPECT_EQ(image->StillFrameBitmap().Width(), image->ScreenWidth());
    // FrameAt counts from 1, and 30 ms is the shortest delay a loaded frame may have.
    for (int n = 1; n <= image->FrameTotal(); ++n) EXPECT_GE(image->FrameAt(n).DelayMs, 30);
  }
  // The corpus is mostly sound pictures.
  EXPECT_GT(loaded, static_cast<int>(files.size()) * 3 / 4);
}

// Files whose facts can be told from their names or their bytes.
TEST(GifCorpus, KnownFiles) {
  const std::filesystem::path folder = std::filesystem::path(TOLVANE_CORPUS_DIR) / "images" / "gif";
  if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no corpus";
  struct Row {
    std::string file;
    bool loads;
    bool animated;
  } rows[] = {
      {"pillow-tests--hopper.gif", true, false},
      {"gifsuite--gifs_animated_loop.gif", true, true},
      {"gifsuite--gifs_animated_loop_interlaced.gif", true, true},
      {"gifsuite--gifs_animated_transparent_frame_restoreprev_loop.gif", true, true},
      {"pillow-tests--decompression_bomb.gif", false, false},
      {"pillow-tests--zero_width.gif", false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const std::string bytes = Read(folder / r.file);
    // Read returns nothing for a missing file, which would otherwise pass as a correct refusal in
    // the rows that expect one.
    ASSERT_FALSE(bytes.empty());
    bool still = false;
    auto image = LoadGifStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), still);
    EXPECT_EQ(image != nullptr, r.loads);
    // Refused files also report still, so their rows carry false for animated.
    EXPECT_EQ(!still, r.animated);
  }
}

}  // namespace
