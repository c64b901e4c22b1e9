// A file mapped into memory reads as its bytes, and what cannot be mapped
// (no such file, a folder, an empty file) gives nothing. Fonts made from
// one file share its one mapping, whatever their size and style.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/MappedFile.h"
#include "platform/raster/FontResolver.h"
#include "platform/raster/RasterFont.h"
#include "tests/support/TempDisc.h"

namespace {

TEST(MappedFileTest, AFileReadsAsItsBytesAndWhatCannotBeMappedGivesNothing) {
  testing_support::TempDisc disc;
  std::string bytes("font\0data\xFF", 10);
  bytes += std::string(70000, 'x');  // past the first pages
  const std::string path = disc.Write("face.ttf", bytes);
  disc.Write("empty.ttf", "");
  disc.Write("folder/inside.txt", "x");

  const auto mapped = plat::MappedFile::Open(path);
  ASSERT_NE(mapped, nullptr);
  ASSERT_EQ(mapped->Size(), bytes.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped->Data()), mapped->Size()), bytes);
  for (const char* name : {"missing.ttf", "empty.ttf", "folder"})
    EXPECT_EQ(plat::MappedFile::Open(disc.Path(name)), nullptr) << name;
}

TEST(MappedFileTest, FontsFromOneFileShareItsMapping) {
  plat::raster::FontResolver resolver;
  const plat::raster::FontFile& file = resolver.Resolve("Arial", false, false);
  ASSERT_FALSE(file.Path.empty());
  auto library = std::make_shared<plat::raster::FtLibrary>();
  const auto first = library->FontBytes(file.Path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(library->FontBytes(file.Path), first);
  // Faces at two sizes and with a synthetic style draw from those bytes.
  plat::raster::RasterFont small(library, file, 11, plat::Charset::Default, false, false);
  plat::raster::RasterFont large(library, file, 30, plat::Charset::Default, true, true);
  ASSERT_TRUE(small.Usable());
  ASSERT_TRUE(large.Usable());
  EXPECT_EQ(first.use_count(), 4);  // ours, the library's and the two faces'
  EXPECT_LT(small.Advance('W'), large.Advance('W'));
  EXPECT_GT(large.Glyph('W').Width, 0);
}

}  // namespace
