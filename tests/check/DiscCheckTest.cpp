// The disc checker on small discs with one fault each: the exact findings,
// as an author would read them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "apps/check/DiscChecker.h"
#include "apps/check/DiscNames.h"
#include "images/ImageLoaders.h"
#include "platform/headless/HeadlessToolkit.h"
#include "tests/support/TempDisc.h"

namespace {

std::string Fixture(const std::string& name) {
  return std::string(TOLVANE_FIXTURES_DIR) + "/check/" + name;
}

std::string Findings(const std::string& folder) {
  plat::headless::HeadlessSystem::Install();
  return FindingsText(CheckDisc(folder));
}

// A 24-bit BMP of one colour.
std::string Bmp(int width, int height) {
  const int row = (width * 3 + 3) / 4 * 4;
  const uint32_t size = 54 + static_cast<uint32_t>(row * height);
  std::string b(size, '\0');
  auto put = [&](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (size_t i = 54; i < b.size(); ++i) b[i] = static_cast<char>(0x80);
  return b;
}

struct FixtureCase {
  const char* folder;
  const char* findings;
};

class FixtureDiscs : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureDiscs, GiveExactlyTheirFinding) {
  EXPECT_EQ(Findings(Fixture(GetParam().folder)), GetParam().findings);
}

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, FixtureDiscs,
    ::testing::Values(
        FixtureCase{"missing-picture",
                    "tolv.htm:3: error: picture \"pictures/logo.gif\" does not exist\n"
                    "1 page, 0 pictures checked: 1 error, 0 warnings\n"},
        FixtureCase{"bad-anchor",
                    "tolv.htm:2: error: link \"more.htm#prices\": no anchor \"prices\" in more.htm\n"
                    "2 pages, 0 pictures checked: 1 error, 0 warnings\n"},
        FixtureCase{"letter-case",
                    "tolv.htm:2: warning: link \"About.htm\" matches about.htm only by ignoring "
                    "letter case; not every tool that reads the disc does\n"
                    "2 pages, 0 pictures checked: 0 errors, 1 warning\n"},
        FixtureCase{"joliet-long",
                    "the-complete-illustrated-user-guide-for-every-program-on-this-disc.txt: "
                    "warning: name is 70 characters long; a Joliet disc allows 64\n"
                    "1 page, 0 pictures checked: 0 errors, 1 warning\n"},
        FixtureCase{"leaves-disc",
                    "tolv.htm:3: error: link \"../setup/install.htm\" leaves the disc\n"
                    "1 page, 0 pictures checked: 1 error, 0 warnings\n"},
        FixtureCase{"bad-setting",
                    "tolv.ini:3: error: setting [MainForm] Width=wide is not a whole number; the "
                    "menu uses its default\n"
                    "1 page, 0 pictures checked: 1 error, 0 warnings\n"}),
    [](const auto& info) {
      std::string name = info.param.folder;
      for (char& c : name)
        if (c == '-') c = '_';
      return name;
    });

// Faults on discs written by the test: the findings' lines, without the
// summary.
struct WrittenCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  const char* findings;
};

std::string WithoutSummary(const std::string& text) {
  const size_t last = text.rfind('\n', text.size() - 2);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

class WrittenDiscs : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenDiscs, GiveTheirFindings) {
  testing_support::TempDisc disc;
  for (const auto& [path, content] : GetParam().files) disc.Write(path, content);
  EXPECT_EQ(WithoutSummary(Findings(disc.Folder())), GetParam().findings);
}

