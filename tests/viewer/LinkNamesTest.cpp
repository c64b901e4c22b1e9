#include <gtest/gtest.h>

#include <string>

#include "markup/UrlTarget.h"
#include "viewer/LinkNames.h"

namespace {

// Without a style, names take this system's own.
#ifdef _WIN32
constexpr bool kWindowsHere = true;
#else
constexpr bool kWindowsHere = false;
#endif

// ---------------------------------------------------------------------------
// Percent-escapes

TEST(DecodePercentEscapesTest, DecodesFromTheLeftUntilTheFirstBadEscape) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a%20b.htm", "a b.htm"},
      {"a%41%42", "aAB"},
      {"a%2f%2Fb", "a//b"},          // either letter case
      {"%41%42.htm", "%41%42.htm"},  // a leading '%' ends decoding at once
      {"a%", "a%"},                  // nothing after it
      {"a%4", "a%4"},                // one character after it
      {"a%zz%41", "a%zz%41"},        // a bad escape leaves the rest as written
      {"a%4g", "a%4g"},
      {"a% 1", "a% 1"},
      {"100%.htm", "100%.htm"},
      {"a%2541", "aA"},  // the decoded '%' starts the next escape
      {"a%252541", "aA"},
      {"a%25", "a%"},
      {"a%25zz", "a%zz"},
      {"a%00b", std::string("a\0b", 3)},
      {"a%FF", "a\xff"},
      {"", ""},
      {"no escapes", "no escapes"},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    DecodePercentEscapes(s);
    EXPECT_EQ(s, c.out) << "input: " << c.in;
  }
}

TEST(DecodePercentEscapesTest, LongNamesFullOfEscapes) {
  std::string s = "x";
  std::string expected = "x";
  for (int i = 0; i < 20000; ++i) {
    s += "%2541";  // each decodes to "%41" and then to "A"
    expected += 'A';
  }
  DecodePercentEscapes(s);
  EXPECT_EQ(s, expected);
}

// ---------------------------------------------------------------------------
// Web paths

TEST(WebPathToLocalTest, ConvertsOnlyNamesWithForwardSlashes) {
  const struct {
    std::string in, windows, posix;
  } cases[] = {
      {"file:///D|/menu/a.htm", "D:\\menu\\a.htm", "D:/menu/a.htm"},
      {"FILE:///d|/menu/a.htm", "d:\\menu\\a.htm", "d:/menu/a.htm"},
      {"file://server/share/a.htm", "server\\share\\a.htm", "server/share/a.htm"},
      // An absolute POSIX path after "file://" stays absolute.
      {"file:///media/cdrom/a.htm", "media\\cdrom\\a.htm", "/media/cdrom/a.htm"},
      {"FILE:///media/My%20Disc/a.htm", "media\\My Disc\\a.htm", "/media/My Disc/a.htm"},
      {"File://D|/a.htm", "D:\\a.htm", "D:/a.htm"},
      {"menu/sub/a.htm", "menu\\sub\\a.htm", "menu/sub/a.htm"},
      {"menu/file:///a.htm", "menu\\a.htm", "menu/a.htm"},  // removed where found
      {"a%2Fb.htm", "a\\b.htm", "a/b.htm"},                 // slash made by decoding
      // Without a forward slash nothing is converted on Windows; Posix
      // still needs its own separator.
      {"menu\\a.htm", "menu\\a.htm", "menu/a.htm"},
      {"a|b.htm", "a|b.htm", "a|b.htm"},
      {"file:a.htm", "file:a.htm", "file:a.htm"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WebPathToLocal(c.in, TPathStyle::Windows), c.windows) << c.in;
    EXPECT_EQ(WebPathToLocal(c.in, TPathStyle::Posix), c.posix) << c.in;
    EXPECT_EQ(WebPathToLocal(c.in), kWindowsHere ? c.windows : c.posix) << c.in;
  }
}

TEST(MapServerPathTest, PutsTheRootBeforeRootedNamesOnly) {
  const struct {
    std::string name, root, windows, posix;
  } cases[] = {
      {"/menu/a.htm", "C:\\root", "C:\\root\\menu\\a.htm", "C:/root/menu/a.htm"},
      {"\\menu\\a.htm", "", "\\menu\\a.htm", "/menu/a.htm"},
      {"menu/a.htm", "C:\\root", "menu\\a.htm", "menu/a.htm"},
      {"", "C:\\root", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapServerPath(c.name, c.root, TPathStyle::Windows), c.windows) << c.name;
    EXPECT_EQ(MapServerPath(c.name, c.root, TPathStyle::Posix), c.posix) << c.name;
  }
}

