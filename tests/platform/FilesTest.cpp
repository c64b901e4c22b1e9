// Names and files as each system spells them: '/' roots on POSIX, drives
// and shares with '\\' on Windows. The disc tests run on both.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/FileText.h"
#include "platform/core/Files.h"
#include "tests/support/TempDisc.h"

namespace fs = std::filesystem;

namespace {

constexpr char kSep = plat::PathDelim;

// The relative name with this system's separator.
std::string Native(std::string relative) {
  for (char& c : relative)
    if (c == '/' || c == '\\') c = kSep;
  return relative;
}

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

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Names, ExpandFileNameTest,
    ::testing::Values(
        ExpandCase{"a.htm", "C:\\disc\\", "C:\\disc\\a.htm"},
        ExpandCase{"a.htm", "C:\\disc", "C:\\disc\\a.htm"},  // folder given without separator
        ExpandCase{"sub/page/a.htm", "C:\\disc\\", "C:\\disc\\sub\\page\\a.htm"},
        ExpandCase{"./sub/../b.htm", "C:\\disc\\", "C:\\disc\\b.htm"},
        ExpandCase{"..\\..\\..\\..\\x.htm", "C:\\disc\\menu\\", "C:\\x.htm"},  // never above the root
        ExpandCase{"\\menu\\a.htm", "D:\\disc\\", "D:\\menu\\a.htm"},  // the current drive's root
        ExpandCase{"d:/menu/../a.htm", "C:\\disc\\", "D:\\a.htm"},
        ExpandCase{"\\\\server\\share\\menu\\..\\a.htm", "C:\\disc\\", "\\\\server\\share\\a.htm"},
        ExpandCase{"..\\..\\x.htm", "\\\\server\\share\\menu\\", "\\\\server\\share\\x.htm"},
        ExpandCase{"\\a.htm", "\\\\server\\share\\menu\\", "\\\\server\\share\\a.htm"},
        ExpandCase{"//server/share", "C:\\", "\\\\server\\share\\"},
        ExpandCase{"sub/", "C:\\disc\\", "C:\\disc\\sub\\"}, ExpandCase{".", "C:\\disc\\", "C:\\disc"},
        ExpandCase{"..", "C:\\", "C:\\"}, ExpandCase{"", "C:\\disc\\", ""}));
#else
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
#endif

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
    root_ = testing_support::MakeTempFolder("tolvane-files-");
    savedDir_ = fs::current_path();

    fs::create_directories(Path("Menu/Pages"));
    fs::create_directories(Path("DOCS"));
    Write("Menu/Pages/Intro.HTM", "<p>intro</p>");
    Write("tolv.htm", "start");
#ifndef _WIN32
    // Only a file system that tells letter cases apart holds both.
    Write("docs", "a file that shares its name with the folder DOCS");
#endif
    Write("DOCS/read.txt", "in the folder");
    Write("empty.htm", "");
  }

  void TearDown() override {
    fs::current_path(savedDir_);
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  void Write(const std::string& relative, const std::string& content) {
    std::ofstream out(Path(relative), std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    ASSERT_TRUE(out.good()) << relative;
  }

  // The full name of a relative one, with this system's separators.
  std::string Path(const std::string& relative) const { return root_ + kSep + Native(relative); }

  // The message ReadFileBytes must throw for `name`. The check that opens
  // without reading and the reading that may map must throw the very same
  // one.
  static std::string OpenErrorOf(const std::string& name) {
    const std::string read = ErrorOf([&] { plat::ReadFileBytes(name); });
    EXPECT_EQ(ErrorOf([&] { plat::CheckFileOpens(name); }), read) << name;
    EXPECT_EQ(ErrorOf([&] { plat::ReadFileText(name); }), read) << name;
    return read;
  }
  template <typename Open>
  static std::string ErrorOf(Open open) {
    try {
      open();
    } catch (const plat::EFOpenError& e) {
      return e.what();
    }
    return "(no error)";
  }

  std::string root_;
  fs::path savedDir_;
};

// The system's own words for a failure, as the file error quotes them.
#ifdef _WIN32
std::string Reason(DWORD error) {
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                     FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = text ? text : "";
  if (text) LocalFree(text);
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n' || result.back() == ' '))
    result.pop_back();
  return result;
}
const std::string kNotFound = Reason(ERROR_FILE_NOT_FOUND);
const std::string kNoFolder = Reason(ERROR_PATH_NOT_FOUND);
const std::string kIsFolder = Reason(ERROR_ACCESS_DENIED);
#else
const std::string kNotFound = "No such file or directory";
const std::string kNoFolder = "No such file or directory";
const std::string kIsFolder = "Is a directory";
#endif

TEST_F(FilesOnDiscTest, CurrentDirectoryEndsWithASeparator) {
  fs::current_path(root_);
  EXPECT_EQ(plat::CurrentDirectory(), root_ + kSep);
  EXPECT_EQ(plat::ExpandFileName("Menu\\x\\..\\a.htm"), Path("Menu/a.htm"));
#ifdef _WIN32
  EXPECT_EQ(plat::ExpandFileName("/etc/../a.htm"), root_.substr(0, 3) + "a.htm");
#else
  EXPECT_EQ(plat::ExpandFileName("/etc/../a.htm"), "/a.htm");
#endif
}

TEST_F(FilesOnDiscTest, ProgramFolderHoldsThisProgram) {
  const std::string folder = plat::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), kSep);
