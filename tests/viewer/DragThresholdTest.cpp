// A press that moves less than the drag distance before its release is a
// click (the link under it is followed); a longer move selects text.
#include <gtest/gtest.h>

#include <string>

#include "tests/viewer/ViewerFixture.h"

namespace {

struct DragCase {
  int dx, dy;
  bool followed;  // the link is followed, nothing is selected
};

class DragThresholdTest : public ViewerFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThresholdTest, SmallMovesStayClicks) {
  const DragCase& c = GetParam();
  Show("<p><a href=\"target.htm\">a link with a long text to press on</a></p>");
  std::string clicked;
  view_->OnHotSpotClick = [&](TPageView*, const std::string& src, bool& handled) {
    clicked = src;
    handled = true;
  };
  plat::TPoint at = Link("target.htm");
  system_->MouseDown(*form_, at.X, at.Y);
  // The pointer wanders on its way to the release point.
  system_->MouseMove(*form_, at.X + c.dx / 2, at.Y + c.dy / 2, plat::ssLeft);
  system_->MouseMove(*form_, at.X + c.dx, at.Y + c.dy, plat::ssLeft);
  system_->MouseUp(*form_, at.X + c.dx, at.Y + c.dy);
  EXPECT_EQ(clicked, c.followed ? "target.htm" : "") << c.dx << "," << c.dy;
  EXPECT_EQ(view_->GetSelectedText().empty(), c.followed) << c.dx << "," << c.dy;
}

INSTANTIATE_TEST_SUITE_P(Moves, DragThresholdTest,
                         ::testing::Values(DragCase{0, 0, true}, DragCase{2, 0, true},
                                           DragCase{-3, 0, true}, DragCase{3, 2, true},
                                           DragCase{0, 3, true}, DragCase{12, 0, false},
                                           DragCase{25, -1, false}, DragCase{40, 1, false}));

}  // namespace
