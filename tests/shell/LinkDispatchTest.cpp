// What happens when a link of the menu is clicked: the window's own rules,
// then the viewer's, for every kind of address a menu page holds.
#include <gtest/gtest.h>

#include "platform/core/Files.h"
#include "tests/support/MenuFixture.h"
#include "tests/support/ShownText.h"

using testing_support::MenuFixture;

namespace {

// These tests click links on a start page and check which single route each address took: a page
// loaded in the viewer, a shell call, or a question box followed by a clipboard copy. Files go to
// disc_ before StartWith(), which writes the start page and opens the window; ClickLink() then
// acts on the page now shown. The lists boxes and shellCalls in system_ record the side effects,
// so an empty list shows that a route was not taken as well.
class LinkDispatchTest : public MenuFixture {
 protected:
  // The given links follow a fixed first paragraph. Settings files must be on the disc before this
  // call, since it also starts the menu.
  void StartWith(const std::string& links) {
    disc_.Write("tolv.htm", "<p>Menu</p>" + links);
    Start();
  }
};

TEST_F(LinkDispatchTest, APageFoundBySearchIsOpenedOnce) {
  disc_.Write("second.htm", "<title>Second</title><p>Second page</p>");
  StartWith("<a href=\"second.htm\">next</a>");
  ClickLink("second.htm");
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("second.htm"));
  EXPECT_EQ(View().PageTitle(), "Second");
  // No box and no shell call may follow the load: either would mean that the click was handled a
  // second time by another rule.
  EXPECT_TRUE(system_->boxes.empty());
  EXPECT_TRUE(system_->shellCalls.empty());
}

TEST_F(LinkDispatchTest, APageInTheSubFolderIsFoundByItsPlainName) {
  disc_.Write("tolv/about.htm", "<p>About</p><a href=\"tolv.htm\">back</a>");
  StartWith("<a href=\"about.htm\">about</a>");
  ClickLink("about.htm");
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("tolv/about.htm"));
  // This click is made on a page inside tolv/, where no tolv.htm exists, so the search has to go
  // on to the program folder.
  ClickLink("tolv.htm");
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("tolv.htm"));
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(LinkDispatchTest, AMissingPageShowsNotFoundAndNothingElse) {
  // A page of that name in the current directory is not the disc's.
  elsewhere_.Write("missing.htm", "<p>Not from the disc</p>");
  StartWith("<a href=\"missing.htm\">gone</a>");
  ClickLink("missing.htm");
  // The failure is told in the viewer itself, and the line below makes sure that no box repeats
  // it.
  EXPECT_EQ(testing_support::ShownText(View()), "Error: File not found.");
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(LinkDispatchTest, AFolderPartIsAppliedOnce) {
  // Only sub/page.htm exists. Were the folder part joined twice, the search would be for
  // sub/sub/page.htm and fail.
  disc_.Write("sub/page.htm", "<p>Sub page</p>");
  StartWith("<a href=\"sub/page.htm\">sub</a>");
  ClickLink("sub/page.htm");
  EXPECT_TRUE(system_->boxes.empty());
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("sub/page.htm"));
  EXPECT_EQ(testing_support::ShownText(View()), "Sub page");
}

TEST_F(LinkDispatchTest, APageWithAnAnchorPartOpensFromTheDisc) {
  std::string filler;
  // The filler pushes the anchor below the visible part, so a position above 0 proves the jump and
  // not just the load.
  for (int i = 0; i < 80; ++i) filler += "<p>line " + std::to_string(i) + "</p>";
  disc_.Write("far.htm", "<p>top</p>" + filler + "<p><a name=\"deep\">Deep</a></p>");
  elsewhere_.Write("far.htm", "<p>Not from the disc</p>");
  StartWith("<a href=\"far.htm#deep\">far</a>");
  ClickLink("far.htm#deep");
  EXPECT_TRUE(system_->boxes.empty());
  EXPECT_EQ(View().DocumentFileName(), disc_.Path("far.htm"));
  EXPECT_GT(View().VerticalPosition(), 0);
  // The newest visit stands at the front, with the full path and the anchor joined by "#".
  EXPECT_EQ(View().VisitedAddresses.front(), disc_.Path("far.htm") + "#deep");
}