#ifdef _WIN32
  EXPECT_EQ(folder.substr(1, 2), ":\\");
  EXPECT_TRUE(plat::FileExists(folder + "test_platform.exe"));
#else
  EXPECT_EQ(folder.front(), '/');
  EXPECT_TRUE(plat::FileExists(folder + "test_platform"));
#endif
}

TEST_F(FilesOnDiscTest, ResolvesNamesWrittenOnWindows) {
  struct Case {
    std::string name;
    std::string onDisc;  // the file as POSIX finds it; empty: no file
  };
  const Case cases[] = {
      {Path("tolv.htm"), Path("tolv.htm")},
      {Path("TOLV.HTM"), Path("tolv.htm")},
      {Path("menu/pages/intro.htm"), Path("Menu/Pages/Intro.HTM")},
      // Folders written as on disc, then one that is not, then the file.
      {Path("Menu/Pages/intro.htm"), Path("Menu/Pages/Intro.HTM")},
      {Path("Menu/pages/intro.htm"), Path("Menu/Pages/Intro.HTM")},
      {root_ + "\\MENU\\Pages\\intro.htm", Path("Menu/Pages/Intro.HTM")},
      {Path("menu/./x/../pages/INTRO.htm"), Path("Menu/Pages/Intro.HTM")},
      {Path("docs/read.txt"), Path("DOCS/read.txt")},
      {Path("missing.htm"), ""},
      {Path("menu/missing/intro.htm"), ""},
      {Path("Menu"), ""},  // a folder is no file
      {Path("tolv.htm/"), ""},
      {Path("tolv.htm/x"), ""},
      {"", ""},
      {Path("tolv.htm") + std::string(1, '\0') + ".exe", ""},
#ifdef _WIN32
      // Device names are in every folder and are never a disc's files.
      {Path("con"), ""},
      {Path("NUL.htm"), ""},
      {Path("com1.txt"), ""},
#else
      // "docs" exists as a file, so the folder is found by its other spelling.
      {Path("docs"), Path("docs")},
      {"D:\\menu\\tolv.htm", ""},
#endif
  };
  for (const Case& c : cases) {
    // Windows ignores letter case itself and gives the name as written.
#ifdef _WIN32
    const std::string expected = c.onDisc.empty() ? "" : plat::ExpandFileName(c.name);
#else
    const std::string& expected = c.onDisc;
#endif
    EXPECT_EQ(plat::ResolveExistingFile(c.name), expected) << c.name;
    EXPECT_EQ(plat::FileExists(c.name), !c.onDisc.empty()) << c.name;
  }
}

TEST_F(FilesOnDiscTest, RelativeNamesAreTakenFromTheCurrentDirectory) {
  fs::current_path(Path("Menu"));
  EXPECT_TRUE(plat::FileExists("pages\\intro.htm"));
  EXPECT_TRUE(plat::FileExists("../TOLV.htm"));
  EXPECT_FALSE(plat::FileExists("tolv.htm"));
#ifndef _WIN32
  EXPECT_EQ(plat::ResolveExistingFile("pages\\intro.htm"), Path("Menu/Pages/Intro.HTM"));
  EXPECT_EQ(plat::ResolveExistingFile("../TOLV.htm"), Path("tolv.htm"));
#endif
}