const std::string kBody = "<html><body>\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, WrittenDiscs,
    ::testing::Values(
        WrittenCase{"NoStartPage", {{"index.htm", "<p>x"}},
                    "tolv.htm: error: no start page: neither tolv.htm nor tolv/tolv.htm is on the "
                    "disc, and the menu shows \"Error: File not found.\"\n"},
        WrittenCase{"StartPageInSubFolderAndFine",
                    {{"tolv/tolv.htm", kBody + "<a href=\"page.htm\">P</a>"},
                     {"tolv/page.htm", "<p>Page"}},
                    ""},
        WrittenCase{"BrokenPicture",
                    {{"tolv.htm", kBody + "<img src=\"logo.gif\">"}, {"logo.gif", "GIF89a cut"}},
                    "tolv.htm:2: error: picture logo.gif cannot be read; the menu shows the broken "
                    "picture\n"},
        WrittenCase{"MissingBackground", {{"tolv.htm", "<body\nbackground=\"paper.jpg\">"}},
                    "tolv.htm:1: error: background \"paper.jpg\" does not exist\n"},
        WrittenCase{"PictureMuchLargerThanShown",
                    {{"tolv.htm", kBody + "<img src=\"a.bmp\" width=\"20\">\n<img src=\"a.bmp\">"},
                     {"a.bmp", Bmp(80, 40)}},
                    "tolv.htm:2: warning: picture a.bmp is 80x40 but shown at 20x10; a smaller "
                    "picture would load faster\n"},
        WrittenCase{"MissingPageAndFile",
                    {{"tolv.htm", kBody + "<a href=\"next.htm\">N</a>\n<a href=\"setup.exe\">S</a>"
                                          "<a href=\"ftp://example.org/\">F</a>"}},
                    "tolv.htm:2: error: link to a page that does not exist: \"next.htm\"\n"
                    "tolv.htm:3: error: link to a file that does not exist: \"setup.exe\"\n"},
        WrittenCase{"AnchorOnThePageItself",
                    {{"tolv.htm", kBody + "<a href=\"#end\">End</a>\n<a href=\"#top\">Top</a>"
                                          "<a name=\"end\"></a>"}},
                    "tolv.htm:3: error: link \"#top\": no anchor \"top\" in tolv.htm\n"},
        WrittenCase{"PathsThatLeaveTheDisc",
                    {{"tolv.htm", kBody + "<a href=\"C:\\setup.exe\">A</a>\n"
                                          "<a href=\"/home/me/x.htm\">B</a>\n"
                                          "<img src=\"../logo.gif\">"}},
                    "tolv.htm:2: error: link \"C:\\setup.exe\" leaves the disc\n"
                    "tolv.htm:3: error: link \"/home/me/x.htm\" leaves the disc\n"
                    "tolv.htm:4: error: picture \"../logo.gif\" leaves the disc\n"},
        WrittenCase{"BackslashName",
                    {{"tolv.htm", kBody + "<a href=\"docs\\read.txt\">R</a>"},
                     {"docs/read.txt", "r"}},
                    "tolv.htm:2: warning: link \"docs\\read.txt\" is written with '\\'; write '/' "
                    "so that every tool finds it\n"},
        // Only a map the page closes is kept; its areas are links.
        WrittenCase{"MapAreas",
                    {{"tolv.htm", kBody + "<map name=\"m\">\n<area coords=\"0,0,5,5\" "
                                          "href=\"gone.htm\"></map>\n<map name=\"open\">"
                                          "<area coords=\"0,0,5,5\" href=\"never.htm\">"}},
                    "tolv.htm:3: error: map area to a page that does not exist: \"gone.htm\"\n"},
        WrittenCase{"UnknownCharacterSet",
                    {{"tolv.htm", "<meta http-equiv=\"Content-Type\" "
                                  "content=\"text/html; charset=shift_jis\">"}},
                    "tolv.htm:1: warning: the menu does not know the character set \"shift_jis\"; "
                    "the page shows in the menu's own code page\n"},
        WrittenCase{"Utf8PageWithTwoScripts",
                    {{"tolv.htm", "<meta charset=\"utf-8\"><p>\xCE\xB1\xCE\xB2\xCE\xB3 "
                                  "\xD0\x96\xD0\x96"}},
                    "tolv.htm:1: warning: no single code page holds every character of this "
                    "UTF-8 page; 2 characters show as '?', the first: \xD0\x96\n"},
        WrittenCase{"DeclaredUtf8ButNot",
                    {{"tolv.htm", "<meta http-equiv=\"content-type\" content=\"text/html; "
                                  "charset=UTF-8\"><p>Gr\xFC\xDF"
                                  "e"}},
                    "tolv.htm:1: warning: the page declares UTF-8 but is not valid UTF-8; it shows "
                    "in the menu's own code page\n"},
        WrittenCase{"BadColourAndFlag",
                    {{"tolv.htm", "<p>x"},
                     {"tolv.ini", "[MainForm]\nColor=12,abc,3\nShowPanel=yes\nLinkColor=clNavy\n"
                                  "[Lang]\nClose=Shut\n"}},
                    "tolv.ini:2: error: setting [MainForm] Color=12,abc,3 is not a colour (a name "
                    "such as clWindow, a number, or red,green,blue); the menu uses its default\n"
                    "tolv.ini:3: error: setting [MainForm] ShowPanel=yes is not a number (0 for "
                    "no, 1 for yes); the menu uses its default\n"},
        WrittenCase{"FoldersTooDeep",
                    {{"tolv.htm", "<p>x"}, {"a/b/c/d/e/f/g/h/deep.txt", "d"}},
                    "a/b/c/d/e/f/g/h: warning: folder is 9 levels deep; plain ISO 9660 allows 8 "
                    "(the root is the first)\n"}
#ifndef _WIN32
        // Windows cannot make such a file; a disc prepared elsewhere can hold one.
        ,
        WrittenCase{"NamesJolietRefuses",
                    {{"tolv.htm", "<p>x"}, {"why?.txt", "w"}},
                    "why?.txt: warning: name holds '?', which a Joliet disc does not allow\n"}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

// Programs: a script or ELF file is what this system starts; Windows
// starts only its program extensions.
TEST(ProgramLinks, WarnWhereOneSystemWillNotStartThem) {
  struct Case {
    const char* file;
    const char* content;
    mode_t mode;
    const char* findings;
  };
  const Case cases[] = {
      {"setup.sh", "#!/bin/sh\n", 0755,
       "tolv.htm:1: warning: program setup.sh has no Windows program extension (.exe, .com, .bat,"
       " .cmd); Windows will not start it\n"},
      {"setup.bat", "#!/bin/sh\n", 0644,
#ifdef _WIN32
       // No execute permission to read here: the check is left to a
       // system that keeps one.
       ""},
#else
       "tolv.htm:1: warning: program setup.bat has no execute permission; Linux will not start "
       "it\n"},
#endif
      {"setup.exe", "#!/bin/sh\n", 0755, ""},
      // A document is opened, not started: no permission needed.
      {"notes.txt", "plain text\n", 0644, ""},
  };
  for (const Case& c : cases) {
    testing_support::TempDisc disc;
    disc.Write("tolv.htm", std::string("<a href=\"") + c.file + "\">Run</a>");
    ASSERT_EQ(chmod(disc.Write(c.file, c.content).c_str(), c.mode), 0);
    EXPECT_EQ(WithoutSummary(Findings(disc.Folder())), c.findings) << c.file;
  }
}

