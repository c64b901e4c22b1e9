// Font files are read through a few cached blocks: every read gives the
// file's own bytes, wherever it starts and ends (inside a block, across
// blocks, past the end, larger than a block); what cannot be read gives no
// reader. Fonts made from one file share its one reader, whatever their size
// and style, and measure and draw from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/FontFileReader.h"
#include "platform/raster/FontResolver.h"
#include "platform/raster/RasterFont.h"
#include "tests/support/TempDisc.h"

namespace {

TEST(FontFileReaderTest, ReadsGiveTheFileBytesWhereverTheyFall) {
  testing_support::TempDisc disc;
  std::string bytes;
  for (int i = 0; bytes.size() < 5 * 4096 + 123; ++i) bytes += static_cast<char>(i * 31 + (i >> 7));
  const std::string path = disc.Write("face.ttf", bytes);
  disc.Write("empty.ttf", "");
  disc.Write("folder/inside.txt", "x");

  const auto reader = plat::raster::FontFileReader::Open(path);
  ASSERT_NE(reader, nullptr);
  ASSERT_EQ(reader->Size(), bytes.size());
  struct Case {
    size_t offset, count;
  };
  // Block-relative starts and ends, in an order that makes blocks leave
  // the cache and come back.
  const Case cases[] = {{0, 4},       {4094, 4},    {4096, 1},     {8190, 4100}, {100, 4096},
                        {20000, 600}, {12288, 2},   {0, 16384},    {16380, 10},  {4095, 1},
                        {20480, 200}, {20600, 100}, {3, 0},        {20000, 4096}};
  for (const Case& c : cases) {
    const size_t expected = std::min(c.count, bytes.size() - std::min(c.offset, bytes.size()));
    std::vector<uint8_t> out(c.count + 1, 0xEE);
    ASSERT_EQ(reader->Read(c.offset, out.data(), c.count), expected) << c.offset << "+" << c.count;
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<long>(expected)),
              bytes.substr(c.offset, expected))
        << c.offset << "+" << c.count;
    EXPECT_EQ(out[expected], 0xEE) << "wrote past what it read at " << c.offset;
  }
  uint8_t byte = 0;
  EXPECT_EQ(reader->Read(bytes.size(), &byte, 1), 0u);
  EXPECT_EQ(reader->Read(bytes.size() + 5000, &byte, 1), 0u);

  for (const char* name : {"missing.ttf", "empty.ttf", "folder"})
    EXPECT_EQ(plat::raster::FontFileReader::Open(disc.Path(name)), nullptr) << name;
}

TEST(FontFileReaderTest, FontsFromOneFileShareItsReader) {
  plat::raster::FontResolver resolver;
  const plat::raster::FontFile& file = resolver.Resolve("Arial", false, false);
  ASSERT_FALSE(file.Path.empty());
  auto library = std::make_shared<plat::raster::FtLibrary>();
  const auto first = library->FontReader(file.Path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(library->FontReader(file.Path), first);
  // Faces at two sizes and with a synthetic style read from it.
  plat::raster::RasterFont small(library, file, 11, plat::Charset::Default, false, false);
  plat::raster::RasterFont large(library, file, 30, plat::Charset::Default, true, true);
  ASSERT_TRUE(small.Usable());
  ASSERT_TRUE(large.Usable());
  EXPECT_EQ(first.use_count(), 3);  // ours, the library's and the one face both fonts share
  EXPECT_LT(small.Advance('W'), large.Advance('W'));
  EXPECT_GT(large.Glyph('W').Width, 0);
}

}  // namespace
