// The menu's short-cut keys, its hints and its label and Close button.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "tests/support/LinkLocator.h"
#include "tests/support/MenuFixture.h"

using testing_support::MenuFixture;

namespace {

// Each test writes its page, and settings where it needs them, to the disc folder before Start(),
// because the window is built from what it finds there. It then drives the form through system_:
// key presses, mouse moves, clicks, and Advance() to let hint delays run out. Results are read
// back from the form and its viewer, and from what system_ recorded, such as the clipboard, the
// tooltip and the shell calls.
class KeysTest : public MenuFixture {};

TEST_F(KeysTest, CtrlAThenCtrlCCopiesThePageTextWithItsLineEnds) {
  disc_.Write("tolv.htm", "<p>Hello world</p><p>Second line</p>");
  Start();
  // A known text is put in first, so a copy made without a selection would show as a change.
  system_->clipboard = u"old";
  system_->PressKey(Form(), 'C', plat::ssCtrl);
  EXPECT_EQ(Clipboard(), "old");  // nothing selected: nothing copied
  system_->PressKey(Form(), 'A', plat::ssCtrl);
  // Shift is held as well: the copy has to work with the extra modifier down.
  system_->PressKey(Form(), 'C', plat::ssCtrl | plat::ssShift);
  // Each paragraph ends its line; the space between paragraphs is one more.
  EXPECT_EQ(Clipboard(), "Hello world\r\n\r\nSecond line\r\n");
}

TEST_F(KeysTest, ScrollKeysWorkRightAfterTheStart) {
  std::string page;
  // A hundred paragraphs make the page taller than the viewer; on a short page the position would
  // stay 0 whatever the key did.
  for (int i = 0; i < 100; ++i) page += "<p>line " + std::to_string(i) + "</p>";
  disc_.Write("tolv.htm", page);
  Start();
  EXPECT_TRUE(View().Focused());
  system_->PressKey(Form(), plat::Key::Next);
  EXPECT_GT(View().VerticalPosition(), 0);
}

TEST_F(KeysTest, AltXClosesTheWindowAlsoWithoutTheBottomPanel) {
  disc_.Write("tolv.ini", "[MainForm]\nShowPanel=0\n");
  disc_.Write("tolv.htm", "<p>x</p>");
  Start();
  // The same letter with Ctrl comes first, to show that the modifier decides and not the letter
  // alone.
  system_->PressKey(Form(), 'X', plat::ssCtrl);
  EXPECT_FALSE(Form().Closed());
  system_->PressKey(Form(), 'X', plat::ssAlt);
  EXPECT_TRUE(Form().Closed());
  EXPECT_TRUE(plat::Application().Terminated());
}

TEST_F(KeysTest, TheCloseButtonClosesTheWindow) {
  disc_.Write("tolv.htm", "<p>x</p>");
  Start();
  plat::TPoint at = Form().btClose.FormOrigin();
  system_->Click(Form(), at.X + 10, at.Y + 10);
  EXPECT_TRUE(Form().Closed());
}

TEST_F(KeysTest, TheButtonStaysAtTheRightEdgeWhenTheWindowGrows) {
  disc_.Write("tolv.htm", "<p>x</p>");
  Start();
  // The gap is measured before the resize, so the test holds the distance to the edge and not a
  // fixed place.
  int gap = Form().ClientWidth() - Form().btClose.BoundsRect().Right;
  system_->Resize(Form(), 800, 500);
  EXPECT_EQ(Form().ClientWidth() - Form().btClose.BoundsRect().Right, gap);
  EXPECT_EQ(Form().Panel2.Height(), 32);
}

TEST_F(KeysTest, TheLabelUnderlinesOnHoverAndOpensTheMakersPage) {
  disc_.Write("tolv.htm", "<p>x</p>");
  Start();
  plat::TPoint at = Form().Label1.FormOrigin();
  system_->MouseMove(Form(), at.X + 5, at.Y + 5);
  EXPECT_EQ(Form().Label1.Font().Style(), plat::fsUnderline);
  EXPECT_EQ(Form().Label1.Font().Color(), plat::clHotLight);
  EXPECT_EQ(system_->HostOf(Form()).cursor, plat::crHandPoint);
  // Its hint shows although the window shows no hints.
  system_->Advance(600);
  EXPECT_EQ(system_->HostOf(Form()).tooltip, Form().Label1.Hint());
  system_->Click(Form(), at.X + 5, at.Y + 5);
  ASSERT_EQ(system_->shellCalls.size(), 1u);
  EXPECT_EQ(system_->shellCalls[0].file, Form().Label1.Hint());
  EXPECT_EQ(system_->shellCalls[0].showCommand, plat::ShowCommand::Hide);
  // This point is off the label, so the hover style, underline and colour both, has to be undone.
  system_->MouseMove(Form(), 300, 100);
  EXPECT_EQ(Form().Label1.Font().Style(), 0);
  EXPECT_EQ(Form().Label1.Font().Color(), plat::clGrayText);
}

TEST_F(KeysTest, LinkHintsFollowTheMouseWhenHintsAreOn) {
  disc_.Write("tolv.ini", "[MainForm]\nShowHints=1\n");
  disc_.Write("tolv.htm",
              "<p><a href=\"a.htm\">first</a> <a href=\"a.htm\">same</a> "
              "<a href=\"b.htm\">other</a></p>");
  Start();
  auto first = testing_support::LinkPoint(View(), "a.htm");
  auto other = testing_support::LinkPoint(View(), "b.htm");
  // Either point may be absent, so both are checked before they are dereferenced below.
  ASSERT_TRUE(first && other);
  system_->MouseMove(Form(), first->X, first->Y);
  EXPECT_EQ(View().Hint(), "a.htm");
  system_->Advance(600);
  EXPECT_EQ(system_->HostOf(Form()).tooltip, "a.htm");
  // Straight onto another link: the old tooltip goes at once, the new one
  // follows after the delay.
  system_->MouseMove(Form(), other->X, other->Y);
  // This is read before the clock moves: waiting first would not show whether the old tooltip went
  // at once.
  EXPECT_EQ(system_->HostOf(Form()).tooltip, "");
  system_->Advance(600);
  EXPECT_EQ(system_->HostOf(Form()).tooltip, "b.htm");
  // Off the links: no hint.
  system_->MouseMove(Form(), other->X, other->Y + 200);
  EXPECT_EQ(View().Hint(), "");
  system_->Advance(600);
  EXPECT_EQ(system_->HostOf(Form()).tooltip, "");
}

}  // namespace
