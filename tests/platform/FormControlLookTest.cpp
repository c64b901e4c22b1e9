// The drawn look of the form controls, checked at the pixels where a fault
// would show: the sunken edge, the caret and the selection (only while
// focused), password characters, the tick and the dot, focus rectangles,
// list highlights and the open drop-down list. Every case also checks that
// what the window shows after the change equals a fresh paint, so a change
// that forgot to invalidate its pixels fails.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Form.h"
#include "platform/core/FormControlFactory.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

class LookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetClientSize(320, 240);
    form_.Show();
  }
  plat::TColor At(int x, int y) {
    const plat::Bitmap& shown = system_.Render(form_);
    return shown.ColorAt(x, y);
  }
  // The window's pixels agree with painting everything again.
  void ExpectNoStalePixels() {
    const plat::Bitmap& shown = system_.Render(form_);
    plat::Bitmap fresh = system_.RenderFresh(form_);
    EXPECT_EQ(shown.Pixels(), fresh.Pixels());
  }
  static plat::TColor Rgb(plat::TColor c) { return plat::ColorToRGB(c); }

  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
  plat::TForm form_;
};

TEST_F(LookTest, EditBoxEdgeCaretAndSelection) {
  auto edit = plat::FormControls().CreateEdit(&form_, {"abcd", false, 0, 0});
  edit->SetBounds(10, 10, 120, 20);
  plat::TGlyphWidths g;
  g.Use(edit->Font());
  EXPECT_EQ(At(10, 10), Rgb(plat::clBtnShadow));
  EXPECT_EQ(At(11, 11), Rgb(plat::cl3DDkShadow));
  EXPECT_EQ(At(129, 29), Rgb(plat::clBtnHighlight));
  EXPECT_EQ(At(128, 28), Rgb(plat::cl3DLight));

  // Caret after "ab": text starts at 10 + 2 (edge) + 1 (margin); the caret
  // is a solid column as tall as the text, centred in the 16-pixel inside.
  const int caretX = 13 + g.RunWidth("ab");
  const int textTop = 12 + (16 - g.Height()) / 2;
  auto caretShows = [&] {
    for (int y = textTop; y < textTop + g.Height(); ++y)
      if (At(caretX, y) != Rgb(plat::clWindowText)) return false;
    return true;
  };
  EXPECT_FALSE(caretShows()) << "no caret before the focus";
  edit->SetFocus();
  edit->SetSelection(2, 0);
  EXPECT_TRUE(caretShows());
  ExpectNoStalePixels();

  // "bc" selected: highlighted while focused, plain once the focus leaves.
  edit->SetSelection(1, 2);
  const int inSelection = 13 + g.RunWidth("a") + 1;
  auto topOfText = [&] {
    for (int y = 12; y < 28; ++y)
      if (At(inSelection, y) == Rgb(plat::clHighlight)) return y;
    return -1;
  };
  EXPECT_NE(topOfText(), -1);
  auto other = plat::FormControls().CreateButton(&form_, "x");
  other->SetBounds(200, 200, 30, 20);
  other->SetFocus();
  EXPECT_EQ(topOfText(), -1);
  ExpectNoStalePixels();
}

// A password box shows exactly what a plain box holding the stars shows.
TEST_F(LookTest, PasswordBoxDrawsStars) {
  auto secret = plat::FormControls().CreateEdit(&form_, {"abc", true, 0, 0});
  auto stars = plat::FormControls().CreateEdit(&form_, {"***", false, 0, 0});
  secret->SetBounds(0, 0, 100, 20);
  stars->SetBounds(0, 40, 100, 20);
  const plat::Bitmap& shown = system_.Render(form_);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(shown.Pixel(x, y), shown.Pixel(x, y + 40)) << x << "," << y;
}

