// PNG files written by our own encoder, a band of rows at a time: every
// kind of picture reads back exactly through libpng, the stream inflates
// with zlib to exactly the rows (the checksum and block structure checked
// strictly), bands of any size give the same file as one call, and every
// failure gives its message and leaves no file behind.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/raster/PngWriter.h"
#include "tests/support/RunProgram.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tolvane_rows_" + name;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian(const uint8_t* at) {
  return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// The IDAT data of a PNG file after checking its frame: the signature, an
// IHDR for an 8-bit RGB picture of the given size first, every chunk's
// CRC, IEND last with nothing after it. Problems go into *problem.
std::vector<uint8_t> CompressedRows(const std::vector<uint8_t>& file, int width, int height,
                                    std::string* problem) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> idat;
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    *problem = "no PNG signature";
    return idat;
  }
  size_t at = 8;
  bool first = true, ended = false;
  while (at < file.size()) {
    if (ended) {
      *problem = "bytes after IEND";
      return idat;
    }
    if (file.size() - at < 12) {
      *problem = "a cut chunk";
      return idat;
    }
    const uint32_t length = BigEndian(&file[at]);
    if (file.size() - at - 12 < length) {
      *problem = "a chunk longer than the file";
      return idat;
    }
    const std::string type(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 8);
    const uint8_t* data = &file[at + 8];
    const uLong crc = crc32(crc32(0L, &file[at + 4], 4), data, length);
    if (crc != BigEndian(data + length)) {
      *problem = "a wrong CRC on " + type;
      return idat;
    }
    if (first) {
      if (type != "IHDR" || length != 13 || BigEndian(data) != static_cast<uint32_t>(width) ||
          BigEndian(data + 4) != static_cast<uint32_t>(height) || data[8] != 8 || data[9] != 2 ||
          data[10] != 0 || data[11] != 0 || data[12] != 0) {
        *problem = "not the IHDR of an 8-bit RGB picture of this size";
        return idat;
      }
      first = false;
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (!ended) *problem = "no IEND";
  return idat;
}

// Filter byte 0, then R, G, B of each pixel: what the stream must hold.
std::vector<uint8_t> RawRows(const plat::Bitmap& picture) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < picture.Height(); ++y) {
    raw.push_back(0);
    for (int x = 0; x < picture.Width(); ++x) {
      const uint32_t p = picture.Pixel(x, y);
      raw.insert(raw.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                             static_cast<uint8_t>(p)});
    }
  }
  return raw;
}

plat::Bitmap Opaque(plat::Bitmap picture) {
  for (uint32_t& p : picture.Pixels()) p |= 0xFF000000u;
  return picture;
}

// --- the pictures ---

uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }

plat::Bitmap Flat(int width, int height) { return plat::Bitmap(width, height, Rgb(0xEC, 0xE9, 0xD8)); }

plat::Bitmap Noise(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  plat::Bitmap picture(width, height);
  for (uint32_t& p : picture.Pixels()) p = 0xFF000000u | (random() & 0xFFFFFFu);
  return picture;
}

// Vertical stripes of varied widths: runs of one colour, and every row
// like the one above.
plat::Bitmap Stripes(int width, int height) {
  plat::Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, (x / (1 + x % 7)) % 2 ? Rgb(200, 0, 0) : Rgb(0, 0, 90));
  return picture;
}

// Bands of noise rows, each repeated several times.
plat::Bitmap RepeatedRows(int width, int height) {
  plat::Bitmap picture = Noise(width, height, 7);
  for (int y = 0; y < height; ++y)
    if (y % 5) std::copy_n(picture.Row(y - 1), width, picture.Row(y));
  return picture;
}

// Lines of anti-aliased "glyphs" on white: a few small grey patterns
// repeated along each line, as text is.
plat::Bitmap TextLike(int width, int height) {
  std::mt19937 random(11);
  constexpr int kGlyphW = 6, kGlyphH = 11, kGlyphs = 9;
  std::vector<uint32_t> glyphs(kGlyphs * kGlyphW * kGlyphH);
  for (uint32_t& p : glyphs) {
    const uint32_t v = random() % 3 ? 255 : random() % 256;
    p = Rgb(v, v, v);
  }
  plat::Bitmap picture(width, height, Rgb(255, 255, 255));
  for (int top = 2; top + kGlyphH < height; top += kGlyphH + 5) {
    int x = 3;
    while (x + kGlyphW < width) {
      const int g = static_cast<int>(random() % kGlyphs);
      for (int y = 0; y < kGlyphH; ++y)
        for (int i = 0; i < kGlyphW; ++i)
          picture.SetPixel(x + i, top + y, glyphs[(g * kGlyphH + y) * kGlyphW + i]);
      x += kGlyphW + (random() % 4 == 0 ? 5 : 1);
    }
  }
  return picture;
}

