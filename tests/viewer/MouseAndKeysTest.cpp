// The viewer under the mouse and the keyboard: hot spots and cursors,
// clicks, selection, scrolling.
#include <vector>

#include "tests/viewer/ViewerFixture.h"

namespace {

// Input goes in through system_ in form coordinates, and the outcome is read from view_, its
// events or the window's cursor. Char counts characters from 0: in "a , b" the comma is Char(2).
// Link and Char are asked after Show, because their points belong to the page just laid out.
// Timers run on a simulated clock, which Advance moves on in milliseconds.
class MouseAndKeysTest : public ViewerFixture {};

TEST_F(MouseAndKeysTest, HoveringReportsLinksAndNoticesLeavingTheControl) {
  std::vector<std::string> covered;
  view_->OnHotSpotCovered = [&](TPageView*, const std::string& src) { covered.push_back(src); };
  Show("<p><a href=\"a.htm\">one</a> <a href=\"a.htm\">same</a> plain text</p>");
  plat::TPoint one = Link("a.htm");
  system_->MouseMove(*form_, one.X, one.Y);
  EXPECT_EQ(system_->HostOf(*form_).cursor, 1);  // the hand
  // Along the line onto the second link with the same address: no event.
  plat::TPoint same = Char(5);
  system_->MouseMove(*form_, same.X, same.Y);
  EXPECT_EQ(covered, std::vector<std::string>{"a.htm"});
  // Leaving the window from the link is noticed by the hover timer.
  system_->LeaveWindow(*form_);
  system_->Advance(250);
  EXPECT_EQ(covered, (std::vector<std::string>{"a.htm", ""}));
  EXPECT_EQ(view_->CurrentLinkAddress, "");
}

TEST_F(MouseAndKeysTest, TheCursorIsAnIBeamOverTextAndAnArrowElsewhere) {
  Show("<p>Some text</p>");
  plat::TPoint text = Char(2);
  system_->MouseMove(*form_, text.X, text.Y);
  EXPECT_EQ(system_->HostOf(*form_).cursor, 2);  // the program's I-beam
  // Far to the right of the single short line and below it, so there is no text under the pointer.
  system_->MouseMove(*form_, 380, 250);
  EXPECT_EQ(system_->HostOf(*form_).cursor, plat::crArrow);
}

TEST_F(MouseAndKeysTest, AClickFollowsTheLinkOnceAndTheDoubleClickAfterIsIgnored) {
  int clicks = 0;
  view_->OnHotSpotClick = [&](TPageView*, const std::string& src, bool& handled) {
    ++clicks;
    EXPECT_EQ(src, "next.htm");
    handled = true;
  };
  Show("<p><a href=\"next.htm\">next</a> words</p>");
  plat::TPoint at = Link("next.htm");
  system_->DoubleClick(*form_, at.X, at.Y);
  EXPECT_EQ(clicks, 1);
  // An empty selection: the second press of the double click must not select the word "next", as
  // it would in plain text.
  EXPECT_EQ(view_->Document().SelStart, view_->Document().SelEnd);
}

TEST_F(MouseAndKeysTest, DraggingFromALinkSelectsInsteadOfFollowing) {
  int clicks = 0;
  view_->OnHotSpotClick = [&](TPageView*, const std::string&, bool&) { ++clicks; };
  Show("<p><a href=\"next.htm\">next</a> and more words after it</p>");
  plat::TPoint from = Link("next.htm");
  plat::TPoint to = Char(20);
  system_->MouseMove(*form_, from.X, from.Y);
  system_->MouseDown(*form_, from.X, from.Y);
  system_->MouseMove(*form_, to.X, to.Y, plat::ssLeft);
  system_->MouseUp(*form_, to.X, to.Y);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(view_->Document().SelStart, view_->Document().SelEnd);
  EXPECT_FALSE(view_->GetSelectedText().empty());
}

TEST_F(MouseAndKeysTest, DoubleClickSelectsExactlyTheWord) {
  struct Case {
    const char* text;
    int at;
    const char* word;
  };
  // A word ends at a blank or at punctuation, so index 6, the first "l" of "hello", gives "hello"
  // without the comma. Digits form words too, and the byte E9, a letter above ASCII, belongs to
  // the word instead of cutting it to "caf".
  const Case cases[] = {{"say hello, world", 6, "hello"},
                        {"code 12345 here", 7, "12345"},
                        {"caf\xE9 au lait", 1, "caf\xE9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Show(std::string("<p>") + c.text + "</p>");
    plat::TPoint at = Char(c.at);
    system_->DoubleClick(*form_, at.X, at.Y);
    EXPECT_EQ(view_->GetSelectedText(), c.word);
  }
  // Punctuation is no word.
  Show("<p>a , b</p>");
  plat::TPoint comma = Char(2);
  system_->DoubleClick(*form_, comma.X, comma.Y);
  EXPECT_EQ(view_->GetSelectedText(), "");
}

TEST_F(MouseAndKeysTest, NoSelectPreventsEverySelection) {
  Show("<p>some words to select</p>");
  view_->SetNoSelect(true);
  plat::TPoint a = Char(1), b = Char(12);
  system_->MouseDown(*form_, a.X, a.Y);
  system_->MouseMove(*form_, b.X, b.Y, plat::ssLeft);
  system_->MouseUp(*form_, b.X, b.Y);
  system_->DoubleClick(*form_, a.X, a.Y);
  view_->SelectWholeDocument();
  EXPECT_EQ(view_->GetSelectedText(), "");
}

TEST_F(MouseAndKeysTest, KeysScrollWithinTheDocument) {
  Show("<p>short</p>");
  system_->PressKey(*form_, plat::Key::End);
  EXPECT_EQ(view_->VerticalPosition(), 0);

  Show(LongPage(100));
  ASSERT_GT(MaxScroll(), 0);
  view_->SetFocus();
  system_->PressKey(*form_, plat::Key::Down);
  EXPECT_EQ(view_->VerticalPosition(), 16);
  system_->PressKey(*form_, plat::Key::Next);
  // A page step is the panel's height less one line of 16, so that one line stays in sight. After
  // the 16 of Key::Down the position is thus exactly the panel's height: for 200 pixels, 16 + 184
  // = 200.
  EXPECT_EQ(view_->VerticalPosition(), 16 + view_->PaintPanel().Height() - 16);
  system_->PressKey(*form_, plat::Key::End);
  EXPECT_EQ(view_->VerticalPosition(), MaxScroll());
  system_->PressKey(*form_, plat::Key::Down);
  EXPECT_EQ(view_->VerticalPosition(), MaxScroll());
  system_->PressKey(*form_, plat::Key::Home);
  EXPECT_EQ(view_->VerticalPosition(), 0);
  system_->PressKey(*form_, plat::Key::Up);
  EXPECT_EQ(view_->VerticalPosition(), 0);
}

TEST_F(MouseAndKeysTest, TheWheelMovesSixtyPixelsANotchWithinLimits) {
  Show(LongPage(100));
  system_->Wheel(*form_, 100, 100, -120);
  EXPECT_EQ(view_->VerticalPosition(), 60);
  // A delta of 120 is one notch, and a negative one moves down. Two notches up ask for 120 pixels
  // from position 60, so the result is cut to 0 instead of -60.
  system_->Wheel(*form_, 100, 100, 240);
  EXPECT_EQ(view_->VerticalPosition(), 0);
  for (int i = 0; i < 200; ++i) system_->Wheel(*form_, 100, 100, -120);
  EXPECT_EQ(view_->VerticalPosition(), MaxScroll());
}

TEST_F(MouseAndKeysTest, TheBottomOfTheBarAndTheEndKeyAgree) {
  Show(LongPage(100));
  // The position passed is 0 in both calls, so the bottom has to come from the scroll code itself.
  // Going back to the top afterwards keeps the End key from passing by doing nothing.
  view_->VScrollBar().Scroll(plat::TScrollCode::scBottom, 0);
  int bottom = view_->VerticalPosition();
  view_->VScrollBar().Scroll(plat::TScrollCode::scTop, 0);
  view_->SetFocus();
  system_->PressKey(*form_, plat::Key::End);
  EXPECT_EQ(view_->VerticalPosition(), bottom);
  EXPECT_EQ(bottom, MaxScroll());
}

TEST_F(MouseAndKeysTest, ResizingKeepsTheTextAtTheTopAndEnlargingPastTheEndReturnsToTheTop) {
  Show(LongPage(100));
  view_->ScrollToY(400);
  // The code stands for the text at the top, not for a pixel offset. At another width the lines
  // may break elsewhere and the same text lie at another offset, so codes are compared.
  int code = view_->PositionCode();
  system_->Resize(*form_, 300, 250);
  EXPECT_EQ(view_->PositionCode(), code);
  // A window this high holds the whole page, so the largest scroll position is 0 and the old
  // offset must be given up.
  system_->Resize(*form_, 400, 20000);
  EXPECT_EQ(view_->VerticalPosition(), 0);
}

TEST_F(MouseAndKeysTest, DraggingBelowTheViewScrollsInSteps) {
  Show(LongPage(100));
  plat::TPoint start = Char(2);
  system_->MouseDown(*form_, start.X, start.Y);
  plat::TPoint panel = view_->PaintPanel().FormOrigin();
  int height = view_->Height();
  // Just below the control: one small step at once, another per 100 ms.
  system_->MouseMove(*form_, start.X, panel.Y + height + 5, plat::ssLeft);
  EXPECT_EQ(view_->VerticalPosition(), 16);
  system_->Advance(100);
  EXPECT_EQ(view_->VerticalPosition(), 32);
  // Far below: eight small steps at a time.
  system_->MouseMove(*form_, start.X, panel.Y + height + 40, plat::ssLeft);
  // The move itself adds no step this time, as scrolling is already under way; the next tick does,
  // with 8 * 16 = 128 pixels, from 32 to 160.
  system_->Advance(100);
  EXPECT_EQ(view_->VerticalPosition(), 32 + 128);
  system_->MouseUp(*form_, start.X, panel.Y + height + 40);
  // Three more ticks would fit in this time, so an unchanged position shows that the release
  // stopped the scrolling.
  system_->Advance(300);
  EXPECT_EQ(view_->VerticalPosition(), 32 + 128);
  EXPECT_FALSE(view_->GetSelectedText().empty());
}

TEST_F(MouseAndKeysTest, AMiddleClickScrollsWhileTheMouseIsAway) {
  Show(LongPage(100));
  system_->Click(*form_, 100, 100, plat::TMouseButton::mbMiddle);
  ASSERT_TRUE(view_->MiddleScrolling);
  system_->MouseMove(*form_, 100, 140);  // 40 below: 8 pixels a step
  EXPECT_EQ(view_->VerticalPosition(), 8);
  EXPECT_EQ(system_->HostOf(*form_).cursor, 5);
  system_->Advance(100);
  EXPECT_EQ(view_->VerticalPosition(), 16);
  // The pointer is now 5 pixels from the pressed point. Scrolling rests there, but the mode stays
  // on until the next press.
  system_->MouseMove(*form_, 100, 105);  // back within 20 pixels: stops
  system_->Advance(300);
  EXPECT_EQ(view_->VerticalPosition(), 16);
  system_->Click(*form_, 100, 105);  // any press ends the mode
  EXPECT_FALSE(view_->MiddleScrolling);
}

}  // namespace
