// Links on pages in sub-folders, with anchors, with 8-bit names and with
// "file:" addresses: each click has one outcome, found from the folder of
// the page that holds the link, whatever the current directory.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/MenuFixture.h"
#include "tests/support/ShownText.h"

using testing_support::MenuFixture;

namespace {

class LinkOutcomeTest : public MenuFixture {};

// A page link clicked on a page in a sub-folder: the page shown after it.
TEST_F(LinkOutcomeTest, PageLinksResolveBesideTheirPage) {
  const struct {
    const char* what;
    const char* link;      // on sub/index.htm
    const char* expected;  // page shown, relative to the disc; "" for the not-found text
  } cases[] = {
      {"a sibling page", "two.htm", "sub/two.htm"},
      {"a sibling page with an anchor", "two.htm#end", "sub/two.htm"},
      {"a deeper page", "deeper/three.htm", "sub/deeper/three.htm"},
      {"back up", "../tolv.htm", "tolv.htm"},
      {"a page of the program folder", "top.htm", "top.htm"},
      {"a page of the tolv sub-folder", "about.htm", "tolv/about.htm"},
      {"no such page anywhere", "gone.htm", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    disc_.Write("tolv.htm", "<a href=\"sub/index.htm\">in</a>");
    disc_.Write("sub/index.htm", std::string("<a href=\"") + c.link + "\">go</a>");
    disc_.Write("sub/two.htm", "<p>Two</p><p><a name=\"end\">End</a></p>");
    disc_.Write("sub/deeper/three.htm", "<p>Three</p>");
    disc_.Write("top.htm", "<p>Top</p>");
    disc_.Write("tolv/about.htm", "<p>About</p>");
    // The current directory holds pages of the same names; they are not
    // the disc's.
    elsewhere_.Write("two.htm", "<p>Wrong</p>");
    elsewhere_.Write("gone.htm", "<p>Wrong</p>");
    Start();
    ClickLink("sub/index.htm");
    ClickLink(c.link);
    if (*c.expected) {
      EXPECT_EQ(View().DocumentFileName(), disc_.Path(c.expected));
    } else {
      EXPECT_EQ(testing_support::ShownText(View()), "Error: File not found.");
    }
    EXPECT_TRUE(system_->boxes.empty());
    EXPECT_TRUE(system_->shellCalls.empty());
    system_->boxes.clear();
    system_->shellCalls.clear();
  }
}

TEST_F(LinkOutcomeTest, ClipboardTextEndingInHtmOnlyCopies) {
  disc_.Write("tolv.htm", "<a href=\"clipboard:notes.htm\">copy</a>");
  Start();
  system_->answers.push_back(plat::MsgResult::Yes);
  ClickLink("clipboard:notes.htm");
  EXPECT_EQ(Clipboard(), "notes.htm");
  ASSERT_EQ(system_->boxes.size(), 1u);  // the question, no error after it
  EXPECT_EQ(system_->boxes[0].kind, plat::TMsgBoxKind::Question);
}

TEST_F(LinkOutcomeTest, EightBitNamesFindFilesNamedInUtf8) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows names files in its ANSI code page, the page's own: "
                  "there is no UTF-8 spelling to fall back on";
#endif
  // The page is Windows-1252 text; the disc names its files in UTF-8.
  disc_.Write(
      "Gr\xC3\xBC\xC3\x9F"
      "e.txt",
      "text");
  disc_.Write(
      "\xC3\x9C"
      "ber.htm",
      "<p>About us</p>");
  disc_.Write("tolv.htm",
              "<a href=\"Gr\xFC\xDF"
              "e.txt\">greetings</a> <a href=\"\xDC"
              "ber.htm\">about</a>");
  Start();
  ClickLink(
      "Gr\xFC\xDF"
      "e.txt");
  ASSERT_EQ(system_->shellCalls.size(), 1u);
  EXPECT_EQ(system_->shellCalls[0].file, disc_.Path("Gr\xC3\xBC\xC3\x9F"
                                                    "e.txt"));
  ClickLink(
      "\xDC"
      "ber.htm");
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("\xC3\x9C"
                                                  "ber.htm"));
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(LinkOutcomeTest, FileAddressesKeepTheirRoot) {
  disc_.Write("other.htm", "<p>Other</p>");
  disc_.Write("notes.txt", "text");
  const std::string page = "file://" + disc_.Path("other.htm");
  const std::string file = "file://" + disc_.Path("notes.txt");
  disc_.Write("tolv.htm", "<a href=\"" + page + "\">page</a> <a href=\"" + file + "\">file</a>");
  Start();
  ClickLink(file);
  ASSERT_EQ(system_->shellCalls.size(), 1u);
  EXPECT_EQ(system_->shellCalls[0].file, disc_.Path("notes.txt"));
  ClickLink(page);
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("other.htm"));
  EXPECT_TRUE(system_->boxes.empty());
}

}  // namespace