// Pixels that differ in their alpha byte alone are the same pixel in the
// file: runs and repeats must see them as equal.
plat::Bitmap StrayAlpha(int width, int height) {
  plat::Bitmap picture = TextLike(width, height);
  std::mt19937 random(5);
  for (uint32_t& p : picture.Pixels()) p = (p & 0xFFFFFFu) | (random() & 0xFF000000u);
  return picture;
}

// Runs far longer than one match (258 bytes is 86 pixels) that end at
// every offset, and a long stretch of rows all alike.
plat::Bitmap LongRuns(int width, int height) {
  plat::Bitmap picture(width, height, Rgb(10, 20, 30));
  for (int y = 0; y < height / 2; ++y)
    for (int x = 0; x < width; ++x)
      if ((x + 3 * y) % (86 + y) == 0) picture.SetPixel(x, y, Rgb(255, 0, 0));
  return picture;
}

// A window as tolvane-render draws it.
plat::Bitmap WindowPicture() {
  const std::string page = std::string(TOLVANE_CORPUS_DIR) + "/pages/fetchmail/fetchmail-FAQ.html";
  const std::string png = TempPath("window.png");
  int status = 0;
  testing_support::RunRender(testing_support::ShellWord(page) + " --size 1024x768 --png " +
                                 testing_support::ShellWord(png),
                             status);
  plat::Bitmap picture;
  std::string error;
  if (status != 0 || !plat::raster::ReadPng(png, &picture, &error)) return {};
  std::filesystem::remove(png);
  return picture;
}

struct PictureCase {
  const char* name;
  std::function<plat::Bitmap()> make;
  // The file must come out smaller than this: the matches were found (0:
  // no bound, for pictures nothing can shrink).
  size_t bound;
};

const PictureCase kPictures[] = {
    {"flat", [] { return Flat(300, 200); }, 1000},
    {"noise", [] { return Noise(97, 61, 1); }, 0},
    {"stripes", [] { return Stripes(333, 120); }, 3000},
    {"repeated_rows", [] { return RepeatedRows(128, 40); }, 128 * 3 * 9},
    {"text_like", [] { return TextLike(640, 160); }, 640 * 160 * 3 / 8},
    {"text_like_16k_rows", [] { return TextLike(5461, 60); }, 5461 * 60 * 3 / 8},
    {"stray_alpha", [] { return StrayAlpha(200, 50); }, 200 * 50 * 3 / 8},
    {"width_1", [] { return Stripes(1, 50); }, 0},
    {"width_1_noise", [] { return Noise(1, 300, 2); }, 0},
    {"height_1", [] { return Stripes(1000, 1); }, 0},
    {"single_pixel", [] { return Noise(1, 1, 3); }, 0},
    {"long_runs", [] { return LongRuns(1500, 40); }, 4000},
    // 3 * 10922 + 1 bytes from a pixel to the one above is still within
    // deflate's reach, one pixel more is not: runs only.
    {"width_10922", [] { return RepeatedRows(10922, 12); }, 10922 * 3 * 4},
    {"width_10923", [] { return RepeatedRows(10923, 12); }, 0},
    {"width_10923_stripes", [] { return Stripes(10923, 6); }, 10923 * 3 * 6 / 4},
    {"width_16384", [] { return LongRuns(16384, 3); }, 4000},
    {"window", WindowPicture, 1024 * 768 * 3 / 10},
};

void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

// Each case's picture, written whole by WritePng to a file of the test's
// own (the cases run as processes side by side), removed afterwards.
class PngRowWriterPictures : public ::testing::TestWithParam<PictureCase> {
 protected:
  void SetUp() override {
    picture_ = GetParam().make();
    ASSERT_FALSE(picture_.Empty());
    // The test's name ("ReadsBackExactly/flat") holds the case's.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    path_ = TempPath(name + ".png");
    std::string error;
    ASSERT_TRUE(plat::raster::WritePng(picture_, path_, &error)) << error;
  }
  void TearDown() override { std::filesystem::remove(path_); }

