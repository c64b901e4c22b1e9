#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Files.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Pure name handling

struct ExpandCase {
  const char* name;
  const char* currentDir;
  const char* expected;
};

class ExpandFileNameTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandFileNameTest, AgainstGivenFolder) {
  const ExpandCase& c = GetParam();
  EXPECT_EQ(plat::ExpandFileName(c.name, c.currentDir), c.expected) << "name: " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExpandFileNameTest,
    ::testing::Values(
        ExpandCase{"a.htm", "/disc/", "/disc/a.htm"},
        ExpandCase{"a.htm", "/disc", "/disc/a.htm"},  // folder given without separator
        ExpandCase{"sub\\page\\a.htm", "/disc/", "/disc/sub/page/a.htm"},
        ExpandCase{"./sub/../b.htm", "/disc/", "/disc/b.htm"},
        ExpandCase{"../../../../x.htm", "/disc/menu/", "/x.htm"},  // never above the root
        ExpandCase{"/abs//x/./y.htm", "/disc/", "/abs/x/y.htm"},
        ExpandCase{"\\menu\\a.htm", "/disc/", "/menu/a.htm"},
        ExpandCase{"D:\\menu\\..\\a.htm", "/disc/", "D:/a.htm"},
        ExpandCase{"d:/menu/a.htm", "/disc/", "d:/menu/a.htm"},
        ExpandCase{"sub/", "/disc/", "/disc/sub/"}, ExpandCase{".", "/disc/", "/disc"},
        ExpandCase{"..", "/", "/"}, ExpandCase{"", "/disc/", ""}));

struct SplitCase {
  const char* name;
  const char* path;
  const char* file;
};

TEST(ExtractFilePartsTest, SplitsAtTheLastSeparatorOfEitherKind) {
  const SplitCase cases[] = {
      {"C:\\disc\\tolv.htm", "C:\\disc\\", "tolv.htm"},
      {"/disc/menu/tolv.htm", "/disc/menu/", "tolv.htm"},
      {"a/b\\c.htm", "a/b\\", "c.htm"},
      {"/disc/menu/", "/disc/menu/", ""},
      {"tolv.htm", "", "tolv.htm"},
      {"", "", ""},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(plat::ExtractFilePath(c.name), c.path) << c.name;
    EXPECT_EQ(plat::ExtractFileName(c.name), c.file) << c.name;
  }
}

// ---------------------------------------------------------------------------
// The file system

// A disc-like tree in a fresh temporary folder, removed afterwards. The
// current directory is moved into it and restored, so relative names can be
// tried.
class FilesOnDiscTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tolvane-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = fs::canonical(pattern).string();
    savedDir_ = fs::current_path();

    fs::create_directories(root_ + "/Menu/Pages");
    fs::create_directories(root_ + "/DOCS");
    Write("Menu/Pages/Intro.HTM", "<p>intro</p>");
    Write("tolv.htm", "start");
    Write("docs", "a file that shares its name with the folder DOCS");
    Write("DOCS/read.txt", "in the folder");
    Write("empty.htm", "");
  }

  void TearDown() override {
    fs::current_path(savedDir_);
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& content) {
    std::ofstream out(root_ + "/" + relative, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out.good()) << relative;
  }

  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // The message ReadFileBytes must throw for `name`.
  static std::string OpenErrorOf(const std::string& name) {
    try {
      plat::ReadFileBytes(name);
    } catch (const plat::EFOpenError& e) {
      return e.what();
    }
    return "(no error)";
  }

  std::string root_;
  fs::path savedDir_;
};

TEST_F(FilesOnDiscTest, CurrentDirectoryEndsWithASeparator) {
  fs::current_path(root_);
  EXPECT_EQ(plat::CurrentDirectory(), root_ + "/");
  EXPECT_EQ(plat::ExpandFileName("Menu\\x\\..\\a.htm"), root_ + "/Menu/a.htm");
  EXPECT_EQ(plat::ExpandFileName("/etc/../a.htm"), "/a.htm");
}

TEST_F(FilesOnDiscTest, ProgramFolderHoldsThisProgram) {
  const std::string folder = plat::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(plat::FileExists(folder + "test_platform"));
}

