// A file mapped into memory reads as its bytes, and what cannot be mapped
// (no such file, a folder, an empty file) gives nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/MappedFile.h"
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

}  // namespace