TEST_F(LinkDispatchTest, AnAnchorOnTheSamePageScrollsAndIsRecorded) {
  std::string filler;
  for (int i = 0; i < 80; ++i) filler += "<p>line " + std::to_string(i) + "</p>";
  StartWith("<a href=\"#end\">to the end</a>" + filler + "<a name=\"end\">The end</a>");
  ClickLink("#end");
  // A place on the page is no file for the system to open.
  EXPECT_TRUE(system_->shellCalls.empty());
  EXPECT_GT(View().VerticalPosition(), 0);
  EXPECT_EQ(View().VisitedAddresses.front(), disc_.Path("tolv.htm") + "#end");
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(LinkDispatchTest, WebAndMailAddressesGoToTheSystemHidden) {
  StartWith(
      "<a href=\"http://example.org/\">web</a> <a href=\"MAILTO:me@example.org\">mail</a> "
      "<a href=\"HTTP://example.org/x.htm\">page</a>");
  ClickLink("http://example.org/");
  ClickLink("MAILTO:me@example.org");
  ASSERT_EQ(system_->shellCalls.size(), 2u);
  EXPECT_EQ(system_->shellCalls[0].file, "http://example.org/");
  // The empty verb and the hidden window mark this route; ordinary files are started with "open"
  // and a normal window.
  EXPECT_EQ(system_->shellCalls[0].verb, "");
  EXPECT_EQ(system_->shellCalls[0].showCommand, plat::ShowCommand::Hide);
  EXPECT_EQ(system_->shellCalls[1].file, "MAILTO:me@example.org");
  EXPECT_TRUE(system_->boxes.empty());
  // An address ending in .htm goes to the system too, and only there.
  ClickLink("HTTP://example.org/x.htm");
  EXPECT_EQ(system_->shellCalls.size(), 3u);
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(LinkDispatchTest, OtherFilesAreOpenedFromTheProgramFolder) {
  disc_.Write("setup.exe", "binary");
  StartWith(
      "<a href=\"setup.exe\">install</a> <a href=\"https://example.org/\">secure</a> "
      "<a href=\"notes.htm.bak\">notes</a>");
  ClickLink("setup.exe");
  ASSERT_EQ(system_->shellCalls.size(), 1u);
  EXPECT_EQ(system_->shellCalls[0].verb, "open");
  // The link holds only the plain name, but the system gets the full path, so the current
  // directory plays no part.
  EXPECT_EQ(system_->shellCalls[0].file, disc_.Path("setup.exe"));
  EXPECT_EQ(system_->shellCalls[0].showCommand, plat::ShowCommand::Normal);
  // Another scheme is a file name to the system's "open".
  ClickLink("https://example.org/");
  ASSERT_EQ(system_->shellCalls.size(), 2u);
  // The address is passed on as written, not joined to the program folder.
  EXPECT_EQ(system_->shellCalls[1].file, "https://example.org/");
  // ".htm" anywhere makes a page link: searched for, not opened.
  ClickLink("notes.htm.bak");
  EXPECT_EQ(system_->shellCalls.size(), 2u);
  EXPECT_EQ(testing_support::ShownText(View()), "Error: File not found.");
  EXPECT_TRUE(system_->boxes.empty());
}

TEST_F(LinkDispatchTest, TheMouseLeavingWhileTheQuestionIsOpenChangesNothing) {
  StartWith("<a href=\"clipboard:kept\">copy</a>");
  // The answer is queued before the click, because the question is asked and answered inside
  // ClickLink().
  system_->answers.push_back(plat::MsgResult::Yes);
  // This runs while the question is still up, in the middle of the click. It empties the viewer's
  // CurrentLinkAddress, so code that reads the address from there after the answer would find
  // nothing; the copy of "kept" has to come from a value taken earlier.
  system_->whileBoxOpen = [this] {
    // The reader looks at the box: the mouse leaves the link and the
    // viewer's hover timer notices.
    system_->LeaveWindow(Form());
    system_->Advance(500);
    EXPECT_EQ(View().CurrentLinkAddress, "");
  };
  ClickLink("clipboard:kept");
  EXPECT_EQ(Clipboard(), "kept");
  EXPECT_EQ(system_->boxes.size(), 1u);  // no error box after it
}

// One click on a clipboard link: the answer given to the question and the clipboard's text
// afterwards. The clipboard starts as "old", so that value in expected means nothing was copied.
struct ClipboardCase {
  const char* what;
  const char* address;
  plat::MsgResult answer;
  const char* expected;
};

class ClipboardLinkTest : public LinkDispatchTest,
                          public ::testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardLinkTest, AsksAndCopies) {
  const ClipboardCase& c = GetParam();
  // Both texts differ from the program's own language on purpose: the box has to take its caption
  // and its question from the [Lang] section.
  disc_.Write("tolv.ini", "[Lang]\nQuestion=Kysymys\nClipboard=Kopioidaanko?\n");
  StartWith(std::string("<a href=\"") + c.address + "\">copy</a>");
  system_->clipboard = u"old";
  system_->answers.push_back(c.answer);
  ClickLink(c.address);
  // The question comes in every case, also after "No" is queued or when there is no text to copy.
  // The check stops the test here because boxes[0] is read next.
  ASSERT_EQ(system_->boxes.size(), 1u) << c.what;
  EXPECT_EQ(system_->boxes[0].kind, plat::TMsgBoxKind::Question);
  EXPECT_EQ(system_->boxes[0].text, "Kopioidaanko?");
  EXPECT_EQ(system_->boxes[0].caption, "Kysymys");
  EXPECT_EQ(Clipboard(), c.expected) << c.what;
}

// The scheme matches in any letter case while the text after it keeps its own. An empty text
// leaves "old" in place even after Yes, so the clipboard is not cleared. The byte E9 has to come
// back as the same single byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardLinkTest,
    ::testing::Values(ClipboardCase{"yes", "clipboard:Serial-123", plat::MsgResult::Yes, "Serial-123"},
                      ClipboardCase{"capital scheme keeps the text's case",
                                    "CLIPBOARD:MiXeD", plat::MsgResult::Yes, "MiXeD"},
                      ClipboardCase{"no keeps the clipboard", "clipboard:abc", plat::MsgResult::No, "old"},
                      ClipboardCase{"nothing after the colon", "clipboard:", plat::MsgResult::Yes, "old"},
                      ClipboardCase{"8-bit text", "clipboard:caf\xE9", plat::MsgResult::Yes,
                                    "caf\xE9"}));

}  // namespace