// ---------------------------------------------------------------------------
// Expansion of link names

// The page tolv.htm shown from the disc's folder, the program started from
// another folder.
struct LinkCase {
  const char* name;
  const char* pageBase;
  const char* windowsRoot;  // ServerRoot as set on Windows
  const char* posixRoot;    // and on POSIX
  bool shownWithoutName;    // a text shown without a file name
  const char* windows;
  const char* posix;
};

void PrintTo(const LinkCase& c, std::ostream* os) {
  *os << "name \"" << c.name << "\", base \"" << c.pageBase << "\"";
}

class ExpandLinkNameTest : public ::testing::TestWithParam<LinkCase> {
 protected:
  static TLinkContext WindowsContext(const LinkCase& c) {
    return {c.windowsRoot, c.pageBase, c.shownWithoutName ? "" : "C:\\disc\\tolv.htm",
            "C:\\work\\"};
  }
  static TLinkContext PosixContext(const LinkCase& c) {
    return {c.posixRoot, c.pageBase, c.shownWithoutName ? "" : "/disc/tolv.htm", "/work/"};
  }
};

TEST_P(ExpandLinkNameTest, Windows) {
  const LinkCase& c = GetParam();
  EXPECT_EQ(ExpandLinkName(c.name, WindowsContext(c), TPathStyle::Windows), c.windows);
  if (kWindowsHere) {
    EXPECT_EQ(ExpandLinkName(c.name, WindowsContext(c)), c.windows);
  }
}

