// The thin toolkit on the headless window system: what a form leaves behind
// when it goes, how a held scroll-bar button repeats, and how nested and
// overlapping panels paint.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Color.h"
#include "platform/core/Form.h"
#include "platform/core/StdControls.h"
#include "platform/headless/HeadlessToolkit.h"

namespace {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<plat::TForm>();
    form_->SetClientSize(100, 100);
  }

  // Places a control in its parent and gives it its colour.
  static void Place(plat::TControl& control, int left, int top, int width, int height,
                    plat::TColor color) {
    control.SetBounds(left, top, width, height);
    control.SetColor(color);
  }
  // Whether (x, y) lies in [left, right) x [top, bottom).
  static bool Inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
  }

  // Every pixel of the form as `expected` says, painted in bands of
  // several sizes (each band a fresh paint of part of the window).
  void ExpectEveryPixel(const std::function<plat::TColor(int, int)>& expected) {
    for (int rows : {100, 7, 1}) {
      SCOPED_TRACE("bands of " + std::to_string(rows));
      int differ = 0;
      system_.RenderBands(*form_, rows, [&](const plat::Bitmap& band, int top, int used) {
        for (int y = 0; y < used; ++y)
          for (int x = 0; x < band.Width(); ++x)
            if (band.ColorAt(x, y) != expected(x, top + y)) ++differ;
        return true;
      });
      EXPECT_EQ(differ, 0);
    }
  }

  plat::headless::HeadlessSystem& system_ = plat::headless::HeadlessSystem::Install();
  std::unique_ptr<plat::TForm> form_;
};

// The application keeps the form showing a hint so a hot spot can cancel
// it; that pointer must not outlive the form.
TEST_F(ToolkitTest, ClosingTheHintFormLeavesNothingToCancel) {
  plat::TPanel panel(form_.get());
  panel.SetBounds(0, 0, 50, 50);
  panel.SetHint("Setup");
  panel.SetShowHint(true);
  form_->Show();

  system_.MouseMove(*form_, 10, 10);
  system_.Advance(plat::Application().HintPause());
  ASSERT_EQ(system_.HostOf(*form_).tooltip, "Setup");
  ASSERT_EQ(plat::Application().hintForm, form_.get());

  form_.reset();
  EXPECT_EQ(plat::Application().hintForm, nullptr);
  plat::Application().CancelHint();  // must not reach the freed form
}

// A panel leaves to the panels inside it the part they cover: every pixel
// of the window is what the panels show from the top one down, with a
// frame, a hidden panel, and a panel reaching past its parent's corner.
TEST_F(ToolkitTest, NestedPanelsLeaveNoPixelUnpainted) {
  form_->SetColor(plat::clYellow);
  plat::TPanel outer(form_.get());
  plat::TPanel hidden(&outer), inner(&outer), corner(&outer);
  Place(outer, 10, 10, 70, 60, plat::clBlue);
  outer.SetFramed(true);
  Place(hidden, 20, 30, 30, 20, plat::clBlack);
  hidden.SetVisible(false);
  Place(inner, 5, 5, 30, 20, plat::clRed);
  Place(corner, 55, 45, 40, 40, plat::clLime);
  form_->Show();
  // Form coordinates: outer covers [10, 80) x [10, 70), its frame on the
  // edges; inner [15, 45) x [15, 35); corner from (65, 55) to outer's end.
  auto expected = [](int x, int y) {
    auto in = [&](int l, int t, int r, int b) { return Inside(x, y, l, t, r, b); };
    if (in(65, 55, 80, 70)) return plat::clLime;
    if (in(15, 15, 45, 35)) return plat::clRed;
    if (in(11, 11, 79, 69)) return plat::clBlue;
    if (in(10, 10, 80, 70)) return plat::ColorToRGB(plat::clWindowFrame);
    return plat::clYellow;
  };
  ExpectEveryPixel(expected);
}

// Where a later sibling or a container's child paints over a panel, the
// panel beneath need not fill; everywhere else it still must: beside a
// later sibling that is hidden or paints nothing, and around a container
// whose child covers only part of it.
TEST_F(ToolkitTest, PanelsUnderLaterSiblingsLeaveNoPixelUnpainted) {
  form_->SetColor(plat::clYellow);
  plat::TPanel under(form_.get());
  plat::TPanel over(form_.get()), hiddenOver(form_.get());
  plat::TControl bare(form_.get());
  plat::TControl covered(form_.get()), partly(form_.get());
  plat::TPanel cover(&covered), part(&partly);
  Place(under, 10, 10, 60, 40, plat::clBlue);
  under.SetFramed(true);
  Place(over, 15, 15, 30, 20, plat::clRed);
  Place(hiddenOver, 20, 30, 30, 15, plat::clBlack);
  hiddenOver.SetVisible(false);
  bare.SetBounds(50, 20, 15, 15);
  covered.SetBounds(10, 60, 30, 20);
  Place(cover, 0, 0, 30, 20, plat::clLime);
  partly.SetBounds(50, 60, 30, 20);
  Place(part, 5, 5, 10, 10, plat::clFuchsia);
  form_->Show();
  auto expected = [](int x, int y) {
    auto in = [&](int l, int t, int r, int b) { return Inside(x, y, l, t, r, b); };
    if (in(15, 15, 45, 35)) return plat::clRed;
    if (in(11, 11, 69, 49)) return plat::clBlue;
    if (in(10, 10, 70, 50)) return plat::ColorToRGB(plat::clWindowFrame);
    if (in(10, 60, 40, 80)) return plat::clLime;
    if (in(55, 65, 65, 75)) return plat::clFuchsia;
    return plat::clYellow;
  };
  EXPECT_TRUE(covered.Opaque());
  EXPECT_FALSE(partly.Opaque());
  ExpectEveryPixel(expected);
  cover.SetVisible(false);
  EXPECT_FALSE(covered.Opaque());
  ExpectEveryPixel([&](int x, int y) {
    return Inside(x, y, 10, 60, 40, 80) ? plat::clYellow : expected(x, y);
  });
}

// One step on the press; after a 400 ms pause a step every 50 ms; none
// after the release.
TEST_F(ToolkitTest, HeldArrowStepsAfterAPauseUntilReleased) {
  plat::TScrollBar bar(form_.get());
  bar.SetBounds(0, 0, plat::TScrollBar::kThickness, 100);
  form_->Show();
  const int downArrowY = 100 - plat::TScrollBar::kThickness / 2;

  system_.MouseDown(*form_, 8, downArrowY);
  EXPECT_EQ(bar.Position(), 1);
  system_.Advance(449);
  EXPECT_EQ(bar.Position(), 1);
  system_.Advance(1);
  EXPECT_EQ(bar.Position(), 2);
  system_.Advance(100);
  EXPECT_EQ(bar.Position(), 4);

  system_.MouseUp(*form_, 8, downArrowY);
  system_.Advance(500);
  EXPECT_EQ(bar.Position(), 4);
}

}  // namespace