  plat::Bitmap picture_;
  std::string path_;
};

TEST_P(PngRowWriterPictures, ReadsBackExactly) {
  plat::Bitmap back;
  std::string error;
  ASSERT_TRUE(plat::raster::ReadPng(path_, &back, &error)) << error;
  EXPECT_EQ(back.Width(), picture_.Width());
  EXPECT_EQ(back.Height(), picture_.Height());
  EXPECT_TRUE(back.Pixels() == Opaque(picture_).Pixels());
  if (GetParam().bound) {
    EXPECT_LT(std::filesystem::file_size(path_), GetParam().bound);
  }
}

TEST_P(PngRowWriterPictures, StreamInflatesToTheRows) {
  std::string problem;
  std::vector<uint8_t> compressed =
      CompressedRows(ReadFile(path_), picture_.Width(), picture_.Height(), &problem);
  ASSERT_EQ(problem, "");

  const std::vector<uint8_t> expected = RawRows(picture_);
  std::vector<uint8_t> inflated(expected.size() + 1);
  z_stream stream{};
  ASSERT_EQ(inflateInit(&stream), Z_OK);
  stream.next_in = compressed.data();
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = inflated.data();
  stream.avail_out = static_cast<uInt>(inflated.size());
  // Z_STREAM_END only after the checksum matched; nothing may follow it.
  const int result = inflate(&stream, Z_FINISH);
  const uLong produced = stream.total_out;
  const uInt left = stream.avail_in;
  inflateEnd(&stream);
  EXPECT_EQ(result, Z_STREAM_END) << (stream.msg ? stream.msg : "");
  EXPECT_EQ(left, 0u);
  ASSERT_EQ(produced, expected.size());
  inflated.resize(produced);
  EXPECT_TRUE(inflated == expected);
}