TEST_F(FilesOnDiscTest, ResolvesNamesWrittenOnWindows) {
  struct Case {
    std::string name;
    std::string expected;  // empty: no file
  };
  const Case cases[] = {
      {Path("tolv.htm"), Path("tolv.htm")},
      {Path("TOLV.HTM"), Path("tolv.htm")},
      {Path("menu/pages/intro.htm"), Path("Menu/Pages/Intro.HTM")},
      {root_ + "\\MENU\\Pages\\intro.htm", Path("Menu/Pages/Intro.HTM")},
      {Path("menu/./x/../pages/INTRO.htm"), Path("Menu/Pages/Intro.HTM")},
      // "docs" exists as a file, so the folder is found by its other spelling.
      {Path("docs/read.txt"), Path("DOCS/read.txt")},
      {Path("docs"), Path("docs")},
      {Path("missing.htm"), ""},
      {Path("menu/missing/intro.htm"), ""},
      {Path("Menu"), ""},  // a folder is no file
      {Path("tolv.htm/"), ""},
      {Path("tolv.htm/x"), ""},
      {"D:\\menu\\tolv.htm", ""},
      {"", ""},
      {Path("tolv.htm") + std::string(1, '\0') + ".exe", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plat::ResolveExistingFile(c.name), c.expected) << c.name;
    EXPECT_EQ(plat::FileExists(c.name), !c.expected.empty()) << c.name;
  }
}

TEST_F(FilesOnDiscTest, RelativeNamesAreTakenFromTheCurrentDirectory) {
  fs::current_path(root_ + "/Menu");
  EXPECT_EQ(plat::ResolveExistingFile("pages\\intro.htm"), Path("Menu/Pages/Intro.HTM"));
  EXPECT_EQ(plat::ResolveExistingFile("../TOLV.htm"), Path("tolv.htm"));
  EXPECT_TRUE(plat::ResolveExistingFile("tolv.htm").empty());
}

TEST_F(FilesOnDiscTest, SeveralSpellingsResolveToTheSmallestName) {
  Write("Same.htm", "upper S");
  Write("SAME.htm", "all upper");
  Write("same.htm", "lower");  // the exact spelling always wins
  EXPECT_EQ(plat::ResolveExistingFile(Path("same.htm")), Path("same.htm"));
  EXPECT_EQ(plat::ResolveExistingFile(Path("sAME.htm")), Path("SAME.htm"));
}

TEST_F(FilesOnDiscTest, SpecialFilesAreNeverFiles) {
  ASSERT_EQ(::mkfifo(Path("pipe.htm").c_str(), 0600), 0);
  EXPECT_FALSE(plat::FileExists(Path("pipe.htm")));
  EXPECT_FALSE(plat::FileExists("/dev/null"));
  // Reading must refuse at once instead of waiting for a writer.
  EXPECT_EQ(OpenErrorOf(Path("pipe.htm")),
            "Cannot open file \"" + Path("pipe.htm") + "\". Invalid argument");
}

TEST_F(FilesOnDiscTest, ReadsTheBytesUnchanged) {
  std::string binary = "line\r\nnext\n";
  binary += std::string("\0\x01\xff\x80", 4);
  Write("bin.htm", binary);
  EXPECT_EQ(plat::ReadFileBytes(Path("BIN.HTM")), binary);
  EXPECT_EQ(plat::ReadFileBytes(Path("empty.htm")), "");

  // Larger than any one read, and not a multiple of a power of two.
  std::string big;
  for (int i = 0; big.size() < 300001; ++i) big += static_cast<char>(i * 7 + (i >> 8));
  Write("big.htm", big);
  EXPECT_EQ(plat::ReadFileBytes(Path("big.htm")), big);

  fs::current_path(root_);
  EXPECT_EQ(plat::ReadFileBytes("menu\\pages\\intro.htm"), "<p>intro</p>");
}

TEST_F(FilesOnDiscTest, OpenErrorsNameTheFullFileAndTheReason) {
  fs::current_path(root_);
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"missing.htm",
       "Cannot open file \"" + Path("missing.htm") + "\". No such file or directory"},
      {"Menu\\..\\nothing\\a.htm",
       "Cannot open file \"" + Path("nothing/a.htm") + "\". No such file or directory"},
      {"Menu", "Cannot open file \"" + Path("Menu") + "\". Is a directory"},
      {"tolv.htm/a.htm", "Cannot open file \"" + Path("tolv.htm/a.htm") + "\". Not a directory"},
      {"D:\\menu\\a.htm", "Cannot open file \"D:/menu/a.htm\". No such file or directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenErrorOf(c.name), c.expected) << c.name;
}

TEST_F(FilesOnDiscTest, UnreadableFileReportsPermission) {
  Write("secret.htm", "x");
  fs::permissions(Path("secret.htm"), fs::perms::none);
  if (::access(Path("secret.htm").c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads files regardless of their permissions";
  EXPECT_EQ(OpenErrorOf(Path("secret.htm")),
            "Cannot open file \"" + Path("secret.htm") + "\". Permission denied");
}

}  // namespace