#ifndef _WIN32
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
#else
TEST_F(FilesOnDiscTest, DevicesAreNeverRead) {
  // "con" would wait for the keyboard; every one is refused at once.
  for (const char* device : {"con", "CON.htm", "nul", "aux.txt", "lpt1", "conin$"})
    EXPECT_EQ(OpenErrorOf(Path(device)),
              "Cannot open file \"" + Path(device) + "\". " + kNotFound)
        << device;
}
#endif

TEST_F(FilesOnDiscTest, ReadsTheBytesUnchanged) {
  std::string binary = "line\r\nnext\n";
  binary += std::string("\0\x01\xff\x80", 4);
  Write("bin.htm", binary);
  EXPECT_EQ(plat::ReadFileBytes(Path("BIN.HTM")), binary);
  EXPECT_EQ(plat::ReadFileBytes(Path("empty.htm")), "");
  EXPECT_EQ(OpenErrorOf(Path("BIN.HTM")), "(no error)");

  // Larger than any one read, and not a multiple of a power of two.
  std::string big;
  for (int i = 0; big.size() < 300001; ++i) big += static_cast<char>(i * 7 + (i >> 8));
  Write("big.htm", big);
  EXPECT_EQ(plat::ReadFileBytes(Path("big.htm")), big);

  fs::current_path(root_);
  EXPECT_EQ(plat::ReadFileBytes("menu\\pages\\intro.htm"), "<p>intro</p>");
}

TEST_F(FilesOnDiscTest, LargeFilesAreMappedAndReadTheSameAfterTheirPagesAreGivenBack) {
  std::string big;
  for (int i = 0; big.size() < 3 * plat::kMappedTextFrom + 4095; ++i)
    big += static_cast<char>(i * 13 + (i >> 9));
  Write("big.htm", big);
  const std::string small = big.substr(0, plat::kMappedTextFrom - 1);
  Write("small.htm", small);
  Write("empty.htm", "");

  const plat::FileText mapped = plat::ReadFileText(Path("BIG.HTM"));
  EXPECT_TRUE(mapped.Mapped());
  ASSERT_EQ(mapped.View(), big);
  // Given back in part, at an odd offset, then wholly and past the end:
  // every byte still reads as it was.
  mapped.Release(big.size() / 2 + 7);
  EXPECT_EQ(mapped.View(), big);
  mapped.Release(big.size() + 100000);
  EXPECT_EQ(mapped.View(), big);

  const plat::FileText read = plat::ReadFileText(Path("small.htm"));
  EXPECT_FALSE(read.Mapped());
  EXPECT_EQ(read.View(), small);
  read.Release(small.size());
  EXPECT_EQ(read.View(), small);
  EXPECT_EQ(plat::ReadFileText(Path("empty.htm")).View(), "");
}

TEST_F(FilesOnDiscTest, OpenErrorsNameTheFullFileAndTheReason) {
  fs::current_path(root_);
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"missing.htm", "Cannot open file \"" + Path("missing.htm") + "\". " + kNotFound},
      {"Menu\\..\\nothing\\a.htm",
       "Cannot open file \"" + Path("nothing/a.htm") + "\". " + kNoFolder},
      {"Menu", "Cannot open file \"" + Path("Menu") + "\". " + kIsFolder},
#ifndef _WIN32
      {"tolv.htm/a.htm", "Cannot open file \"" + Path("tolv.htm/a.htm") + "\". Not a directory"},
      {"D:\\menu\\a.htm", "Cannot open file \"D:/menu/a.htm\". No such file or directory"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(OpenErrorOf(c.name), c.expected) << c.name;
}

#ifndef _WIN32
TEST_F(FilesOnDiscTest, UnreadableFileReportsPermission) {
  Write("secret.htm", "x");
  fs::permissions(Path("secret.htm"), fs::perms::none);
  if (::access(Path("secret.htm").c_str(), R_OK) == 0)
    GTEST_SKIP() << "this user reads files regardless of their permissions";
  EXPECT_EQ(OpenErrorOf(Path("secret.htm")),
            "Cannot open file \"" + Path("secret.htm") + "\". Permission denied");
}
#endif

}  // namespace