TEST_P(PngRowWriterPictures, BandsGiveTheSameFile) {
  const plat::Bitmap& picture = picture_;
  const std::string banded = TempPath(std::string(GetParam().name) + "_banded.png");
  std::string error;

  // Bands of varied heights, each a bitmap with a row of something else
  // above the rows handed over.
  const int heights[] = {1, 5, 13, 64, 2};
  plat::raster::PngRowWriter writer;
  ASSERT_TRUE(writer.Open(banded, picture.Width(), picture.Height(), &error)) << error;
  for (int y = 0, i = 0; y < picture.Height(); ++i) {
    const int rows = std::min(heights[i % std::size(heights)], picture.Height() - y);
    plat::Bitmap band(picture.Width(), rows + 1, 0xFF123456u);
    for (int r = 0; r < rows; ++r) std::copy_n(picture.Row(y + r), picture.Width(), band.Row(r + 1));
    ASSERT_TRUE(writer.AddRows(band, 1, rows, &error)) << error;
    y += rows;
  }
  ASSERT_TRUE(writer.Finish(&error)) << error;
  EXPECT_TRUE(ReadFile(banded) == ReadFile(path_));
  std::filesystem::remove(banded);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngRowWriterPictures, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// --- failures ---

struct FailureCase {
  const char* name;
  // Works the writer on a file at `path` until the call that must fail.
  std::function<bool(plat::raster::PngRowWriter&, const std::string& path, std::string* error)> run;
  std::string expected;  // after "cannot write PATH: "
};

const FailureCase kFailures[] = {
    {"too_few_rows",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error) && w.AddRows(plat::Bitmap(4, 2), 0, 2, error));
       EXPECT_TRUE(std::filesystem::exists(path));
       return w.Finish(error);
     },
     "only 2 of its 3 rows came"},
    {"no_rows",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error));
       return w.Finish(error);
     },
     "only 0 of its 3 rows came"},
    {"wrong_width",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error));
       EXPECT_TRUE(std::filesystem::exists(path));
       return w.AddRows(plat::Bitmap(5, 3), 0, 3, error);
     },
     "a band 5 pixels wide for a picture 4 wide"},
    {"rows_beyond_the_band",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error));
       return w.AddRows(plat::Bitmap(4, 2), 1, 2, error);
     },
     "rows asked for beyond the band"},
    {"negative_rows",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error));
       return w.AddRows(plat::Bitmap(4, 2), -1, 1, error);
     },
     "rows asked for beyond the band"},
    {"more_rows_than_the_picture",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error) && w.AddRows(plat::Bitmap(4, 2), 0, 2, error));
       return w.AddRows(plat::Bitmap(4, 2), 0, 2, error);
     },
     "more rows than the picture's 3"},
    {"rows_after_a_failure",
     [](auto& w, const std::string& path, std::string* error) {
       EXPECT_TRUE(w.Open(path, 4, 3, error));
       EXPECT_FALSE(w.AddRows(plat::Bitmap(5, 3), 0, 3, error));
       return w.AddRows(plat::Bitmap(4, 3), 0, 3, error);
     },
     "the file is not open"},
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class PngRowWriterFailures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PngRowWriterFailures, GiveTheMessageAndLeaveNoFile) {
  const std::string path = TempPath(std::string(GetParam().name) + ".png");
  std::string error;
  plat::raster::PngRowWriter writer;
  EXPECT_FALSE(GetParam().run(writer, path, &error));
  EXPECT_EQ(error, "cannot write " + path + ": " + GetParam().expected);
  EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Misuse, PngRowWriterFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngRowWriter, FilesThatCannotBeMadeAreReported) {
  std::string error;
  plat::raster::PngRowWriter writer;
  EXPECT_FALSE(writer.Open("/nonexistent-dir/x.png", 4, 3, &error));
  EXPECT_EQ(error.rfind("cannot write /nonexistent-dir/x.png: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("cannot write /nonexistent-dir/x.png: ").size());

  const std::string path = TempPath("empty.png");
  for (const auto& [width, height] : {std::pair{0, 3}, std::pair{4, 0}, std::pair{-1, -1}}) {
    error.clear();
    EXPECT_FALSE(writer.Open(path, width, height, &error));
    EXPECT_EQ(error, "cannot write an empty picture to " + path);
    EXPECT_FALSE(std::filesystem::exists(path));
  }
}

// A full disc: the failure is reported, and the output, not a file of our
// own, is left alone.
TEST(PngRowWriter, WriteErrorsAreReportedAndDevicesKept) {
  const std::string full = "/dev/full";
  std::error_code unknown;
  if (std::filesystem::status(full, unknown).type() != std::filesystem::file_type::character)
    GTEST_SKIP() << "no " << full << " here";
  std::string error;
  EXPECT_FALSE(plat::raster::WritePng(Noise(300, 300, 9), full, &error));
  EXPECT_EQ(error.rfind("cannot write " + full + ": ", 0), 0u) << error;
  EXPECT_EQ(std::filesystem::status(full, unknown).type(), std::filesystem::file_type::character);
}

TEST(PngRowWriter, UnfinishedFilesAreRemoved) {
  const std::string first = TempPath("given_up.png"), second = TempPath("dropped.png");
  std::string error;
  {
    plat::raster::PngRowWriter writer;
    ASSERT_TRUE(writer.Open(first, 4, 3, &error)) << error;
    ASSERT_TRUE(writer.AddRows(plat::Bitmap(4, 1), 0, 1, &error)) << error;
    // Opening another file gives up the unfinished one.
    ASSERT_TRUE(writer.Open(second, 4, 3, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(first));
    ASSERT_TRUE(writer.AddRows(plat::Bitmap(4, 2), 0, 2, &error)) << error;
    EXPECT_TRUE(std::filesystem::exists(second));
  }
  // Going out of scope before Finish drops it too.
  EXPECT_FALSE(std::filesystem::exists(second));
}

TEST(PngRowWriter, OneWriterWritesFileAfterFile) {
  const plat::Bitmap a = TextLike(50, 30), b = Noise(20, 9, 4);
  const std::string pathA = TempPath("first.png"), pathB = TempPath("second.png");
  std::string error;
  plat::raster::PngRowWriter writer;
  for (const auto& [picture, path] : {std::pair{&a, pathA}, std::pair{&b, pathB}}) {
    ASSERT_TRUE(writer.Open(path, picture->Width(), picture->Height(), &error)) << error;
    ASSERT_TRUE(writer.AddRows(*picture, 0, picture->Height(), &error)) << error;
    ASSERT_TRUE(writer.Finish(&error)) << error;
  }
  for (const auto& [picture, path] : {std::pair{&a, pathA}, std::pair{&b, pathB}}) {
    plat::Bitmap back;
    ASSERT_TRUE(plat::raster::ReadPng(path, &back, &error)) << error;
    EXPECT_TRUE(back.Pixels() == picture->Pixels()) << path;
    std::filesystem::remove(path);
  }
}

}  // namespace