TEST_P(ExpandLinkNameTest, Posix) {
  const LinkCase& c = GetParam();
  EXPECT_EQ(ExpandLinkName(c.name, PosixContext(c), TPathStyle::Posix), c.posix);
  if (!kWindowsHere) {
    EXPECT_EQ(ExpandLinkName(c.name, PosixContext(c)), c.posix);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExpandLinkNameTest,
    ::testing::Values(
        // Relative to the page's folder.
        LinkCase{"a%20b.htm", "", "", "", false, "C:\\disc\\a b.htm", "/disc/a b.htm"},
        LinkCase{"%41%42.htm", "", "", "", false, "C:\\disc\\%41%42.htm", "/disc/%41%42.htm"},
        LinkCase{"100%.htm", "", "", "", false, "C:\\disc\\100%.htm", "/disc/100%.htm"},
        LinkCase{"sub/page.htm", "", "", "", false, "C:\\disc\\sub\\page.htm",
                 "/disc/sub/page.htm"},
        LinkCase{"sub\\page.htm", "", "", "", false, "C:\\disc\\sub\\page.htm",
                 "/disc/sub/page.htm"},
        LinkCase{"a%2Fb.htm", "", "", "", false, "C:\\disc\\a\\b.htm", "/disc/a/b.htm"},
        LinkCase{"./sub/../../up.htm", "", "", "", false, "C:\\up.htm", "/up.htm"},
        LinkCase{" \t a.htm\r\n", "", "", "", false, "C:\\disc\\a.htm", "/disc/a.htm"},
        LinkCase{"a|b.htm", "", "", "", false, "C:\\disc\\a|b.htm", "/disc/a|b.htm"},
        LinkCase{"", "", "", "", false, "C:\\disc\\", "/disc/"},
        // A text shown without a name: the current directory.
        LinkCase{"a.htm", "", "", "", true, "C:\\work\\a.htm", "/work/a.htm"},
        // BASE "DosPath": relative names stay relative to the current directory.
        LinkCase{"sub/a.htm", "DosPath", "", "", false, "sub\\a.htm", "sub/a.htm"},
        LinkCase{"../a.htm", "dospath", "", "", false, "..\\a.htm", "../a.htm"},
        // Drive letters are kept as written.
        LinkCase{"D:\\menu\\a.htm", "", "", "", false, "D:\\menu\\a.htm", "D:/menu/a.htm"},
        LinkCase{"D:\\menu\\..\\a.htm", "", "", "", false, "D:\\menu\\..\\a.htm",
                 "D:/menu/../a.htm"},
        LinkCase{"file:///D|/menu/a.htm", "", "", "", false, "D:\\menu\\a.htm", "D:/menu/a.htm"},
        LinkCase{"FILE://D|/menu/a.htm", "", "", "", false, "D:\\menu\\a.htm", "D:/menu/a.htm"},
        // A POSIX "file:" path is the whole path, not one under ServerRoot.
        LinkCase{"file:///media/cdrom/a.htm", "", "C:\\root", "/root", false,
                 "C:\\disc\\media\\cdrom\\a.htm", "/media/cdrom/a.htm"},
        LinkCase{"file:///media/cdrom/../a.htm", "", "", "", false, "C:\\disc\\media\\a.htm",
                 "/media/a.htm"},
        // A leading separator: under ServerRoot, made full on the current drive.
        LinkCase{"\\menu\\a.htm", "", "", "", false, "C:\\menu\\a.htm", "/menu/a.htm"},
        LinkCase{"/menu/./x/../a.htm", "", "", "", false, "C:\\menu\\a.htm", "/menu/a.htm"},
        LinkCase{"/menu/a.htm", "", "C:\\root", "/root", false, "C:\\root\\menu\\a.htm",
                 "/root/menu/a.htm"},
        // On Windows a root with a drive letter makes the name one that is
        // kept as written; a POSIX root is a rooted name and is made full.
        LinkCase{"/menu/../a.htm", "", "C:\\root", "/root", false, "C:\\root\\menu\\..\\a.htm",
                 "/root/a.htm"},
        LinkCase{"/menu/../a.htm", "", "\\root", "\\root", false, "C:\\root\\a.htm", "/root/a.htm"},
        LinkCase{"\\\\server\\share\\x\\..\\a.htm", "", "", "", false, "\\\\server\\share\\a.htm",
                 "/server/share/a.htm"},
        // BASE addresses are put in front as written.
        LinkCase{"a.htm", "docs", "", "", false, "C:\\work\\docsa.htm", "/work/docsa.htm"},
        LinkCase{"a.htm", "docs/", "", "", false, "C:\\work\\docs\\a.htm", "/work/docs/a.htm"},
        LinkCase{"a.htm", "/srv/base/", "", "", false, "C:\\srv\\base\\a.htm", "/srv/base/a.htm"},
        LinkCase{"../a.htm", "file:///E|/base/sub/", "", "", false, "E:\\base\\a.htm",
                 "E:/base/a.htm"},
        LinkCase{"D:/menu/a.htm", "docs/", "", "", false, "D:\\menu\\a.htm", "D:/menu/a.htm"}));

TEST(ExpandFullPathTest, WindowsNamesTakeTheCurrentDriveOrShare) {
  const struct {
    std::string name, currentDir, expected;
  } cases[] = {
      {"\\menu\\a.htm", "E:\\cd\\", "E:\\menu\\a.htm"},
      {"a.htm", "E:\\cd", "E:\\cd\\a.htm"},
      {"\\menu\\a.htm", "\\\\srv\\share\\dir\\", "\\\\srv\\share\\menu\\a.htm"},
      {"..\\..\\..\\a.htm", "\\\\srv\\share\\dir\\", "\\\\srv\\share\\a.htm"},
      {"e:a.htm", "E:\\cd\\", "E:\\cd\\a.htm"},  // the current folder of that drive
      {"D:a.htm", "E:\\cd\\", "D:\\a.htm"},      // another drive: its root
      {"sub\\", "C:\\disc\\", "C:\\disc\\sub\\"},
      {"C:\\disc\\.", "C:\\", "C:\\disc"},
      {"C:\\..\\..", "C:\\", "C:\\"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandFullPath(c.name, c.currentDir, TPathStyle::Windows), c.expected) << c.name;
}

// ---------------------------------------------------------------------------
// TUrlTarget

TEST(UrlTargetTest, SetResetAndCopiesAreIndependent) {
  TUrlTarget target;
  EXPECT_TRUE(target.Address.empty());
  EXPECT_TRUE(target.TargetFrame.empty());

  target.SetAddressAndTarget("menu.htm#top", "_blank");
  TUrlTarget copy = target;
  target.ResetAddress();
  EXPECT_EQ(target, TUrlTarget());
  EXPECT_EQ(copy.Address, "menu.htm#top");
  EXPECT_EQ(copy.TargetFrame, "_blank");

  copy.SetAddressAndTarget("other.htm", "");
  EXPECT_EQ(copy, TUrlTarget("other.htm", ""));
}

}  // namespace