TEST(ReadOnce, EachPageAndPictureIsReadOnce) {
  testing_support::TempDisc disc;
  const std::string page = "<a href=\"a.htm\">A</a><a href=\"b.htm#x\">B</a><img src=\"p.bmp\">"
                           "<a name=\"x\"></a>";
  disc.Write("tolv.htm", page);
  disc.Write("a.htm", page);
  disc.Write("b.htm", page + "<a href=\"TOLV.HTM\">up</a>");
  disc.Write("p.bmp", Bmp(4, 4));
  plat::headless::HeadlessSystem::Install();
  const uint64_t before = PictureFileReads();
  TCheckReport report = CheckDisc(disc.Folder());
  EXPECT_EQ(report.Pages, 3);
  EXPECT_EQ(report.PageReads, 3);
  EXPECT_EQ(report.Pictures, 1);
  EXPECT_EQ(report.PictureReads, 1);
  EXPECT_EQ(PictureFileReads() - before, 1u);
}

TEST(CheckDisc, AFolderThatIsNoFolderCannotBeChecked) {
  testing_support::TempDisc disc;
  EXPECT_THROW(CheckDisc(disc.Write("file.txt", "x")), std::runtime_error);
  EXPECT_THROW(CheckDisc(disc.Folder() + "none"), std::runtime_error);
}

TEST(JolietNames, LengthAndCharacters) {
  struct Case {
    std::string name;
    bool refused;
  };
  const Case cases[] = {
      {std::string(64, 'a'), false},
      {std::string(65, 'a'), true},
      // 64 characters of two bytes each are 64 characters.
      {[] {
         std::string s;
         for (int i = 0; i < 64; ++i) s += "\xC3\xA9";
         return s;
       }(),
       false},
      {"read me.txt", false},
      {"a:b", true},
      {"a;1", true},
      {"star*", true},
      {std::string("tab\there"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(!JolietNameProblem(c.name).empty(), c.refused) << c.name;
}

}  // namespace