TEST_F(LookTest, CheckBoxTickRadioDotAndFocusRing) {
  auto check = plat::FormControls().CreateCheckBox(&form_, false);
  auto radio = plat::FormControls().CreateRadioButton(&form_, nullptr, false);
  check->SetLeft(20);
  radio->SetLeft(60);
  // A pixel of the tick (its middle column, low part) and the dot's centre.
  EXPECT_EQ(At(20 + 3 + 2, 3 + 5), Rgb(plat::clWindow));
  EXPECT_EQ(At(60 + 6, 6), Rgb(plat::clWindow));
  system_.Click(form_, 25, 5);
  system_.Click(form_, 65, 5);
  EXPECT_EQ(At(20 + 3 + 2, 3 + 5), Rgb(plat::clWindowText));
  EXPECT_EQ(At(60 + 6, 6), Rgb(plat::clWindowText));
  ExpectNoStalePixels();

  // The radio has the focus now: its ring inverts every other pixel of its
  // outline; the check box lost its ring.
  EXPECT_EQ(At(20, 6), Rgb(plat::clBtnShadow));
  bool ringShows = false;
  for (int x = 60; x < 73; ++x)
    ringShows |= At(x, 0) != Rgb(plat::clBtnFace) && At(x, 0) != Rgb(plat::clBtnShadow);
  EXPECT_TRUE(ringShows);
  ExpectNoStalePixels();
}

TEST_F(LookTest, ListBoxHighlightAndFocusRect) {
  auto list = plat::FormControls().CreateListBox(&form_, {{"one", "two", "three"}, true, -1, 0});
  list->SetBounds(10, 10, 100, list->Height());
  const int h = list->ItemHeight();
  const int row1Y = 12 + h + h / 2;
  const int rightInside = 10 + 100 - 2 - plat::TScrollBar::kThickness - 3;
  EXPECT_EQ(At(rightInside, row1Y), Rgb(plat::clWindow));
  system_.Click(form_, 20, row1Y);
  EXPECT_EQ(At(rightInside, row1Y), Rgb(plat::clHighlight));
  // The focus rectangle on the current row inverts its left edge pixels.
  int inverted = 0;
  for (int y = 12 + h; y < 12 + 2 * h; ++y)
    inverted += At(12, y) == (Rgb(plat::clHighlight) ^ 0xFFFFFF);
  EXPECT_GT(inverted, 0);
  ExpectNoStalePixels();
}

TEST_F(LookTest, OpenDropDownListDrawsOverWhatIsBelow) {
  auto combo =
      plat::FormControls().CreateDropDownList(&form_, {{"one", "two", "three"}, false, -1, 0});
  combo->SetBounds(10, 10, 100, combo->Height());
  auto below = plat::FormControls().CreateButton(&form_, "Under");
  below->SetBounds(10, 10 + combo->Height() + 5, 100, 30);
  const int y = 10 + combo->Height() + 10;
  EXPECT_NE(At(50, y), Rgb(plat::clWindow));
  system_.Click(form_, 20, 15);
  ASSERT_TRUE(combo->DroppedDown());
  // The list's one-pixel frame under the box, then its first row, the
  // current one, highlighted.
  EXPECT_EQ(At(10, y), Rgb(plat::clWindowFrame));
  EXPECT_EQ(At(100, y), Rgb(plat::clHighlight));
  ExpectNoStalePixels();
  system_.PressKey(form_, plat::Key::Escape);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_NE(At(10, y), Rgb(plat::clWindowFrame));
  ExpectNoStalePixels();
}

TEST_F(LookTest, TypingAndScrollingLeaveNoStalePixels) {
  auto memo = plat::FormControls().CreateMemo(&form_, {});
  auto edit = plat::FormControls().CreateEdit(&form_, {});
  edit->SetTop(150);
  memo->SetFocus();
  for (int i = 0; i < 12; ++i) {
    system_.TypeText(form_,
                     "line " + std::to_string(i) + std::string(static_cast<size_t>(i) * 7, 'x'));
    system_.PressKey(form_, plat::Key::Return);
  }
  ExpectNoStalePixels();
  system_.PressKey(form_, plat::Key::Home, plat::ssCtrl);
  system_.PressKey(form_, plat::Key::End, plat::ssShift | plat::ssCtrl);
  ExpectNoStalePixels();
  system_.PressKey(form_, plat::Key::Tab);
  system_.TypeText(form_, std::string(60, 'e'));
  system_.PressKey(form_, plat::Key::Left, plat::ssShift);
  ExpectNoStalePixels();
}

}  // namespace
